/*
 * Checks a component that plays haptic pulses, one at a time or on a repeating beat, unless a
 * shared on/off variable silences it. A recording service stands in for the device and lists the
 * pulses played, and captured info lines show what was logged. In the periodic tests BeginPeriodic
 * plays its first pulse at once and further ones come from world ticks, so the expected counts are
 * one plus the beats that fit in the time run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"
#include "game/feedback/VibrationController.h"
#include "game/framework/BoolVariable.h"

using namespace engine;
using namespace game;

namespace {

using H = HapticType;
using Pulses = std::vector<HapticType>;

struct VibrationControllerTest : ::testing::Test {
    World world;
    LogCapture logs;
    RecordingHaptics* haptics = nullptr;
    // Declared before the component, whose set-up takes the address of this variable.
    BoolVariable& vibrationActive = world.CreateAsset<BoolVariable>("VibrationActive", [](BoolVariable& v) {
        v.initialValue = true;
    });
    VibrationController& vibration = world.CreateObject("Vibration").AddComponent<VibrationController>(
        [this](VibrationController& v) {
            v.vibrationActive = &vibrationActive;
            v.logOnAnyVibration = true;
        });

    VibrationControllerTest() {
        auto fake = std::make_unique<RecordingHaptics>();
        // The pointer is taken before ownership moves to Services, and it may be used only until
        // ResetAll in the destructor.
        haptics = fake.get();
        Services::Install(std::move(fake));
    }
    // The installed service is global, so it is reset here to keep it from reaching the next test.
    ~VibrationControllerTest() override { Services::ResetAll(); }

    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) world.Tick(dt);
    }
    std::vector<std::string> Lines() const { return logs.Texts("info"); }
};

TEST_F(VibrationControllerTest, EachPulsePlaysItsPatternAndLogsItsName) {
    struct Case {
        // A pointer to the method lets one loop run the six pulses through the same checks.
        void (VibrationController::*pulse)();
        HapticType type;
        const char* line;
    };
    const Case cases[] = {
        {&VibrationController::VibrateLight, H::LIGHT_IMPACT, "[VIBRATION] LightImpact"},
        {&VibrationController::VibrateMedium, H::MEDIUM_IMPACT, "[VIBRATION] MediumImpact"},
        {&VibrationController::VibrateHeavy, H::HEAVY_IMPACT, "[VIBRATION] HeavyImpact"},
        {&VibrationController::VibrateSuccess, H::SUCCESS, "[VIBRATION] Success"},
        {&VibrationController::VibrateFailure, H::FAILURE, "[VIBRATION] Failure"},
        {&VibrationController::VibrateSelectionChange, H::SELECTION, "[VIBRATION] Selection"},
    };
    for (bool wired : {true, false}) {  // no switch wired plays every pulse
        vibration.vibrationActive = wired ? &vibrationActive : nullptr;
        for (const Case& c : cases) {
            // Both records are emptied for each row, so the exact comparisons below also catch a
            // pulse that plays or logs twice.
            haptics->played.clear();
            logs.Clear();
            (vibration.*c.pulse)();
            EXPECT_EQ(haptics->played, Pulses{c.type}) << c.line;
            EXPECT_EQ(Lines(), std::vector<std::string>{c.line});
        }
    }
}

TEST_F(VibrationControllerTest, TheSwitchSilencesAndTheLogFlagMutes) {
    vibrationActive.SetValue(false);
    vibration.VibrateHeavy();
    EXPECT_TRUE(haptics->played.empty());
    EXPECT_TRUE(Lines().empty()) << "suppressed pulses are not logged";

    vibrationActive.SetValue(true);
    vibration.logOnAnyVibration = false;
    vibration.VibrateHeavy();
    EXPECT_EQ(haptics->played, Pulses{H::HEAVY_IMPACT});
    EXPECT_TRUE(Lines().empty());
}

TEST_F(VibrationControllerTest, DefaultPeriodicPlaysMediumEveryPeriodOfRealTimeAtAnyTimeScale) {
    // 0.075 s twice is exactly 0.15 s, so every second frame is a beat.
    for (float timeScale : {1.f, 0.1f, 0.f}) {
        // A scale of 0 freezes game time, so beats that still arrive prove that the period is
        // counted in real time.
        world.GetTime().SetTimeScale(timeScale);
        haptics->played.clear();
        vibration.BeginPeriodic();
        EXPECT_EQ(haptics->played.size(), 1u) << "the first pulse is immediate";
        Run(1, 0.075f);
        EXPECT_EQ(haptics->played.size(), 1u) << "time scale " << timeScale;
        // Ten frames make 0.75 s, which holds five periods of 0.15 s; with the immediate pulse
        // that is six.
        Run(9, 0.075f);
        EXPECT_EQ(haptics->played, Pulses(6, H::MEDIUM_IMPACT)) << "time scale " << timeScale;
        vibration.StopPeriodic();
    }
}

TEST_F(VibrationControllerTest, PeriodicKindsPlayTheirPulse) {
    struct Case {
        VibrationController::PeriodicType type;
        HapticType pulse;
    };
    const Case cases[] = {
        {VibrationController::PeriodicType::VERY_LIGHT, H::SELECTION},
        {VibrationController::PeriodicType::LIGHT, H::LIGHT_IMPACT},
        {VibrationController::PeriodicType::MEDIUM, H::MEDIUM_IMPACT},
        {VibrationController::PeriodicType::HEAVY, H::HEAVY_IMPACT},
        {static_cast<VibrationController::PeriodicType>(7), H::LIGHT_IMPACT},
    };
    for (const Case& c : cases) {
        haptics->played.clear();
        // No stop is needed between rounds, as a new beat replaces the running one. Two frames of
        // 0.125 s reach one beat, so with the first pulse there are two.
        vibration.BeginPeriodic(c.type, 0.25f);
        Run(2, 0.125f);
        EXPECT_EQ(haptics->played, Pulses(2, c.pulse)) << static_cast<int>(c.type);
    }
    // Given only a period, the kind is medium.
    vibration.BeginPeriodic(0.25f);
    EXPECT_EQ(haptics->played.back(), H::MEDIUM_IMPACT);
}

TEST_F(VibrationControllerTest, TheNewestPeriodicReplacesTheOldOne) {
    vibration.BeginPeriodic(VibrationController::PeriodicType::HEAVY, 0.5f);
    vibration.BeginPeriodic(VibrationController::PeriodicType::VERY_LIGHT, 0.2f);
    Run(10, 0.1f);
    // The heavy pulse is the one played at once before the replacement; its beats at 0.5 s and 1 s
    // never come. The new rhythm gives its first pulse plus 1 / 0.2 = 5 beats.
    EXPECT_EQ(haptics->played, (Pulses{H::HEAVY_IMPACT, H::SELECTION, H::SELECTION, H::SELECTION, H::SELECTION,
                                       H::SELECTION, H::SELECTION}));
}

TEST_F(VibrationControllerTest, StopRightAfterBeginLeavesOnlyTheFirstPulse) {
    vibration.BeginPeriodic();
    vibration.StopPeriodic();
    EXPECT_FALSE(vibration.IsPeriodic());
    // One second is far longer than the default period of 0.15 s, so a beat left running would
    // show up here.
    Run(10, 0.1f);
    EXPECT_EQ(haptics->played, Pulses{H::MEDIUM_IMPACT});
    EXPECT_NO_THROW(vibration.StopPeriodic()) << "harmless when idle";
}

TEST_F(VibrationControllerTest, PeriodicKeepsItsBeatSilentlyWhileTheSwitchIsOff) {
    vibration.BeginPeriodic(0.25f);
    vibrationActive.SetValue(false);
    Run(4, 0.125f);  // two silent beats
    EXPECT_TRUE(vibration.IsPeriodic());
    vibrationActive.SetValue(true);
    Run(2, 0.125f);
    // One pulse from the start and one from the beat at 0.75 s; the two beats missed while the
    // switch was off are not made up for later.
    EXPECT_EQ(haptics->played, (Pulses{H::MEDIUM_IMPACT, H::MEDIUM_IMPACT}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[VIBRATION] MediumImpact", "[VIBRATION] MediumImpact"}));
}

TEST_F(VibrationControllerTest, DestroyedWhilePeriodicItFallsSilent) {
    vibration.BeginPeriodic(0.25f);
    world.DestroyImmediate(vibration.Owner());
    // This half second would have held two beats; the routine must not reach the destroyed
    // component.
    EXPECT_NO_THROW(Run(4, 0.125f));
    EXPECT_EQ(haptics->played, Pulses{H::MEDIUM_IMPACT});
}

}  // namespace
