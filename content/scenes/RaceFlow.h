#pragma once
#include <memory>
#include <vector>

#include "content/scenes/RaceUi.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {
class AIsController;
class CameraController;
class CameraShakes;
class CoinsController;
class DelayedEvent;
class DifficultyController;
class LevelAnalytics;
class LevelsController;
class LookShop;
class RaceCoinsController;
class RacersController;
}  // namespace game

namespace content {

struct RaceAssets;

// The course of a race, from the menu through the race and the finish to the next level: what
// the scene does on entering each game state and on the race's events. The scene wires the
// states' and events' listeners to these reactions; the delays are here.
class RaceFlow : public engine::Component {
public:
    static constexpr float kCameraBlendTime = 0.8f;  // s of scaled time from one framing to the next
    static constexpr float kGameOverSeconds = 1.0f;  // a failed race shows for this long
    static constexpr float kClaimSeconds = 2.6f;     // the claimed coins fly for this long

    RaceAssets* assets = nullptr;
    RaceUi ui;
    engine::Ref<engine::SceneObject> player;
    std::vector<engine::Ref<engine::SceneObject>> computers;
    engine::Ref<game::LevelsController> levels;
    engine::Ref<game::CameraController> cameras;
    engine::Ref<game::CameraShakes> shakes;
    engine::Ref<game::CoinsController> coins;
    engine::Ref<game::RaceCoinsController> raceCoins;
    engine::Ref<game::LevelAnalytics> analytics;
    engine::Ref<game::RacersController> ranking;
    engine::Ref<game::AIsController> computerLineUp;
    engine::Ref<game::DifficultyController> difficulty;
    engine::Ref<game::LookShop> shop;  // gives the looks of the levels reached at the claim

    // The game states.
    void OnMenu();
    void OnRace();
    void OnFinish();
    void OnFinishFramed();  // kCameraBlendTime after the finish: the framing is whole
    void OnGameOver();
    void OnGameOverShown();  // kGameOverSeconds after a failed race
    // The race's events.
    void OnLevelGenerated();
    void OnPlayerFinished();
    void OnPlayerFell();
    void OnPlayerAte();
    // The claim button: count the coins up, fly the icons, give a look whose level is reached
    // ("New look!"), back to the menu once they have flown.
    void Claim();

    // Every racer back at the start: the ranking and each restartable part of each racer.
    void RestartRacers();

private:
    std::vector<engine::Ref<engine::SceneObject>> Racers() const;  // the computers, then the player
    std::shared_ptr<game::DelayedEvent> leaveFinish_;  // back to the menu once the coins have flown
};

}  // namespace content
