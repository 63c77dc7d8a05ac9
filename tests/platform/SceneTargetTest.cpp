#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cmath>

#include "GlFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/SceneTarget.h"

using namespace platform_test;
using engine::Vec3;
using platform::SceneTarget;

namespace {

struct ChooseCase {
    const char* what;
    int width, height, budget, samples;
    int expectWidth, expectHeight, expectSamples;
};

const ChooseCase kChooseCases[] = {
    {"a tall phone over the budget: smaller, no samples", 1080, 2340, 1048576, 4, 695, 1507, 0},
    {"a 3x phone", 1170, 2532, 1048576, 4, 696, 1506, 0},
    {"the desktop window: room for 2 samples, not 4", 540, 960, 1048576, 4, 540, 960, 2},
    {"a small window: room for 4", 400, 600, 1048576, 4, 400, 600, 4},
    {"two samples fill the budget exactly", 1024, 512, 1048576, 4, 1024, 512, 2},
    {"within the budget, but not with samples", 1000, 1000, 1048576, 4, 1000, 1000, 0},
    {"no budget: as asked", 3000, 3000, 0, 4, 3000, 3000, 4},
    {"no samples asked", 400, 600, 1048576, 0, 400, 600, 0},
    {"8 asked: 4 at most", 100, 100, 0, 8, 100, 100, 4},
    {"a one-pixel output under a tiny budget", 1, 1, 1, 4, 1, 1, 0},
    {"a sliver keeps one row", 5000, 1, 100, 0, 100, 1, 0},
};

TEST(SceneTargetChooseTest, FitsTheBudgetKeepsTheShapeAndSamplesOnlyWhereThereIsRoom) {
    for (const ChooseCase& c : kChooseCases) {
        SCOPED_TRACE(c.what);
        const SceneTarget::Size s = SceneTarget::Choose(c.width, c.height, c.budget, c.samples);
        EXPECT_EQ(s.width, c.expectWidth);
        EXPECT_EQ(s.height, c.expectHeight);
        EXPECT_EQ(s.samples, c.expectSamples);
        if (c.budget > 0) {
            EXPECT_LE(static_cast<long long>(s.width) * s.height * std::max(s.samples, 1), c.budget);
        }
        EXPECT_NEAR(s.scale, static_cast<float>(s.width) / static_cast<float>(c.width), 1e-6f);
        // The shape is the output's to within a pixel of the smaller side (a sliver aside).
        if (s.height > 1) {
            EXPECT_NEAR(static_cast<double>(s.width) / s.height * c.height, c.width, c.width / s.height + 1.0);
        }
    }
}

// A red box in the middle and a one-pixel white column of interface at x = 10, drawn into
// a target without samples, as the window is.
class SceneTargetTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        target_ = std::make_unique<platform::OffscreenTarget>(kWidth, kHeight, 0);
        MakeCamera();
        MakeSun();
        MakeBox({0, 1, 0}, BoxMesh(Vec3(2)), Colored({0.9f, 0.1f, 0.1f, 1}));
        engine::SceneObject& canvas = world_.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& line = world_.CreateObject("Line", &canvas.GetTransform());
        auto& rt = line.AddComponent<engine::RectTransform>();
        rt.SetAnchors({0, 0}, {0, 1});
        rt.SetPivot({0, 0.5f});
        rt.SetAnchoredPosition({10, 0});
        rt.SetSizeDelta({1, 0});
        line.AddComponent<engine::Image>([](engine::Image& i) { i.color = {1, 1, 1, 1}; });
    }
    // The box's left and right edges along the middle row.
    std::pair<int, int> BoxColumns() const {
        int left = -1, right = -1;
        for (int x = 0; x < kWidth; ++x)
            if (Reddish(At(x, kHeight / 2))) {
                if (left < 0) left = x;
                right = x;
            }
        return {left, right};
    }
};

TEST_F(SceneTargetTest, ASmallerSceneKeepsItsPlaceAndTheInterfaceKeepsEveryPixel) {
    Frame();
    const auto full = BoxColumns();
    ASSERT_GE(full.first, 0);
    EXPECT_TRUE(renderer_->SceneSize().width == kWidth) << "no budget: the output's size";

    renderer_->SetPixelBudget(kWidth * kHeight / 4);
    Frame();
    EXPECT_EQ(renderer_->SceneSize().width, kWidth / 2);
    EXPECT_EQ(renderer_->SceneSize().height, kHeight / 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const auto half = BoxColumns();
    EXPECT_NEAR(half.first, full.first, 2);
    EXPECT_NEAR(half.second, full.second, 2);
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight - 1), {0.2f, 0.4f, 0.9f, 1})) << "sky at the top";
    // The interface is drawn at the output's size, not scaled up with the scene.
    for (int y : {5, kHeight - 5}) {
        EXPECT_TRUE(Near(At(10, y), {1, 1, 1, 1})) << At(10, y);
        EXPECT_FALSE(Near(At(9, y), {1, 1, 1, 1}, 40)) << At(9, y);
        EXPECT_FALSE(Near(At(11, y), {1, 1, 1, 1}, 40)) << At(11, y);
    }
}

TEST_F(SceneTargetTest, SamplesWithinTheBudgetAreResolvedIntoTheOutput) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    if (most < 4) GTEST_SKIP() << "the GL offers " << most << " samples";
    renderer_->SetSamples(4);
    renderer_->SetPixelBudget(kWidth * kHeight * 4);
    Frame();
    EXPECT_EQ(renderer_->SceneSize().samples, 4);
    EXPECT_EQ(renderer_->SceneSize().width, kWidth);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(Reddish(Centre())) << Centre();
    EXPECT_TRUE(Near(At(10, 5), {1, 1, 1, 1})) << At(10, 5);

    renderer_->SetPixelBudget(kWidth * kHeight * 2);
    Frame();
    EXPECT_EQ(renderer_->SceneSize().samples, 2) << "room for two samples only";
}

// An output that takes no copy (a multisampled one takes no blit into it) gets the scene
// drawn straight into it, at its own size, in the same frame.
TEST_F(SceneTargetTest, AnOutputThatRefusesTheCopyGetsTheSceneStraightIn) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    if (most < 2) GTEST_SKIP() << "the GL offers no multisampled target to refuse the copy";
    target_ = std::make_unique<platform::OffscreenTarget>(kWidth, kHeight, 4);
    renderer_->SetPixelBudget(kWidth * kHeight / 4);
    Frame();
    EXPECT_EQ(renderer_->SceneSize().width, kWidth);
    EXPECT_TRUE(Reddish(Centre())) << Centre();
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight - 1), {0.2f, 0.4f, 0.9f, 1})) << At(kWidth / 2, kHeight - 1);
    Frame();
    EXPECT_EQ(renderer_->SceneSize().width, kWidth) << "and from then on";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
