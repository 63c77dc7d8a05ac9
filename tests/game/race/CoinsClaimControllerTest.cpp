/*
 * Plays the coin-claim animation by enabling a container and follows its icons over time. The
 * first enabling gathers the active icons and records where they stand. Each enabling puts them
 * back there, shows them and starts one sequence per icon: scatter, travel to the target, hide.
 * The tests read the component's lists of coins, positions and sequences directly, and count time
 * in frames of 1/64 s.
 */
#include "game/race/CoinsClaimController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"

namespace game {
namespace {

using engine::Vec3;

// A claim container with icons below it, built inactive and then enabled, as a scene loads:
//   Claim -> A (rect)
//         -> B (rect)
//         -> C (rect, inactive)
class CoinsClaimControllerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;  // adds up exactly

    // The order of declaration matters: Rect creates objects in the world, so the world must exist
    // first, and the container must exist before the icons placed under it.
    engine::World world;
    engine::SceneObject& target = Rect("Target", nullptr, {500, 1800, 0});
    engine::SceneObject& container = world.CreateObject("Claim");
    engine::SceneObject& a = Rect("A", &container, {400, 900, 0});
    engine::SceneObject& b = Rect("B", &container, {700, 1000, 0});
    engine::SceneObject& c = Rect("C", &container, {100, 100, 0});
    CoinsClaimController* claim = nullptr;

    engine::SceneObject& Rect(const char* name, engine::SceneObject* parent, Vec3 position) {
        engine::SceneObject& o = world.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        o.AddComponent<engine::RectTransform>();
        o.GetTransform().SetPosition(position);
        return o;
    }

    // The container is switched off before the component is added, so gathering waits until a test
    // enables it, after any extra setup. C is switched off so that the gathering passes it over.
    void SetUp() override {
        container.SetActive(false);
        c.SetActive(false);
        claim = &container.AddComponent<CoinsClaimController>(
            [this](CoinsClaimController& k) { k.to = target.GetComponent<engine::RectTransform>(); });
    }

    // C is left out because it is inactive when the icons are gathered.
    std::vector<engine::SceneObject*> Icons() { return {&a, &b}; }
    static Vec3 Pos(engine::SceneObject& o) { return o.GetTransform().Position(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
    // The list keeps finished and replaced sequences too, so its size does not tell how many are
    // running.
    int ActiveSequences() const {
        int n = 0;
        for (const engine::Tween& s : claim->sequences) n += s.IsActive() ? 1 : 0;
        return n;
    }
};

TEST_F(CoinsClaimControllerTest, GathersTheActiveIconsOnceInHierarchyOrder) {
    // The container's own rectangle comes first, then the descendants depth first.
    container.AddComponent<engine::RectTransform>();
    // The container is moved before the starting positions are read, since moving a parent carries
    // its children along. D is created last but sits under A, so the expected order A, D, B tells
    // hierarchy order from creation order.
    container.GetTransform().SetPosition({540, 960, 0});
    engine::SceneObject& d = Rect("D", &a, {420, 880, 0});
    const std::vector<engine::SceneObject*> order = {&container, &a, &d, &b};
    std::vector<Vec3> starts;
    for (engine::SceneObject* o : order) starts.push_back(Pos(*o));
    container.SetActive(true);

    ASSERT_TRUE(claim->isInitialized);
    ASSERT_EQ(claim->coins.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(&claim->coins[i]->Owner(), order[i]) << i;
        EXPECT_EQ(claim->initialPositions[i], starts[i]) << i;
    }
    EXPECT_EQ(claim->sequences.size(), 4u);

    // An icon that was inactive at the first enabling never joins, nor is it moved.
    const Vec3 cLocal = c.GetTransform().LocalPosition();
    // 160 frames are 2.5 s, enough for the icons to finish. The container is an icon itself here
    // and has been hidden by its own sequence, so activating it below is a real second enabling.
    Frames(160);
    c.SetActive(true);
    container.SetActive(true);
    EXPECT_EQ(claim->coins.size(), 4u);
    EXPECT_EQ(ActiveSequences(), 4);
    Frames(160);
    // The local position is compared because the container moves, and C's world position moves
    // with it.
    EXPECT_EQ(c.GetTransform().LocalPosition(), cLocal);
}

TEST_F(CoinsClaimControllerTest, IconsScatterThenReachTheTargetAndHideBetweenTwoAndTwoPointTwoSeconds) {
    container.SetActive(true);
    Frames(127);  // 1.984 s: even the quickest icon is still on its way
    for (engine::SceneObject* icon : Icons()) {
        EXPECT_TRUE(icon->ActiveSelf()) << icon->Name();
        EXPECT_NE(Pos(*icon), Pos(target)) << icon->Name();
    }
    Frames(15);  // 2.219 s
    for (engine::SceneObject* icon : Icons()) {
        EXPECT_FALSE(icon->ActiveSelf()) << icon->Name();
        EXPECT_EQ(Pos(*icon), Pos(target)) << icon->Name();
    }
    EXPECT_EQ(ActiveSequences(), 0);
}

TEST_F(CoinsClaimControllerTest, ScatterOffsetsAreWholeUnitsDrawnIconByIcon) {
    // Equal ends fix the scatter at 0.5 s, or 32 frames, for both icons, so one check can catch
    // them both at the end of that step.
    claim->durationRangeFirstStep = {0.5f, 0.5f};
    // Per icon: a, then b, in [-130, 130), then the scatter duration.
    engine::Random::InitState(77);
    std::vector<Vec3> offsets;
    for (int i = 0; i < 2; ++i) {
        const int x = engine::Random::Range(-130, 130);
        const int y = engine::Random::Range(-130, 130);
        // The result is dropped, but the call must stay: it stands for the duration draw between
        // the icons, and without it B's expected offsets could come from the wrong place in the
        // random sequence.
        engine::Random::Range(0.5f, 0.5f);
        offsets.emplace_back(static_cast<float>(x), static_cast<float>(y), 0);
    }

    // The same seed replays the draws made above, this time inside the component. Any other draw
    // between this line and the enabling would shift the offsets.
    engine::Random::InitState(77);
    container.SetActive(true);
    Frames(32);  // the end of the scatter step
    for (std::size_t i = 0; i < 2; ++i) {
        const Vec3 moved = Pos(*Icons()[i]) - claim->initialPositions[i];
        EXPECT_NEAR(moved.x, offsets[i].x, 1e-3f) << i;
        EXPECT_NEAR(moved.y, offsets[i].y, 1e-3f) << i;
        EXPECT_EQ(moved.z, 0.0f) << i;
    }
}

TEST_F(CoinsClaimControllerTest, EachEnablingStartsFromTheFirstRecordedPositions) {
    container.SetActive(true);
    Frames(160);
    // This container has no rectangle, so it is not an icon and stays active after the run. It has
    // to be switched off for the next activation to count as an enabling.
    container.SetActive(false);

    container.SetActive(true);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(Icons()[i]->ActiveSelf()) << i;
        EXPECT_EQ(Pos(*Icons()[i]), claim->initialPositions[i]) << i;
    }
    EXPECT_EQ(claim->sequences.size(), 4u) << "one more sequence per icon at each enabling";
    Frames(160);
    for (engine::SceneObject* icon : Icons()) EXPECT_EQ(Pos(*icon), Pos(target)) << icon->Name();
}

TEST_F(CoinsClaimControllerTest, EnablingAgainMidwayReplacesTheRunningAnimation) {
    container.SetActive(true);
    Frames(32);
    container.SetActive(false);
    container.SetActive(true);
    // The list holds four sequences by now, two from each enabling, and the first two must have
    // been stopped.
    EXPECT_EQ(ActiveSequences(), 2) << "only the new sequences run";
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(Pos(*Icons()[i]), claim->initialPositions[i]) << i;

    // That is 159 frames or 2.48 s after the first enabling, but only 1.98 s after the second, so
    // an icon hidden here would have been hidden by an old sequence.
    Frames(127);  // the old sequences would have finished by now
    for (engine::SceneObject* icon : Icons()) EXPECT_TRUE(icon->ActiveSelf()) << icon->Name();
}

TEST_F(CoinsClaimControllerTest, DestroyingTheComponentStopsTheIcons) {
    container.SetActive(true);
    Frames(32);
    // The positions are read after the destruction, midway through the animation, so a tween that
    // outlived the component would show up as movement or as a hidden icon.
    world.DestroyImmediate(*claim);
    std::vector<Vec3> stopped;
    for (engine::SceneObject* icon : Icons()) stopped.push_back(Pos(*icon));
    Frames(160);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Pos(*Icons()[i]), stopped[i]) << i;
        EXPECT_TRUE(Icons()[i]->ActiveSelf()) << i;
    }
}

TEST_F(CoinsClaimControllerTest, WithoutATargetTheIconsScatterAndHide) {
    // The target is cleared before the enabling that builds the sequences. With no travel step,
    // hiding follows the scatter directly, so 65 frames (1.02 s) are enough instead of more than
    // two seconds.
    claim->to = nullptr;
    container.SetActive(true);
    Frames(65);  // past the longest scatter step
    for (engine::SceneObject* icon : Icons()) EXPECT_FALSE(icon->ActiveSelf()) << icon->Name();
}

}  // namespace
}  // namespace game
