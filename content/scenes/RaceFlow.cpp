#include "content/scenes/RaceFlow.h"

#include "content/scenes/LookWearer.h"
#include "content/scenes/RaceAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraShakes.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/DelayedEvent.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"
#include "game/framework/LevelAnalytics.h"
#include "game/race/AIMoveController.h"
#include "game/race/AIsController.h"
#include "game/race/CoinsController.h"
#include "game/race/DifficultyController.h"
#include "game/race/LevelsController.h"
#include "game/race/PlayerMoveController.h"
#include "game/race/RaceCoinsController.h"
#include "game/race/RaceRestartable.h"
#include "game/race/RacerController.h"
#include "game/race/RacersController.h"
#include "game/shop/LookShop.h"

namespace content {

using namespace engine;
using namespace game;

std::vector<Ref<SceneObject>> RaceFlow::Racers() const {
    std::vector<Ref<SceneObject>> all = computers;
    all.push_back(player);
    return all;
}

void RaceFlow::RestartRacers() {
    if (RacersController* r = ranking.Get()) r->Restart();
    for (const Ref<SceneObject>& racer : Racers())
        if (racer)
            for (RaceRestartable* part : racer->GetComponents<RaceRestartable>()) part->Restart();
}

void RaceFlow::OnMenu() {
    RaceAssets& a = *assets;
    if (cameras) cameras->SwitchCamera(a.menuCamera);
    ui.ShowMenu();
    ui.FollowLevel();
    // A race left (or lost to the time limit) earns nothing: its coins go back.
    if (a.state->PreviousValue() == a.gameOver && raceCoins) raceCoins->TakeBack();
    // Back from a finished or failed race: the next level, racers at the start.
    if (a.state->PreviousValue() == a.finish || a.state->PreviousValue() == a.gameOver) {
        a.save->Raise();  // the claimed coins are counted in by now
        if (levels) levels->OnStartLevel();
        RestartRacers();
    }
}

void RaceFlow::OnRace() {
    RaceAssets& a = *assets;
    if (cameras) cameras->SwitchCamera(a.raceCamera);
    if (raceCoins) raceCoins->OnRaceStart();
    ui.ShowRace();
    if (const LookWearer* worn = player ? player->GetComponent<LookWearer>() : nullptr)
        Log::Info("The player's racer wears " + worn->Worn());
    if (analytics) analytics->OnLevelStart();
    if (player)
        if (auto* p = player->GetComponent<PlayerMoveController>()) p->Begin();
    for (auto& c : computers)
        if (c)
            if (auto* ai = c->GetComponent<AIMoveController>()) ai->Begin();
}

void RaceFlow::OnFinish() {
    RaceAssets& a = *assets;
    if (cameras) cameras->SwitchCamera(a.finishCamera);
    if (raceCoins) raceCoins->OnRaceStart();  // a finished race keeps its coins
    // Only a win completes the level; any other place fails it, as a race left does.
    if (analytics) a.playerFinishedFirst->Value() ? analytics->OnLevelComplete() : analytics->OnLevelFail();
    if (coins) coins->OnFinish();
    // The result shows the level just raced; the level number moves on behind it.
    const RacerController* me = player ? player->GetComponent<RacerController>() : nullptr;
    ui.ShowFinish(a.playerFinishedFirst->Value(), me ? me->Position() : -1, static_cast<int>(computers.size()) + 1,
                  a.nbCoinsToClaim->Value(), a.currentLevel->Value());
    if (levels) levels->OnFinish();
    a.save->Raise();
}

// The brain takes the finish framing at the end of the frame of the switch and blends to it:
// the punch waits for the blend, so that it reaches the finish framing whole rather than the
// race camera on its way out.
void RaceFlow::OnFinishFramed() {
    if (shakes) shakes->ZoomOutZoomIn();
}

void RaceFlow::OnGameOver() {
    if (analytics) analytics->OnLevelFail();
}

void RaceFlow::OnGameOverShown() { assets->state->LeaveGameOver(); }

void RaceFlow::OnLevelGenerated() {
    for (const Ref<SceneObject>& racer : Racers())
        if (racer)
            if (auto* rc = racer->GetComponent<RacerController>()) rc->OnLevelGenerated();
    if (computerLineUp) computerLineUp->OnLevelGenerated();
    if (difficulty) difficulty->Apply();
}

void RaceFlow::OnPlayerFinished() { assets->state->FinishSubLevel(); }

void RaceFlow::OnPlayerFell() {
    if (shakes) shakes->ShakeVertical();
}

void RaceFlow::OnPlayerAte() {
    if (shakes) shakes->SmallZoomOutZoomIn();
}

void RaceFlow::Claim() {
    RaceAssets& a = *assets;
    if (!a.state->Is(GlobalStateType::FINISH) || ui.IsClaiming()) return;
    if (auto* click = GetWorld().ActiveScene().Find("Sound button"))
        if (auto* s = click->GetComponent<AudioSource>()) s->Play();
    if (coins) coins->OnClaim();
    ui.ShowClaim();
    if (shop) ui.ShowNewLook(!shop->UnlockReached().empty());
    if (!leaveFinish_) {
        leaveFinish_ = std::make_shared<DelayedEvent>(Event<>(), kClaimSeconds);
        leaveFinish_->callbackEvent.AddPersistentListener([&a] { a.state->LeaveFinish(); });
    }
    leaveFinish_->Invoke();
}

}  // namespace content
