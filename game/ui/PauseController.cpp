#include "game/ui/PauseController.h"

#include "engine/core/World.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/ui/SubSettingsController.h"

namespace game {

namespace {
bool InRace(const GlobalStateVariable* state) { return state && state->Is(GlobalStateType::IN_GAME); }
}  // namespace

void PauseController::Pause() {
    if (paused_ || !InRace(state)) return;
    paused_ = true;
    GetWorld().GetTime().SetPaused(true);
    if (SubSettingsController* s = settings.Get(); s && !s->IsOpen()) s->Open();
    if (pausePanel) pausePanel->SetActive(true);
    ShowShield();
    onPause.Invoke();
}

void PauseController::Resume() {
    if (!paused_) return;
    paused_ = false;
    GetWorld().GetTime().SetPaused(false);
    if (SubSettingsController* s = settings.Get(); s && s->IsOpen()) s->Close();
    if (pausePanel) pausePanel->SetActive(false);
    ShowShield();
    onResume.Invoke();
}

void PauseController::OpenOrCloseSettings() {
    SubSettingsController* s = settings.Get();
    if (paused_ || (s && s->IsOpen())) {
        CloseSettings();
        return;
    }
    if (InRace(state)) {
        Pause();
        return;
    }
    if (s) s->Open();
    ShowShield();
}

void PauseController::CloseSettings() {
    if (paused_) {
        Resume();
        return;
    }
    if (SubSettingsController* s = settings.Get(); s && s->IsOpen()) s->Close();
    ShowShield();
}

void PauseController::LeaveRace() {
    if (!paused_) return;
    Resume();
    if (state) state->Fail();
}

void PauseController::Start() {
    if (pausePanel) pausePanel->SetActive(false);
    if (state) {
        state->AddOnChangeCallback(this, &PauseController::OnStateChange);
        subscribed_ = true;
    }
    ShowShield();
}

void PauseController::Update() {
    // The column may be opened or closed from elsewhere (a test, the debug panel): the shield
    // follows it.
    ShowShield();
}

void PauseController::OnDestroy() {
    if (subscribed_ && state) state->RemoveOnChangeCallback(this, &PauseController::OnStateChange);
    // A scene that ends in a pause must not leave the next one standing still.
    if (paused_) GetWorld().GetTime().SetPaused(false);
    paused_ = false;
}

void PauseController::OnApplicationPause(bool pausedApp) {
    // Back from the background the race waits for a tap.
    if (pausedApp) Pause();
}

void PauseController::OnStateChange() {
    if (paused_)
        Resume();
    else
        CloseSettings();
}

void PauseController::ShowShield() const {
    const SubSettingsController* s = settings.Get();
    const bool wanted = paused_ || (s && s->IsOpen());
    if (touchShield && touchShield->ActiveSelf() != wanted) touchShield->SetActive(wanted);
}

}  // namespace game
