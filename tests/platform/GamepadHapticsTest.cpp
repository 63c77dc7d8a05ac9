/*
 * Checks that the rumble patterns rank sensibly by strength and length, and that playing haptics
 * through the installed service with no controller attached counts nothing as played.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/services/Services.h"
#include "platform/GamepadHaptics.h"

using engine::HapticType;
using platform::GamepadHaptics;

namespace {

// Adds both parts of the pattern, so that kinds which divide their strength differently can be
// ranked by one number.
int Strength(const GamepadHaptics::Pattern& p) { return p.low + p.high; }

TEST(GamepadHapticsTest, EachKindHasItsOwnStrengthAndLength) {
    const HapticType played[] = {HapticType::SELECTION,    HapticType::SUCCESS,       HapticType::FAILURE,
                                 HapticType::LIGHT_IMPACT, HapticType::MEDIUM_IMPACT, HapticType::HEAVY_IMPACT};
    for (HapticType t : played) {
        SCOPED_TRACE(engine::HapticTypeName(t));
        EXPECT_GT(GamepadHaptics::PatternFor(t).ms, 0u);
        EXPECT_GT(Strength(GamepadHaptics::PatternFor(t)), 0);
    }
    EXPECT_EQ(GamepadHaptics::PatternFor(HapticType::NONE).ms, 0u);

    const auto light = GamepadHaptics::PatternFor(HapticType::LIGHT_IMPACT);
    const auto medium = GamepadHaptics::PatternFor(HapticType::MEDIUM_IMPACT);
    const auto heavy = GamepadHaptics::PatternFor(HapticType::HEAVY_IMPACT);
    EXPECT_LT(Strength(light), Strength(medium));
    EXPECT_LT(Strength(medium), Strength(heavy));
    EXPECT_LT(light.ms, heavy.ms);
    // Together with the checks around it this fixes the order of lengths: selection, light, heavy,
    // failure.
    EXPECT_LT(GamepadHaptics::PatternFor(HapticType::SELECTION).ms, light.ms) << "a tick is the shortest";
    EXPECT_GT(GamepadHaptics::PatternFor(HapticType::FAILURE).ms, heavy.ms);
}

TEST(GamepadHapticsTest, NoControllerIsNotAnError) {
    // Set before the object is built, so that SDL sees it when it first looks for controllers; a
    // value already in the environment stays.
    setenv("SDL_JOYSTICK_DISABLE_UDEV", "1", 0);
    auto owned = std::make_unique<GamepadHaptics>();
    // The reference is taken before ownership moves to Services. It is good until the service is
    // replaced or reset, so Played is read before ResetAll.
    GamepadHaptics& haptics = *owned;
    engine::Services::Install(std::move(owned));
    if (haptics.HasController()) GTEST_SKIP() << "a controller is plugged in";
    engine::Services::Haptics().Play(HapticType::HEAVY_IMPACT);
    engine::Services::Haptics().Play(HapticType::NONE);
    EXPECT_EQ(haptics.Played(), 0);
    engine::Services::ResetAll();
}

}  // namespace
