/*
 * Checks a renderer that flickers between a flash colour and the initial colour of each material.
 * Flicker shows the flash at once and resets the count; ticking the world then drives the switches
 * until their number reaches twice nbFlickers, and the initial colours are put back. The component
 * works on the renderer's own material instances, so materials shared with other objects keep
 * their colours. The fixture builds a body with two materials, and separate setup tests cover
 * other renderers or none.
 */
#include "game/feedback/FlickerRenderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {
namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kFlash{1, 1, 1, 1};

// A body with two materials, both shared with another object. Frames are 0.125 s and the
// delay 0.25 s, so each phase lasts four frames.
class FlickerRendererTest : public ::testing::Test {
protected:
    engine::World world;
    // Both materials are declared before the renderer because its initialiser reads them; members
    // are constructed in declaration order.
    std::shared_ptr<engine::Material> red = Material("Red", kRed);
    std::shared_ptr<engine::Material> blue = Material("Blue", kBlue);
    engine::SceneObject& body = world.CreateObject("Body");
    engine::MeshRenderer& renderer = body.AddComponent<engine::MeshRenderer>(
        [&](engine::MeshRenderer& r) { r.SetSharedMaterials({red, blue}); });

    static std::shared_ptr<engine::Material> Material(const char* name, engine::Color c) {
        auto m = std::make_shared<engine::Material>(name);
        m->SetColor(c);
        return m;
    }
    FlickerRenderer& Make(float nbFlickers) {
        FlickerRenderer& f = body.AddComponent<FlickerRenderer>([&](FlickerRenderer& c) {
            c.nbFlickers = nbFlickers;
            c.delayBetweenFlickers = 0.25f;
        });
        // Start-up runs in this tick and collects the materials, so Flicker can be called as soon
        // as Make returns.
        world.Tick(0.125f);
        return f;
    }
    // Looks at the first material only; tests that care about the second compare it themselves.
    bool Flashing(const FlickerRenderer& f) const { return f.CurrentMaterials()[0]->Color() == kFlash; }
};

TEST_F(FlickerRendererTest, FlashesOnTheRenderersOwnMaterials) {
    FlickerRenderer& f = Make(1);
    f.Flicker();
    ASSERT_EQ(f.CurrentMaterials().size(), 2u);
    EXPECT_EQ(f.CurrentMaterials()[0]->Color(), kFlash);
    EXPECT_EQ(f.CurrentMaterials()[1]->Color(), kFlash);
    EXPECT_EQ(red->Color(), kRed);  // shared materials untouched
    EXPECT_EQ(blue->Color(), kBlue);
    // Reading the shared list now gives the instance, which shows that the renderer itself was
    // switched over and not just a detached copy coloured.
    EXPECT_EQ(renderer.SharedMaterials()[0], f.CurrentMaterials()[0]);  // the instance is what is drawn
}

TEST_F(FlickerRendererTest, OneFlickerShowsTheFlashOnceThenRestoresEachColour) {
    FlickerRenderer& f = Make(1);
    f.Flicker();
    for (int frame = 1; frame <= 3; ++frame) {
        world.Tick(0.125f);
        EXPECT_TRUE(Flashing(f)) << frame;
    }
    world.Tick(0.125f);  // first switch, after one delay
    EXPECT_EQ(f.CurrentMaterials()[0]->Color(), kRed);
    // Each material returns to its own colour, so the initial colours have to be kept one by one.
    EXPECT_EQ(f.CurrentMaterials()[1]->Color(), kBlue);
    for (int frame = 5; frame <= 8; ++frame) {
        world.Tick(0.125f);
        // The second switch lands back on the flash, replaced by the initial colours at once.
        EXPECT_FALSE(Flashing(f)) << frame;
    }
    EXPECT_FALSE(f.IsFlickering());
    EXPECT_EQ(f.CurrentMaterials()[1]->Color(), kBlue);
}

struct CountCase {
    float nbFlickers;
    int framesToEnd;
    int flashes;
};

class FlickerCountTest : public FlickerRendererTest, public ::testing::WithParamInterface<CountCase> {};

// Whole counts end after twice as many switches; a fractional count ends at the first whole
// number of switches past twice its value instead of flickering for ever.
TEST_P(FlickerCountTest, EndsOnceTheSwitchesReachTwiceTheCount) {
    const CountCase c = GetParam();
    FlickerRenderer& f = Make(c.nbFlickers);
    f.Flicker();
    // Flicker has already turned the flash on, so the count starts at 1 and only a change from off
    // to on adds to it.
    int flashes = 1;
    bool was = true;
    int frames = 0;
    // The limit of 100 frames makes a flicker that never ends fail the test instead of hanging it.
    while (f.IsFlickering() && frames < 100) {
        world.Tick(0.125f);
        ++frames;
        const bool now = Flashing(f);
        if (now && !was) ++flashes;
        was = now;
    }
    EXPECT_EQ(frames, c.framesToEnd);
    EXPECT_EQ(flashes, c.flashes);
    EXPECT_EQ(f.CurrentMaterials()[0]->Color(), kRed);
}

// With four frames to a switch, 1.5 needs 3 switches and so 12 frames; the flash shows at the
// start and after the second switch, giving 2. For 0.25 the target is half a switch, passed by the
// first one after 4 frames. A count of 0 behaves the same, since the end is checked only after a
// switch.
INSTANTIATE_TEST_SUITE_P(Counts, FlickerCountTest,
                         ::testing::Values(CountCase{1, 8, 1}, CountCase{2, 16, 2}, CountCase{3, 24, 3},
                                           CountCase{1.5f, 12, 2}, CountCase{0.25f, 4, 1}, CountCase{0, 4, 1}));

TEST_F(FlickerRendererTest, FlickerDuringAFlickerStartsAgainFromTheFlash) {
    FlickerRenderer& f = Make(1);
    f.Flicker();
    for (int i = 0; i < 5; ++i) world.Tick(0.125f);
    ASSERT_FALSE(Flashing(f));
    // The count is of switches, not of flashes: five frames hold just the one at frame 4.
    ASSERT_EQ(f.NbFlickersDone(), 1);
    f.Flicker();
    EXPECT_TRUE(Flashing(f));
    EXPECT_EQ(f.NbFlickersDone(), 0);
    // Three more frames would have ended the first run. Still flickering after seven shows that
    // the restart gets its full eight.
    for (int i = 0; i < 7; ++i) world.Tick(0.125f);
    EXPECT_TRUE(f.IsFlickering());
    world.Tick(0.125f);
    EXPECT_FALSE(f.IsFlickering());
}

// Stands apart from the fixture, whose body already carries a MeshRenderer.
TEST(FlickerRendererSetupTest, TakesTheSkinnedMeshWithoutAMeshRenderer) {
    engine::World world;
    engine::SceneObject& body = world.CreateObject("Racer");
    body.AddComponent<engine::SkinnedMeshRenderer>(
        [](auto& r) { r.SetSharedMaterials({std::make_shared<engine::Material>("Skin")}); });
    auto& f = body.AddComponent<FlickerRenderer>();
    world.Tick(0.02f);
    EXPECT_EQ(f.CurrentMaterials().size(), 1u);
}

TEST(FlickerRendererSetupTest, WithoutARendererStartUpFails) {
    engine::World world;
    engine::LogCapture logs;
    auto& f = world.CreateObject("Empty").AddComponent<FlickerRenderer>();
    world.Tick(0.02f);
    // Comparing the whole list also rules out a second error in the same start-up.
    EXPECT_EQ(logs.Texts("error"), (std::vector<std::string>{"No renderer found."}));
    f.Flicker();  // nothing to colour
    world.Tick(0.02f);
    EXPECT_TRUE(f.CurrentMaterials().empty());
}

}  // namespace
}  // namespace game
