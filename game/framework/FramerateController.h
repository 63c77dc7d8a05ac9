#pragma once
#include "engine/core/Component.h"

namespace game {

// Holds the game at 120 frames per second with vertical sync off.
class FramerateController : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 120;

    void Start() override;
    // Again every frame: the platform may reset the rate when the app comes back.
    void Update() override;
};

}  // namespace game
