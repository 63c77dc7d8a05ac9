/*
 * Checks the service registry, the numbers and names of the haptic types, and when app events
 * report that they are initialised. A fake is installed in the registry and then reached through
 * the ordinary accessor, until a reset brings the default back. The app events test sets an
 * implementation that completes inside Init against a fake that waits for CompleteInit.
 */
#include <gtest/gtest.h>

#include "engine/services/LocalAppEvents.h"
#include "engine/services/NoHaptics.h"
#include "engine/services/RandomNames.h"
#include "engine/services/RecordingAppEvents.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"

using namespace engine;

namespace {

struct ServicesTest : ::testing::Test {
    // The registry outlives a single test, so the reset sits in the destructor, which runs even
    // when a test stops early.
    ~ServicesTest() override { Services::ResetAll(); }
};

TEST_F(ServicesTest, AnInstalledServiceReplacesTheDefaultUntilReset) {
    EXPECT_NE(dynamic_cast<NoHaptics*>(&Services::Haptics()), nullptr);
    auto fake = std::make_unique<RecordingHaptics>();
    // Taken before ownership moves to the registry, and good only while the registry holds the
    // fake; it is not used after the reset.
    RecordingHaptics* haptics = fake.get();
    Services::Install(std::move(fake));
    Services::Haptics().Play(HapticType::HEAVY_IMPACT);
    EXPECT_EQ(haptics->played, (std::vector<HapticType>{HapticType::HEAVY_IMPACT}));
    Services::ResetAll();
    EXPECT_NE(dynamic_cast<NoHaptics*>(&Services::Haptics()), nullptr);
    EXPECT_NE(dynamic_cast<RandomNames*>(&Services::RandomNames()), nullptr);
}

TEST_F(ServicesTest, HapticPatternsKeepTheirPlatformNumbersAndNames) {
    struct Case {
        HapticType type;
        int value;
        const char* name;
    };
    // The numbers are written out because reordering the enum would change them without a compile
    // error.
    const Case cases[] = {{HapticType::SELECTION, 0, "Selection"},       {HapticType::SUCCESS, 1, "Success"},
                          {HapticType::WARNING, 2, "Warning"},           {HapticType::FAILURE, 3, "Failure"},
                          {HapticType::LIGHT_IMPACT, 4, "LightImpact"},  {HapticType::MEDIUM_IMPACT, 5, "MediumImpact"},
                          {HapticType::HEAVY_IMPACT, 6, "HeavyImpact"},  {HapticType::NONE, 7, "None"}};
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.type), c.value);
        EXPECT_EQ(HapticTypeName(c.type), c.name);
    }
}

TEST_F(ServicesTest, AppEventsCompleteTheirInitialisationAtOnceOrWhenTheFakeSays) {
    LocalAppEvents local;
    // One counter serves both objects: 1 once the local one completes, still 1 while the slow one
    // waits, 2 after it is told to finish.
    int done = 0;
    local.Init([&] { ++done; });
    EXPECT_TRUE(local.IsInitialized());
    EXPECT_EQ(done, 1);

    RecordingAppEvents slow;
    slow.completeAtOnce = false;
    slow.Init([&] { ++done; });
    EXPECT_FALSE(slow.IsInitialized());
    EXPECT_EQ(done, 1);
    slow.CompleteInit();
    EXPECT_TRUE(slow.IsInitialized());
    EXPECT_EQ(done, 2);
    slow.CompleteInit();
    EXPECT_EQ(done, 2) << "the completion runs once";
}

}  // namespace
