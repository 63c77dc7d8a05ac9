#pragma once

namespace content {

// Tags and layers the race's content uses.
inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kFoodTag = "Food";
inline constexpr const char* kCheckPointTag = "CheckPoint";
inline constexpr const char* kFinishTag = "Finish";
inline constexpr int kGroundLayer = 8;
inline constexpr int kRacerLayer = 9;
inline constexpr const char* kGroundLayerName = "Ground";
inline constexpr const char* kRacerLayerName = "Racer";
// Moving platforms: ground to stand on, but not where a fallen racer is put back.
inline constexpr int kPlatformLayer = 10;
inline constexpr const char* kPlatformLayerName = "Platform";

// Names the race's layers and keeps racers from bumping into each other.
void SetUpRaceLayers();

}  // namespace content
