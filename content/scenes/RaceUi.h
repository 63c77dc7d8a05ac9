#pragma once
#include <functional>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace content {

struct RaceArt;
struct RaceAssets;
class Tuning;

// The race's interface over the scene: the level and coin labels, the menu's "tap to play"
// prompt, and the finish panel with the result, the reward, the claim button and the coin
// icons that fly to the coin counter.
struct RaceUi {
    engine::Ref<engine::SceneObject> menuPanel;
    engine::Ref<engine::SceneObject> racePanel;
    engine::Ref<engine::SceneObject> finishPanel;
    engine::Ref<engine::SceneObject> claimCoins;  // the claim animation's container
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Text> resultLabel;
    engine::Ref<engine::Text> rewardLabel;

    // `onPress` and `onRelease` follow the finger on the full-screen area behind everything.
    static RaceUi Build(engine::World& world, RaceAssets& assets, const RaceArt& art, const Tuning& tuning,
                        std::function<void()> onPress, std::function<void()> onRelease);

    void ShowMenu() const;
    void ShowRace() const;
    void ShowFinish(bool first, int reward) const;
    void ShowClaim() const;
    bool IsClaiming() const;
};

}  // namespace content
