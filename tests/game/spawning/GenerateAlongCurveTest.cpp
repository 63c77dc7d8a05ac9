/*
 * Checks that copies of a list of templates are laid along a curve at a fixed distance, turned to
 * follow it, shifted by an offset and given a material. Each test builds a straight curve and a
 * generator with two templates, then ticks the world once so that the generator's start-up does
 * the work, and reads the result from the children. The last tests cover the editor side, where
 * previews live under a separate parent and are replaced or cleared on request.
 */
#include "game/spawning/GenerateAlongCurve.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/curve/CurveMath.h"
#include "engine/curve/SplineCurve.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

// A straight curve from `from` to `to`, templates A (with a mesh renderer) and B.
class GenerateAlongCurveTest : public ::testing::Test {
protected:
    // Two points at the ends give a curve whose length is simply their distance, which keeps the
    // expected positions easy to work out. The result belongs to the curve component, so it lasts
    // no longer than that object.
    engine::CurveMath& Curve(engine::Vec3 from, engine::Vec3 to) {
        engine::SceneObject& o = world.CreateObject("Curve");
        auto& curve = o.AddComponent<engine::SplineCurve>([&](engine::SplineCurve& c) {
            engine::CurvePoint start, end;
            start.position = from;
            end.position = to;
            c.points = {start, end};
        });
        return curve.Math();
    }
    // Start-up generates only when deleteEditorOnStart is set, so it is on by default here. The
    // test's own settings are applied last and can turn it off again.
    GenerateAlongCurve& Generator(engine::CurveMath& curve, const std::function<void(GenerateAlongCurve&)>& init) {
        return world.CreateObject("Fence").AddComponent<GenerateAlongCurve>([&](GenerateAlongCurve& g) {
            g.curveMath = &curve;
            g.templates = {&world.TemplateObject(a), &world.TemplateObject(b)};
            g.deleteEditorOnStart = true;
            if (init) init(g);
        });
    }
    // "A@0" ... for each child: name and distance along z (or x).
    static std::vector<std::string> Layout(const engine::Transform& parent, int axis) {
        std::vector<std::string> out;
        for (engine::Transform* c : parent.Children()) {
            char text[32];
            std::snprintf(text, sizeof text, "%s@%g", c->Owner().Name().c_str(), c->Position()[axis]);
            out.push_back(text);
        }
        return out;
    }

    engine::World world;
    // Only A carries a mesh renderer, so the material test must look at a copy of A.
    engine::Template& a = world.CreateAsset<engine::Template>("A", [](engine::Template& t) {
        t.recipe = [](engine::SceneObject& o) { o.AddComponent<engine::MeshRenderer>(); };
    });
    engine::Template& b = world.CreateAsset<engine::Template>("B");
};

TEST_F(GenerateAlongCurveTest, LaysTheTemplatesInTurnStrictlyBelowTheLength) {
    struct Case {
        float length, step;
        std::vector<std::string> expected;
    };
    // With length 10 and step 2.5 the places are 0, 2.5, 5 and 7.5; 10 is left out because it is
    // not below the length. Distance 0 is always below a positive length, so a step longer than
    // the curve still gives one copy.
    const Case cases[] = {
        {10, 2.5f, {"A@0", "B@2.5", "A@5", "B@7.5"}},
        {10, 3, {"A@0", "B@3", "A@6", "B@9"}},
        {1, 5, {"A@0"}},
    };
    for (const Case& c : cases) {
        GenerateAlongCurve& g =
            Generator(Curve({0, 0, 0}, {0, 0, c.length}), [&](GenerateAlongCurve& g) { g.distanceBetweenEach = c.step; });
        world.Tick(0.02f);
        EXPECT_EQ(Layout(g.GetTransform(), 2), c.expected) << c.length << " by " << c.step;
    }
}

TEST_F(GenerateAlongCurveTest, CopiesFaceAlongTheCurveAndTakeTheOffsetInTheirOwnAxes) {
    GenerateAlongCurve& g = Generator(Curve({0, 0, 0}, {10, 0, 0}), [](GenerateAlongCurve& g) {
        g.distanceBetweenEach = 4;
        g.offset = {1, 2, 0.5f};
    });
    world.Tick(0.02f);
    ASSERT_EQ(g.GetTransform().ChildCount(), 3);
    // Copies stand at 0, 4 and 8, so this one starts from x = 4. Offset z of 0.5 goes forward to x
    // = 4.5, offset y of 2 goes up, and offset x of 1 goes right, to z = -1.
    engine::Transform& second = *g.GetTransform().GetChild(1);
    // Heading +X: right is -Z, forward +X.
    EXPECT_TRUE(glm::length(second.Position() - engine::Vec3(4.5f, 2, -1)) < 1e-4f);
    EXPECT_TRUE(glm::length(second.Forward() - engine::Vec3(1, 0, 0)) < 1e-4f);
}

TEST_F(GenerateAlongCurveTest, GivesTheMaterialToTheFirstMeshRenderer) {
    auto paint = std::make_shared<engine::Material>("Paint");
    GenerateAlongCurve& g = Generator(Curve({0, 0, 0}, {0, 0, 3}), [&](GenerateAlongCurve& g) {
        g.distanceBetweenEach = 2;
        g.material = paint;
    });
    world.Tick(0.02f);
    // The copies are A at 0 and B at 2. B has no renderer, so the run also shows that a template
    // without one does not stop the generation.
    auto* renderer = g.GetTransform().GetChild(0)->Owner().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SharedMaterial(), paint);
}

TEST_F(GenerateAlongCurveTest, ANonPositiveStepIsRefusedAndAnEmptyCurveMakesNothing) {
    engine::LogCapture errors;
    GenerateAlongCurve& refused = Generator(Curve({0, 0, 0}, {0, 0, 10}), [](GenerateAlongCurve& g) { g.distanceBetweenEach = 0; });
    // Both ends coincide, so the length is 0 and no distance lies below it. Unlike the step of 0,
    // this logs nothing, which is why a single error is expected.
    GenerateAlongCurve& flat = Generator(Curve({1, 1, 1}, {1, 1, 1}), {});
    world.Tick(0.02f);
    EXPECT_EQ(refused.GetTransform().ChildCount(), 0);
    EXPECT_EQ(flat.GetTransform().ChildCount(), 0);
    EXPECT_EQ(errors.Texts("error"), (std::vector<std::string>{"Distance between each must be > 0"}));
}

TEST_F(GenerateAlongCurveTest, StartReplacesTheEditorPreviewsOnlyWhenAsked) {
    for (bool replace : {false, true}) {
        engine::SceneObject& previews = world.CreateObject("Previews");
        world.CreateObject("Preview", &previews.GetTransform());
        // The reference turns false once its object is destroyed, so it can be tested afterwards
        // where a plain pointer could not.
        engine::Ref<engine::SceneObject> kept(&previews);
        GenerateAlongCurve& g = Generator(Curve({0, 0, 0}, {0, 0, 4}), [&](GenerateAlongCurve& g) {
            g.deleteEditorOnStart = replace;
            g.editorParent = &previews;
            g.distanceBetweenEach = 2;
        });
        world.Tick(0.02f);
        EXPECT_EQ(static_cast<bool>(kept), !replace);
        // A curve of length 4 with step 2 gives copies at 0 and 2. When no replacement is asked
        // for, start-up makes no copies at all, so that the previews are not doubled.
        EXPECT_EQ(g.GetTransform().ChildCount(), replace ? 2 : 0);
    }
}

TEST_F(GenerateAlongCurveTest, TestRegeneratesUnderTheEditorParentSparingInactiveChildren) {
    engine::SceneObject& previews = world.CreateObject("Previews");
    world.CreateObject("Old", &previews.GetTransform());
    world.CreateObject("Hidden", &previews.GetTransform()).SetActive(false);
    GenerateAlongCurve& g = Generator(Curve({0, 0, 0}, {0, 0, 4}), [&](GenerateAlongCurve& g) {
        // Start-up must leave the previews alone here, so that what follows is the work of Test
        // and Clear only.
        g.deleteEditorOnStart = false;
        g.editorParent = &previews;
        g.distanceBetweenEach = 2;
    });
    world.Tick(0.02f);
    g.Test();
    // Old was active and is gone, while Hidden was inactive and keeps its place ahead of the new
    // copies. The copies hang under the previews object, not under the generator as they do at
    // start-up.
    EXPECT_EQ(Layout(previews.GetTransform(), 2), (std::vector<std::string>{"Hidden@0", "A@0", "B@2"}));
    g.Clear();
    EXPECT_EQ(Layout(previews.GetTransform(), 2), (std::vector<std::string>{"Hidden@0"}));
}

}  // namespace
}  // namespace game
