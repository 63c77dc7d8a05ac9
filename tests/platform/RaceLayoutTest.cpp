// The race scene's interface as a player sees it, on every screen shape and in every
// language: the real scene, its real content, and the fonts the renderer draws with.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "content/Content.h"
#include "content/Language.h"
#include "content/RaceRunner.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "content/scenes/ShopScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/curve/CurveMath.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"
#include "game/framework/Vector3Variable.h"
#include "game/race/CurvesVariable.h"
#include "game/race/RacerController.h"
#include "game/shop/LookShop.h"
#include "game/ui/RacerNameLabel.h"
#include "game/ui/RacerNameLabels.h"
#include "engine/ui/Button.h"
#include "game/ui/PauseController.h"
#include "game/ui/UIHintsController.h"
#include "game/ui/SubSettingsController.h"
#include "game/ui/UIRacerProgressController.h"
#include "platform/FontLibrary.h"
#include "testing/TempDataFolder.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

// Counted in points of 1/160 inch; CheckScreen turns it into pixels with the screen's density.
constexpr float kMinPoints = 44;  // the smallest control a finger hits reliably
constexpr float kDt = 1.0f / 60.0f;

struct ScreenCase {
    int width, height;
    const char* name;
};
// Each entry becomes a run of the whole suite, with its own world and scene. The names go into
// failure messages, while the test names are built from the sizes.
const ScreenCase kScreens[] = {{540, 960, "16:9 phone"},
                               {1080, 2340, "9:19.5 phone"},
                               {1536, 2048, "3:4 tablet"},
                               {960, 540, "landscape"},
                               {320, 480, "small 2:3 phone"}};

// Edges rounded to whole pixels, left to right and then bottom to top, for failure messages.
std::string Describe(const Rect& r) {
    char s[96];
    std::snprintf(s, sizeof s, "[%.0f..%.0f x %.0f..%.0f]", r.x, r.x + r.width, r.y, r.y + r.height);
    return s;
}

// Rectangles are stored as a lower left corner plus a size. The slack, half a pixel by default,
// lets edges that differ by rounding still count as inside.
bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack && inner.y + inner.height <= outer.y + outer.height + slack;
}

// Walks up the parents and puts each name in front, so a Band under a Canvas reads "Canvas/Band".
std::string PathOf(const engine::SceneObject& o) {
    std::string path = o.Name();
    for (const engine::Transform* t = o.GetTransform().Parent(); t; t = t->Parent()) path = t->Owner().Name() + "/" + path;
    return path;
}

// What a text label covers on the screen: its words measured with the renderer's font at the
// canvas's scale, placed in its rectangle by its alignment, through its transform.
class TextMeter {
public:
    bool Ready() const { return fonts_.Available(); }

    // False when the words do not fit on one line of the label's rectangle.
    bool Measure(const engine::Text& text, Rect& onScreen) {
        const engine::Canvas* canvas = text.GetCanvas();
        // Text outside a canvas is measured at scale 1, where canvas units and pixels are the
        // same.
        const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
        // The font is opened at its size in real pixels, since glyph widths do not scale exactly
        // with the font size: size 40 at scale 0.5 is measured at 20 pixels. The clamp keeps the
        // request between 1 and 512.
        const int pixels = std::clamp(static_cast<int>(std::lround(text.fontSize * scale)), 1, 512);
        TTF_Font* font = fonts_.Get(text.font, pixels, text.bold);
        int w = 0, h = 0;
        // On this path onScreen is left untouched, so the caller's box holds no measurement.
        if (!font || TTF_SizeUTF8(font, text.text.c_str(), &w, &h) != 0) return false;
        const Rect r = text.GetRectTransform()->Rect();
        // The font answers in pixels but the label's rectangle is in canvas units: 300 pixels at
        // scale 1.5 are 200 units.
        const float tw = static_cast<float>(w) / scale, th = static_cast<float>(h) / scale;
        // The alignment value counts through a 3 by 3 grid, left to right and then top to bottom.
        // A value of 5 gives column 2 and row 1: right aligned, vertically centred.
        const int a = static_cast<int>(text.alignment), column = a % 3, row = a / 3;
        const float x = column == 0 ? r.x : (column == 1 ? r.x + (r.width - tw) * 0.5f : r.x + r.width - tw);
        // y grows upwards, so the top row is placed by subtracting the text's height from the
        // upper edge.
        const float y = row == 0 ? r.y + r.height - th : (row == 1 ? r.y + (r.height - th) * 0.5f : r.y);
        const engine::Mat4& m = text.GetTransform().LocalToWorldMatrix();
        // Two opposite corners go through the transform, and the minimum and absolute difference
        // below rebuild a rectangle with positive size even if a negative scale swaps the corners.
        const Vec3 a0(m * engine::Vec4(x, y, 0, 1)), a1(m * engine::Vec4(x + tw, y + th, 0, 1));
        onScreen = {std::min(a0.x, a1.x), std::min(a0.y, a1.y), std::abs(a1.x - a0.x), std::abs(a1.y - a0.y)};
        // The fit is judged by width in canvas units: text wider than its rectangle would wrap
        // onto a second line.
        return tw <= r.width + 0.5f;
    }

private:
    platform::FontLibrary fonts_;
};

std::vector<std::string> Languages() { return content::Language::Available(content::ContentDirectory() + "/strings"); }

class RaceLayoutTest : public ::testing::TestWithParam<std::tuple<ScreenCase, std::string>> {
protected:
    void SetUp() override {
        ASSERT_TRUE(meter_.Ready()) << "the fonts the renderer uses are needed to measure the labels";
        engine::Screen::SetSize(Shape().width, Shape().height);
        runner_ = std::make_unique<content::RaceRunner>(
            world_, content::RaceContent::Load(content::ContentDirectory(), std::get<1>(GetParam())));
    }
    const ScreenCase& Shape() const { return std::get<0>(GetParam()); }
    const content::Language& Words() { return *Ui().words; }
    void TearDown() override { engine::Screen::SetSize(1080, 1920); }

    content::RaceAssets& Assets() { return content::RaceScene::Assets(world_); }
    const content::RaceUi& Ui() { return content::RaceScene::Refs(world_).ui; }
    // Ticks the world directly and does not go through the runner's Frame, so half a second is
    // about 30 ticks.
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += kDt) world_.Tick(kDt);
    }
    Rect ScreenRectOf(const engine::SceneObject& o) { return game::ScreenRect(*o.GetComponent<engine::RectTransform>()); }

    // A finger's tap at the middle of an element, through the event system as a player's.
    void Tap(const engine::SceneObject& o) {
        // The press and the release use the same finger id and the same point, with a tick after
        // each, so the interface sees them in separate frames instead of as one merged change.
        const Rect r = ScreenRectOf(o);
        const Vec2 at(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        auto& input = world_.System<engine::InputSystem>();
        input.InjectTouchDown(7, at);
        world_.Tick(kDt);
        input.InjectTouchUp(7, at);
        world_.Tick(kDt);
    }

    // Every control on the screen and big enough for a finger; no words over other words,
    // over the screen's edge, or wrapped out of their box.
    void CheckScreen(const std::string& stage) {
        SCOPED_TRACE(stage + " on the " + Shape().name + " in " + std::get<1>(GetParam()));
        const Rect screen{0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
        const float minPixels = kMinPoints * engine::Screen::Dpi() / 160.0f;
        struct Words {
            std::string path, text;
            Rect box;
        };
        std::vector<Words> words;
        int controls = 0;
        for (const engine::Ref<engine::SceneObject>& canvas : {Ui().canvas, Ui().namesCanvas}) {
            ASSERT_TRUE(canvas);
            Visit(*canvas, [&](const engine::SceneObject& o) {
                if (o.GetComponent<engine::Selectable>()) {
                    ++controls;
                    const Rect r = ScreenRectOf(o);
                    EXPECT_TRUE(Inside(r, screen)) << PathOf(o) << " " << Describe(r) << " is not all on the screen";
                    EXPECT_GE(std::min(r.width, r.height), minPixels) << PathOf(o) << " " << Describe(r);
                }
                const auto* text = o.GetComponent<engine::Text>();
                if (!text || !text->Enabled() || text->text.empty() || text->color.a <= 0.01f) return;
                Rect box;
                EXPECT_TRUE(meter_.Measure(*text, box)) << PathOf(o) << " \"" << text->text << "\" does not fit its box";
                EXPECT_TRUE(Inside(box, screen)) << PathOf(o) << " \"" << text->text << "\" " << Describe(box);
                words.push_back({PathOf(o), text->text, box});
            });
        }
        EXPECT_GT(controls, 0);
        for (std::size_t i = 0; i < words.size(); ++i)
            for (std::size_t j = i + 1; j < words.size(); ++j)
                EXPECT_FALSE(game::Overlap(words[i].box, words[j].box))
                    << "\"" << words[i].text << "\" (" << words[i].path << " " << Describe(words[i].box) << ") over \""
                    << words[j].text << "\" (" << words[j].path << " " << Describe(words[j].box) << ")";
    }

    // The player's name label shows over its racer.
    void CheckPlayerLabel(const std::string& stage) {
        std::vector<game::RacerNameLabel*> labels;
        Ui().namesCanvas->GetComponentsInChildren(labels, true);
        int kept = 0;
        for (const auto* l : labels)
            if (l->keepAlways) {
                ++kept;
                EXPECT_TRUE(l->Shown()) << "the player's label in the " << stage << " on the " << Shape().name;
            }
        EXPECT_EQ(kept, 1);
    }

    // A finger drawn sideways across the middle of the screen, then the row settles.
    void DragRow(float dx) {
        auto& input = world_.System<engine::InputSystem>();
        const Vec2 from(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.45f);
        input.InjectTouchDown(8, from);
        world_.Tick(kDt);
        for (int step = 1; step <= 4; ++step) {
            input.InjectTouchMove(8, from + Vec2(dx * static_cast<float>(step) / 4, 0));
            world_.Tick(kDt);
        }
        input.InjectTouchUp(8, from + Vec2(dx, 0));
        world_.Tick(kDt);
        Wait(0.6f);
    }

    // Depth first, parent before children. An inactive object ends its branch, so hidden panels
    // are neither measured nor counted as controls.
    template <class F>
    void Visit(const engine::SceneObject& o, F&& f) {
        if (!o.ActiveInHierarchy()) return;
        f(o);
        for (const engine::Transform* child : o.GetTransform().Children()) Visit(child->Owner(), f);
    }

    // The bar's fill from the track's left end to the player's share of it, and both markers
    // on the track at the ends of their parts.
    void CheckProgressBar(float progress) {
        SCOPED_TRACE("progress " + std::to_string(progress) + " on the " + Shape().name);
        engine::SceneObject* race = Ui().racePanel.Get();
        ASSERT_NE(race, nullptr);
        auto* bar = race->GetComponent<game::UIRacerProgressController>();
        ASSERT_NE(bar, nullptr);
        auto* player = content::RaceScene::Refs(world_).player->GetComponent<game::RacerController>();
        // The player's racer that share of the way along the course to the finish.
        const engine::CurveMath* course = Assets().levelCurves->CurveMaths().at(0).Get();
        ASSERT_NE(course, nullptr);
        float finish = 0;
        course->CalcPositionByClosestPoint(Assets().levelEndPosition->Value(), &finish);
        player->GetTransform().SetPosition(course->CalcPositionByDistance(finish * progress));
        player->SetPosition(0);  // leading: both markers at the player's progress
        bar->Update();
        const Rect track = ScreenRectOf(bar->playerProgress->Owner().GetTransform().Parent()->Owner());
        const Rect fill = ScreenRectOf(bar->playerProgress->Owner());
        EXPECT_TRUE(Inside(fill, track)) << "fill " << Describe(fill) << ", track " << Describe(track);
        EXPECT_NEAR(fill.x, track.x, 0.5f);
        EXPECT_NEAR(fill.width, track.width * progress, 1.0f);
        const float fillEnd = fill.x + fill.width;
        for (auto* marker : {bar->playerPosition.Get(), bar->firstPosition.Get()}) {
            const Rect m = game::ScreenRect(*marker);
            EXPECT_GE(m.x, track.x - 0.5f) << marker->Owner().Name() << " " << Describe(m);
            EXPECT_LE(m.x + m.width, track.x + track.width + 0.5f) << marker->Owner().Name() << " " << Describe(m);
            EXPECT_TRUE(m.x - 0.5f <= fillEnd && fillEnd <= m.x + m.width + 0.5f)
                << marker->Owner().Name() << " " << Describe(m) << " is not at the fill's end " << fillEnd;
        }
        EXPECT_FALSE(bar->playerTriangle->ActiveSelf()) << "the player leads: no pointer";
        player->SetPosition(2);
        bar->Update();
        EXPECT_TRUE(bar->playerTriangle->ActiveSelf()) << "someone else leads: the pointer shows";
    }

    // Members are destroyed in reverse order, so the runner goes before the world it was given a
    // reference to, and before the temporary data folder.
    engine::World world_;
    testing_support::TempDataFolder data_{"layout", 3};
    std::unique_ptr<content::RaceRunner> runner_;
    TextMeter meter_;
};

TEST_P(RaceLayoutTest, EveryStateFitsTheScreen) {
    content::RaceAssets& a = Assets();
    Wait(0.5f);  // past the canvas adapter's delay
    ASSERT_TRUE(a.state->Is(game::GlobalStateType::MENU));
    CheckScreen("menu");
    CheckPlayerLabel("menu");

    // The shop, from the menu's button: a page for sale, one the coins do not reach, one given
    // at a level, and the button's longest words.
    content::ShopScreen& shop = *content::RaceScene::Refs(world_).shop;
    game::LookShop& looks = *content::RaceScene::Refs(world_).lookShop;
    ASSERT_TRUE(shop.shopButton->ActiveInHierarchy());
    a.nbCoins->SetValue(150);
    Tap(*shop.shopButton);
    ASSERT_TRUE(shop.IsOpen());
    Wait(0.5f);
    CheckScreen("shop");
    const std::vector<std::string> buttonWords = {
        Words().Text("shop.notSaved"), Words().Format("shop.needCoins", {{"coins", Words().Number(99999)}}),
        Words().Format("shop.unlocksAt", {{"level", Words().Number(100)}}),
        Words().Format("shop.buy", {{"coins", Words().Number(99999)}})};
    for (std::size_t look = 0; look < looks.looks.size(); ++look) {
        const game::LookShop::OfferKind kind = looks.OfferFor(look).kind;
        if (kind == game::LookShop::OfferKind::WORN) continue;
        while (shop.Focus() < static_cast<int>(look)) DragRow(-200);
        if (kind == game::LookShop::OfferKind::LOCKED || look == 1 || look + 1 == looks.looks.size())
            CheckScreen("shop, " + looks.looks[look].id);
    }
    for (const std::string& text : buttonWords) {
        shop.actionLabel->text = text;
        CheckScreen("shop, the button saying " + text);
    }
    Tap(shop.closeButton->Owner());
    ASSERT_FALSE(shop.IsOpen());
    EXPECT_TRUE(a.state->Is(game::GlobalStateType::MENU));
    // The dot on the shop button.
    shop.dot->SetActive(true);
    CheckScreen("menu, the shop's dot");

    // The settings: the column slides down below its button, and both switches answer a tap.
    game::SubSettingsController* settings = Ui().settings.Get();
    ASSERT_NE(settings, nullptr);
    engine::SceneObject& button = settings->Owner().GetTransform().Parent()->Owner();
    Tap(button);
    Wait(0.5f);
    ASSERT_TRUE(settings->IsOpen());
    CheckScreen("settings open");
    const Rect buttonRect = ScreenRectOf(button);
    float above = buttonRect.y;
    ASSERT_EQ(settings->Children().size(), 2u);
    for (const auto& child : settings->Children()) {
        const Rect r = game::ScreenRect(*child);
        EXPECT_LE(r.y + r.height, above + 0.5f) << child->Owner().Name() << " " << Describe(r) << " is not below "
                                                << Describe(buttonRect) << " and the switch before it";
        above = r.y;
    }
    for (game::BoolVariable* v : {a.soundActive, a.vibrationActive}) {
        const bool before = v->Value();
        Tap(v == a.soundActive ? settings->Children()[0]->Owner() : settings->Children()[1]->Owner());
        EXPECT_NE(v->Value(), before) << v->Name() << " did not switch";
        Tap(v == a.soundActive ? settings->Children()[0]->Owner() : settings->Children()[1]->Owner());
        EXPECT_EQ(v->Value(), before);
    }
    EXPECT_TRUE(a.state->Is(game::GlobalStateType::MENU)) << "a tap on the settings does not start the race";
    Tap(button);
    Wait(0.5f);
    EXPECT_FALSE(settings->IsOpen());

    // The race, a moment after the start, with the first level's hint kept up (the autopilot
    // steers at once, which would take it down).
    game::UIHintsController* hints = Ui().hints.Get();
    ASSERT_NE(hints, nullptr);
    hints->steerDrag = 1e9f;
    for (int i = 0; i < 600 && !a.state->Is(game::GlobalStateType::IN_GAME); ++i) runner_->Frame();
    ASSERT_TRUE(a.state->Is(game::GlobalStateType::IN_GAME));
    for (int i = 0; i < 90; ++i) runner_->Frame();
    CheckScreen("race");
    CheckPlayerLabel("race");
    // The flight's hint in the same place.
    const std::string steer = Ui().hintLabel->text;
    Ui().hintLabel->text = Words().Text("hint.fly");
    CheckScreen("race, the flight's hint");
    Ui().hintLabel->text = steer;
    EXPECT_FALSE(Ui().rankLabel->text.empty()) << "the player's place shows during the race";
    EXPECT_TRUE(hints->Shown()) << "a hint shows on the first level";
    hints->steerDrag = 0.03f;

    // The pause: the settings button during a race (the autopilot's finger is down, so the
    // button is pressed in code); the column, Resume and Leave race.
    Ui().pause->OpenOrCloseSettings();
    Wait(0.5f);
    ASSERT_TRUE(Ui().pause->IsPaused());
    ASSERT_TRUE(Ui().pausePanel->ActiveInHierarchy());
    CheckScreen("pause");  // the panel covers the racer, and its label makes way
    Ui().resumeButton->onClick.Invoke();
    EXPECT_FALSE(Ui().pause->IsPaused());
    EXPECT_TRUE(a.state->Is(game::GlobalStateType::IN_GAME));
    Wait(0.5f);
    for (float progress : {0.0f, 0.5f, 1.0f}) CheckProgressBar(progress);

    // The finish, played out by the autopilot: the place, the level just raced in the header.
    const int level = a.currentLevel->Value();
    for (int i = 0; i < 60 * 240 && a.state->Is(game::GlobalStateType::IN_GAME); ++i) runner_->Frame();
    ASSERT_TRUE(a.state->Is(game::GlobalStateType::FINISH));
    for (int i = 0; i < 20; ++i) runner_->Frame();
    CheckScreen("finish");
    EXPECT_EQ(Ui().levelLabel->text, Words().Format("header.level", {{"level", std::to_string(level + 1)}}))
        << "the header shows the level just raced";
    EXPECT_FALSE(Ui().placeLabel->text.empty());
    // The other result, and the longest place, in the same places.
    for (const char* result : {"finish.victory", "finish.defeat"}) {
        Ui().resultLabel->text = Words().Text(result);
        Ui().placeLabel->text = content::RaceUi::PlaceText(Words(), content::RaceUi::kMostPlacesNamed - 1,
                                                           content::RaceUi::kMostPlacesNamed);
        CheckScreen(std::string("finish: ") + result);
    }
    // A claim that gives a look says so where the claim button was.
    Ui().claimButton->Owner().SetActive(false);
    Ui().ShowNewLook(true);
    CheckScreen("finish: a new look");
}

INSTANTIATE_TEST_SUITE_P(Screens, RaceLayoutTest, ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(Languages())),
                         [](const ::testing::TestParamInfo<std::tuple<ScreenCase, std::string>>& info) {
                             const ScreenCase& s = std::get<0>(info.param);
                             std::string language = std::get<1>(info.param);
                             std::replace(language.begin(), language.end(), '-', '_');
                             return std::to_string(s.width) + "x" + std::to_string(s.height) + "_" + language;
                         });

}  // namespace
