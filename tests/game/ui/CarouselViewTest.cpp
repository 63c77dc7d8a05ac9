#include "game/ui/CarouselView.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/PayloadedGameEvent.h"

namespace game {
namespace {

constexpr float kStep = 230;  // window width 200 + gap 30

// Five pages in a window 200 wide; drags with the mouse at mid-height; frames of 0.05 s.
class CarouselViewTest : public ::testing::Test {
protected:
    engine::World world;
    GameEventInt& changed = world.CreateAsset<GameEventInt>("ChangedIndex");
    engine::SceneObject& window = world.CreateObject("Window");
    std::vector<engine::RectTransform*> pages;
    std::vector<int> raised;
    CarouselView* carousel = nullptr;
    const float midY = engine::Screen::Height() * 0.5f;

    CarouselViewTest() {
        window.AddComponent<engine::RectTransform>().SetSizeDelta({200, 300});
        for (int i = 0; i < 5; ++i)
            pages.push_back(&world.CreateObject("Page", &window.GetTransform()).AddComponent<engine::RectTransform>());
        // Subscribed before the carousel is made; otherwise the index raised on enabling would be
        // missed.
        changed.onInvoke.Add(this, [this](int i) { raised.push_back(i); });
    }
    // pageCount sets where the counting starts: the first swipe on goes to page 1 after Make(0),
    // to 2 after Make(1) and to 4 after Make(3).
    CarouselView& Make(int pageCount) {
        carousel = &world.CreateObject("Carousel").AddComponent<CarouselView>([&](CarouselView& c) {
            for (auto* p : pages) c.introImages.emplace_back(p);
            c.cartoonWindow = &window;
            c.changedIndex = &changed;
            c.pageCount = pageCount;
        });
        Frame();
        return *carousel;
    }
    void Frame() { world.Tick(0.05f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Press, move by dx over one frame, release, then let the row settle.
    void Drag(float dx, float y) {
        engine::Input::InjectMouse({500, y}, 1);
        Frame();
        engine::Input::InjectMouse({500 + dx, y}, 1);
        Frame();
        // Released where the move ended, so the length of the drag stays dx.
        engine::Input::InjectMouse({500 + dx, y}, 0);
        Frame();
        // Eight frames of 0.05 s give the row 0.4 s to come to rest.
        Frames(8);
    }
    void Swipe(float dx) { Drag(dx, midY); }
};

TEST_F(CarouselViewTest, LaysThePagesOutInARowAndAnnouncesThePageOnEnabling) {
    CarouselView& c = Make(0);
    EXPECT_EQ(raised, (std::vector<int>{0}));
    EXPECT_EQ(c.Side(), "left");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(pages[k]->AnchoredPosition(), engine::Vec2(kStep * k, 0)) << k;
}

TEST_F(CarouselViewTest, SwipesTurnOnePageEachWay) {
    CarouselView& c = Make(0);
    raised.clear();
    Swipe(-100);
    Swipe(-100);
    Swipe(-100);
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 3}));
    Swipe(100);
    EXPECT_EQ(c.CurrentIndex(), 2);
    Swipe(100);
    Swipe(100);
    Swipe(100);  // already at page 0: springs back and says 0 again
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 3, 2, 1, 0, 0}));
    EXPECT_NEAR(c.ScreenPosition(), 0, 2);
}

TEST_F(CarouselViewTest, TheRowSettlesOnThePageInFocus) {
    CarouselView& c = Make(0);
    Swipe(-100);
    Swipe(-100);
    EXPECT_NEAR(c.ScreenPosition(), -2 * kStep, 2);
    // Page 2 is laid out at 2 * 230 = 460 and the row has moved by -460, which brings the page to
    // 0.
    EXPECT_NEAR(pages[2]->AnchoredPosition().x, 0, 2);
    // The scales get another 40 frames, 2 s, before the tight tolerance of 0.001 is applied to
    // them.
    Frames(40);
    EXPECT_NEAR(pages[2]->GetTransform().LocalScale().x, 1.4f, 1e-3f);
    EXPECT_NEAR(pages[0]->GetTransform().LocalScale().x, 0.7f, 1e-3f);
}

TEST_F(CarouselViewTest, FromTheDefaultCountTheFirstSwipeSettlesOnPageTwo) {
    CarouselView& c = Make(1);
    raised.clear();
    Swipe(-100);
    EXPECT_EQ(raised, (std::vector<int>{2}));
    EXPECT_NEAR(c.ScreenPosition(), -2 * kStep, 2);
}

TEST_F(CarouselViewTest, AShortDragFollowsTheFingerThenSpringsBack) {
    CarouselView& c = Make(0);
    Swipe(-100);
    raised.clear();
    engine::Input::InjectMouse({500, midY}, 1);
    Frame();
    engine::Input::InjectMouse({480, midY}, 1);
    Frame();
    // While held, the row follows the pointer one to one: -230 for page 1 and the 20 dragged give
    // -250.
    EXPECT_NEAR(c.ScreenPosition(), -kStep - 20, 2);
    engine::Input::InjectMouse({480, midY}, 0);
    Frame();
    Frames(8);
    // A drag of 20 is too short to turn a page, where 100 is enough, so no index is raised.
    EXPECT_TRUE(raised.empty());
    EXPECT_NEAR(c.ScreenPosition(), -kStep, 2);
}

TEST_F(CarouselViewTest, APressOutsideTheScrollZoneNeverStartsADrag) {
    CarouselView& c = Make(0);
    raised.clear();
    // The bottom and top edges themselves count as outside, so 0 and the full height are tried
    // along with values beyond them.
    for (float y : {0.0f, -5.0f, static_cast<float>(engine::Screen::Height()), engine::Screen::Height() + 5.0f})
        Drag(-100, y);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(c.CurrentIndex(), 0);
}

TEST_F(CarouselViewTest, PastTheLastPageOnlyADragBackTurns) {
    CarouselView& c = Make(3);  // three swipes on: page 4, the last, on the "right" side
    Swipe(-100);
    ASSERT_EQ(c.CurrentIndex(), 4);
    raised.clear();
    Swipe(-100);
    // Unlike a swipe back at page 0, which raises 0 again, a swipe on at the last page raises
    // nothing.
    EXPECT_TRUE(raised.empty());
    EXPECT_NEAR(c.ScreenPosition(), -4 * kStep, 2);
    Swipe(100);
    EXPECT_EQ(raised, (std::vector<int>{3}));
}

// A page chosen in code, before the first frame or after, turns on from there like one
// swiped to; the last one only turns back.
TEST_F(CarouselViewTest, APageShownInCodeTurnsOnFromThere) {
    for (bool beforeStart : {true, false}) {
        SCOPED_TRACE(beforeStart ? "before the first frame" : "after it");
        carousel = &world.CreateObject("Carousel").AddComponent<CarouselView>([&](CarouselView& c) {
            for (auto* p : pages) c.introImages.emplace_back(p);
            c.cartoonWindow = &window;
            c.changedIndex = &changed;
            c.pageCount = 0;
        });
        if (beforeStart) carousel->ShowPage(2);
        Frame();
        if (!beforeStart) carousel->ShowPage(2);
        Frames(8);
        EXPECT_EQ(carousel->CurrentIndex(), 2);
        EXPECT_NEAR(carousel->ScreenPosition(), -2 * kStep, 2);
        raised.clear();
        Swipe(-100);
        Swipe(100);
        Swipe(100);
        EXPECT_EQ(raised, (std::vector<int>{3, 2, 1}));
        carousel->ShowPage(99);
        EXPECT_EQ(carousel->CurrentIndex(), 4);
        raised.clear();
        Swipe(-100);
        EXPECT_TRUE(raised.empty()) << "past the last page";
        Swipe(100);
        EXPECT_EQ(raised, (std::vector<int>{3}));
        carousel->ShowPage(0);
        raised.clear();
        Swipe(-100);
        EXPECT_EQ(raised, (std::vector<int>{1}));
        carousel->Owner().SetActive(false);
    }
}

TEST_F(CarouselViewTest, TouchesDragLikeTheMouse) {
    engine::Input::SetSimulateTouchWithMouse(false);
    CarouselView& c = Make(0);
    engine::Input::InjectTouchDown(3, {500, midY});
    Frame();
    engine::Input::InjectTouchMove(3, {380, midY});
    Frame();
    engine::Input::InjectTouchUp(3, {380, midY});
    Frame();
    EXPECT_EQ(c.CurrentIndex(), 1);
    // A touch that goes down and up without moving turns nothing: the last drag is over.
    raised.clear();
    // Were the earlier drag of -120 still remembered, this motionless touch would turn to page 2.
    engine::Input::InjectTouchDown(4, {500, midY});
    Frame();
    engine::Input::InjectTouchUp(4, {500, midY});
    Frames(8);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(c.CurrentIndex(), 1);
}

}  // namespace
}  // namespace game
