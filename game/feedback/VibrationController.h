#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/services/HapticType.h"
#include "engine/tween/Tween.h"

namespace game {

class BoolVariable;

// The game's one way to the haptics service: named pulses, the player's vibration switch,
// an optional log line per pulse, and a pulse repeated on real time until stopped.
class VibrationController : public engine::Component {
public:
    enum class PeriodicType : std::int32_t {
        VERY_LIGHT = 0,  // Selection
        LIGHT = 1,       // LightImpact (also any value not listed here)
        MEDIUM = 2,      // MediumImpact
        HEAVY = 3,       // HeavyImpact
    };

    static constexpr float kDefaultPeriod = 0.15f;  // seconds

    BoolVariable* vibrationActive = nullptr;  // the player's switch; none wired plays every pulse
    bool logOnAnyVibration = false;           // log "[VIBRATION] <pattern>" for each pulse played

    void VibrateLight();
    void VibrateMedium();
    void VibrateHeavy();
    void VibrateSuccess();
    void VibrateFailure();
    void VibrateSelectionChange();

    // One pulse now, then one every `period` seconds of real time, until StopPeriodic or
    // the next BeginPeriodic. Pulses while the switch is off are silent but keep the beat.
    void BeginPeriodic(PeriodicType type, float period);
    void BeginPeriodic() { BeginPeriodic(PeriodicType::MEDIUM, kDefaultPeriod); }
    void BeginPeriodic(float period) { BeginPeriodic(PeriodicType::MEDIUM, period); }
    void StopPeriodic();

    bool IsPeriodic() const { return currentPeriodicTween_.IsActive(); }

    void OnDestroy() override;

private:
    void Vibrate(engine::HapticType type);
    void LogVibration(engine::HapticType type);

    engine::Tween currentPeriodicTween_;
};

}  // namespace game
