/*
 * Every pulse, named or periodic, goes through Vibrate, which checks the player's switch before
 * calling the haptics service. The periodic beat is a chain: BeginPeriodic plays one pulse and
 * schedules a delayed call to itself, and currentPeriodicTween_ holds that pending call, which is
 * what StopPeriodic kills.
 */
#include "game/feedback/VibrationController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenService.h"
#include "game/framework/BoolVariable.h"
#include "game/util/TweenUtils.h"

namespace game {

using engine::HapticType;

void VibrationController::VibrateLight() { Vibrate(HapticType::LIGHT_IMPACT); }
void VibrationController::VibrateMedium() { Vibrate(HapticType::MEDIUM_IMPACT); }
void VibrationController::VibrateHeavy() { Vibrate(HapticType::HEAVY_IMPACT); }
void VibrationController::VibrateSuccess() { Vibrate(HapticType::SUCCESS); }
void VibrationController::VibrateFailure() { Vibrate(HapticType::FAILURE); }
void VibrationController::VibrateSelectionChange() { Vibrate(HapticType::SELECTION); }

void VibrationController::Vibrate(HapticType type) {
    // Read at each pulse, so flipping the switch during a periodic beat takes effect from the next
    // pulse.
    if (vibrationActive && !vibrationActive->Value()) return;
    engine::Services::Haptics().Play(type);
    if (logOnAnyVibration) LogVibration(type);
}

void VibrationController::LogVibration(HapticType type) {
    engine::Log::Info("[VIBRATION] " + std::string(engine::HapticTypeName(type)));
}

// With a period of 0.15 the pulses come at about 0, 0.15 and 0.3 s, as each call schedules just
// the next one.
void VibrationController::BeginPeriodic(PeriodicType type, float period) {
    // Drops the pending call, so that a new beat replaces the running one instead of sounding
    // alongside it.
    TweenUtils::KillTween(currentPeriodicTween_);
    switch (type) {
        case PeriodicType::HEAVY: VibrateHeavy(); break;
        case PeriodicType::MEDIUM: VibrateMedium(); break;
        case PeriodicType::VERY_LIGHT: VibrateSelectionChange(); break;
        default: VibrateLight(); break;
    }
    // Real time: the beat must not slow down with slow motion.
    currentPeriodicTween_ = GetWorld()
                                .Tweens()
                                .DelayedCall(period, [this, type, period] { BeginPeriodic(type, period); }, true)
                                .SetLink(*this);
}

void VibrationController::StopPeriodic() { TweenUtils::KillTween(currentPeriodicTween_); }

void VibrationController::OnDestroy() { StopPeriodic(); }

}  // namespace game
