#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class GlobalStateVariable;
class SubSettingsController;

// The pause of a race. The settings column opened during a race, Back during a race, or the
// game losing the focus or going to the background stops the race where it stands: the
// world's time stops (scaled time, fixed steps and the unscaled timers of play), while the
// interface runs on real time. The pause shows the column and a panel with "Resume" and
// "Leave race"; closing the column, Back again, Resume or a tap beside the column goes on
// exactly where the race stopped. Outside a race the column opens without pausing, and a
// tap beside it only closes it. Any change of the game state (a race starting or ending)
// closes the column and ends a pause.
class PauseController : public engine::Component {
public:
    GlobalStateVariable* state = nullptr;
    engine::Ref<SubSettingsController> settings;   // the column
    engine::Ref<engine::SceneObject> pausePanel;   // "Resume" and "Leave race": active while paused
    engine::Ref<engine::SceneObject> touchShield;  // catches the taps beside an open column
    engine::Event<> onPause;   // the race has stopped (the press in progress is ended: nothing steers)
    engine::Event<> onResume;  // the race goes on

    bool IsPaused() const { return paused_; }

    void Pause();   // in a race only; opens the column
    void Resume();  // closes the column
    // The settings button: opens the column (pausing a race) or closes it (resuming).
    void OpenOrCloseSettings();
    // A tap beside the open column, or Back: closes it, and ends a pause.
    void CloseSettings();
    // The race is given up: the pause ends and the race fails (it is played again).
    void LeaveRace();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnStateChange();
    void ShowShield() const;

    bool paused_ = false;
    bool subscribed_ = false;
};

}  // namespace game
