// The shop of looks in the built race scene, as a player's finger uses it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Language.h"
#include "content/RaceRunner.h"
#include "content/scenes/LookWearer.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "content/scenes/ShopScreen.h"
#include "engine/core/QuitRequest.h"
#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/services/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"
#include "game/playerdata/Base64Encoder.h"
#include "game/playerdata/OwnedLooks.h"
#include "game/shop/LookShop.h"
#include "game/ui/RacerNameLabels.h"
#include "game/ui/SubSettingsController.h"
#include "testing/TempDataFolder.h"
#include "RaceSetup.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

std::string Decoded(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return game::Base64Encoder::Decode(text.str());
}

class ShopSceneTest : public ::testing::Test {
protected:
    testing_support::TempDataFolder data_{"shop", 5};
    engine::LogCapture logs;
    engine::World world;
    std::unique_ptr<content::RaceRunner> runner;

    void Start() {
        runner = std::make_unique<content::RaceRunner>(world, content::RaceContent::Load(content::ContentDirectory()));
        Wait(0.5f);
        ASSERT_TRUE(A().state->Is(game::GlobalStateType::MENU));
    }
    content::RaceAssets& A() { return content::RaceScene::Assets(world); }
    const content::RaceSceneRefs& Refs() { return content::RaceScene::Refs(world); }
    content::ShopScreen& Shop() { return *Refs().shop; }
    game::LookShop& Looks() { return *Refs().lookShop; }
    const content::Language& Words() { return *Refs().ui.words; }

    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += kDt) world.Tick(kDt);
    }
    engine::Vec2 Middle(const engine::SceneObject& o) {
        const engine::Rect r = game::ScreenRect(*o.GetComponent<engine::RectTransform>());
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // A finger down and up again at `at`, through the event system as a player's.
    void TapAt(engine::Vec2 at) {
        auto& input = world.System<engine::InputSystem>();
        input.InjectTouchDown(7, at);
        world.Tick(kDt);
        input.InjectTouchUp(7, at);
        world.Tick(kDt);
    }
    void Tap(const engine::SceneObject& o) { TapAt(Middle(o)); }
    // A finger drawn sideways by `dx` pixels across the middle of the screen, then the row settles.
    void Drag(float dx) {
        auto& input = world.System<engine::InputSystem>();
        const engine::Vec2 from(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.45f);
        input.InjectTouchDown(3, from);
        world.Tick(kDt);
        for (int step = 1; step <= 4; ++step) {
            input.InjectTouchMove(3, from + engine::Vec2(dx * static_cast<float>(step) / 4, 0));
            world.Tick(kDt);
        }
        input.InjectTouchUp(3, from + engine::Vec2(dx, 0));
        world.Tick(kDt);
        Wait(0.5f);
    }
    void Escape() {
        engine::Input::InjectKey(engine::KeyCode::ESCAPE, true);
        world.Tick(kDt);
        engine::Input::InjectKey(engine::KeyCode::ESCAPE, false);
        world.Tick(kDt);
    }
    engine::SceneObject& ShopButton() { return *Shop().shopButton; }
    engine::SceneObject& Gear() { return Refs().ui.settings->GetTransform().Parent()->Owner(); }
    std::string Action() { return Shop().actionLabel->text; }
    void Open() {
        Tap(ShopButton());
        ASSERT_TRUE(Shop().IsOpen());
    }
    // Drags on until the page in focus is `look`.
    void PageTo(std::size_t look) {
        for (int i = 0; i < 40 && Shop().Focus() != static_cast<int>(look); ++i)
            Drag(Shop().Focus() < static_cast<int>(look) ? -200.0f : 200.0f);
        ASSERT_EQ(Shop().Focus(), static_cast<int>(look));
    }
};

// The shop opens from the menu's button, and nothing done in it starts a race: taps beside
// its buttons, finger drags, a tap where the settings button is; Escape and the close button
// leave it, and the shop is only ever opened from the menu.
TEST_F(ShopSceneTest, TheShopOpensFromTheMenuAndNothingInItStartsARace) {
    Start();
    ASSERT_TRUE(ShopButton().ActiveInHierarchy());
    Open();
    EXPECT_FALSE(Refs().menuPanel->ActiveSelf()) << "the menu's prompt makes way";
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    for (engine::Vec2 at : {engine::Vec2(5, 5), engine::Vec2(w * 0.5f, h * 0.5f), engine::Vec2(w - 5, h - 5), Middle(Gear())})
        TapAt(at);
    Drag(-200);
    Drag(200);
    Wait(1.5f);
    EXPECT_TRUE(A().state->Is(game::GlobalStateType::MENU)) << "something in the shop started a race";
    EXPECT_TRUE(Shop().IsOpen());
    EXPECT_FALSE(Refs().ui.settings->IsOpen()) << "the shop covers the settings button";

    Escape();
    EXPECT_FALSE(Shop().IsOpen()) << "Escape leaves the shop";
    EXPECT_TRUE(Refs().menuPanel->ActiveSelf());
    const auto* quit = world.FindSystem<engine::QuitRequest>();
    EXPECT_FALSE(quit && quit->Requested()) << "the same Escape does not quit the game";

    Open();
    Tap(Shop().closeButton->Owner());
    EXPECT_FALSE(Shop().IsOpen()) << "the close button leaves the shop";
    EXPECT_TRUE(A().state->Is(game::GlobalStateType::MENU));

    // In a race the button is gone with the menu, and the shop does not open.
    for (int i = 0; i < 600 && !A().state->Is(game::GlobalStateType::IN_GAME); ++i) runner->Frame();
    ASSERT_TRUE(A().state->Is(game::GlobalStateType::IN_GAME));
    EXPECT_FALSE(ShopButton().ActiveInHierarchy());
    Shop().Open();
    EXPECT_FALSE(Shop().IsOpen());
}

// A finger drag turns the pages one by one; each page shows its look's name and its price or
// the level that gives it, and the button says what it does or why not.
TEST_F(ShopSceneTest, AFingerDragPagesThroughTheLooks) {
    Start();
    A().nbCoins->SetValue(130);
    Open();
    const std::vector<game::ShopLook>& looks = Looks().looks;
    ASSERT_GE(looks.size(), 12u);
    EXPECT_EQ(Shop().Focus(), 0) << "the shop opens on the look worn";
    EXPECT_EQ(Action(), Words().Text("shop.worn"));
    std::vector<int> seen{Shop().Focus()};
    for (std::size_t i = 1; i < looks.size(); ++i) {
        Drag(-200);
        seen.push_back(Shop().Focus());
    }
    Drag(-200);  // past the last page: it stays
    EXPECT_EQ(Shop().Focus(), static_cast<int>(looks.size()) - 1);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int>(i)) << "one page per drag";

    for (std::size_t look = 0; look < looks.size(); ++look) {
        SCOPED_TRACE(looks[look].id);
        PageTo(look);
        const content::ShopScreen::Page& page = Shop().pages[look];
        EXPECT_EQ(Refs().lookWearer->Worn(), looks[look].id) << "the racer wears the page in focus";
        EXPECT_EQ(page.name->text, Words().Text("look." + looks[look].id));
        EXPECT_TRUE(page.name->Enabled() && page.price->Enabled()) << "the page in focus speaks";
        if (look > 0) {
            EXPECT_FALSE(Shop().pages[look - 1].name->Enabled()) << "the others only peek in";
        }
        const game::ShopLook& l = looks[look];
        if (l.Free()) {
            EXPECT_EQ(page.price->text, Words().Text("shop.owned"));
        } else if (l.unlockLevel > 0) {
            const std::string unlocks = Words().Format("shop.unlocksAt", {{"level", std::to_string(l.unlockLevel)}});
            EXPECT_EQ(page.price->text, unlocks);
            EXPECT_EQ(Action(), unlocks);
        } else {
            EXPECT_EQ(page.price->text, Words().Format("shop.price", {{"coins", Words().Number(l.price)}}));
            EXPECT_EQ(Action(), l.price <= 130 ? Words().Format("shop.buy", {{"coins", Words().Number(l.price)}})
                                               : Words().Format("shop.needCoins", {{"coins", Words().Number(l.price - 130)}}));
        }
    }
    EXPECT_EQ(A().nbCoins->Value(), 130) << "looking costs nothing";
    Escape();
    EXPECT_EQ(Refs().lookWearer->Worn(), looks[0].id) << "out of the shop the racer wears its own look again";
}

// A purchase with the button: the look is owned and worn, the total is the new one at once
// and on disk, and the header counts down to it; the save file stays its four values.
TEST_F(ShopSceneTest, BuyingCountsTheCoinsDownAndKeepsTheSaveFileAsItIs) {
    Start();
    A().nbCoins->SetValue(1000);
    A().save->Raise();
    Open();
    const std::size_t look = Looks().CheapestAffordable();
    ASSERT_NE(look, game::LookShop::kNone);
    const int price = Looks().looks[look].price;
    PageTo(look);
    Tap(Shop().actionButton->Owner());
    EXPECT_EQ(A().nbCoins->Value(), 1000 - price);
    EXPECT_EQ(Looks().Worn(), look);
    EXPECT_EQ(Action(), Words().Text("shop.worn"));

    engine::Text& coins = *Refs().ui.canvas->GetTransform().Find("CoinsBacking/CoinsLabel")->Owner().GetComponent<engine::Text>();
    std::vector<int> shown;
    for (float t = 0; t < 1.5f; t += kDt) {
        shown.push_back(std::stoi(coins.text));
        world.Tick(kDt);
    }
    shown.push_back(std::stoi(coins.text));
    EXPECT_GT(shown.front(), 1000 - price) << "the count starts near the old total";
    EXPECT_EQ(shown.back(), 1000 - price);
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend())) << "it only counts down";
    EXPECT_GT(std::set<int>(shown.begin(), shown.end()).size(), 5u) << "it counts, it does not jump";

    const nlohmann::ordered_json save = nlohmann::ordered_json::parse(Decoded(data_.Path() / "data"));
    std::vector<std::string> keys;
    for (auto it = save.begin(); it != save.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"currentLevel", "nbCoins", "soundActive", "vibrationActive"}));
    EXPECT_EQ(save["nbCoins"], 1000 - price);
    const game::OwnedLooks owned = game::OwnedLooks::FromJson(Decoded(data_.Path() / "looks"));
    EXPECT_EQ(owned.owned, (std::vector<std::string>{Looks().looks[look].id}));
    EXPECT_EQ(owned.worn, Looks().looks[look].id);

    // Not enough for the dearest look: the button says how many are missing and buys nothing.
    std::size_t dearest = 0;
    for (std::size_t i = 0; i < Looks().looks.size(); ++i)
        if (Looks().looks[i].price > Looks().looks[dearest].price) dearest = i;
    A().nbCoins->SetValue(Looks().looks[dearest].price - 1);
    PageTo(dearest);
    EXPECT_EQ(Action(), Words().Text("shop.needOneCoin"));
    Tap(Shop().actionButton->Owner());
    EXPECT_EQ(A().nbCoins->Value(), Looks().looks[dearest].price - 1);
    EXPECT_FALSE(Looks().Owns(dearest));

    // The next race, and the next start of the game, in the look bought.
    const std::string bought = Looks().looks[look].id;
    Tap(Shop().closeButton->Owner());
    EXPECT_EQ(Refs().lookWearer->Worn(), bought);
    for (int i = 0; i < 600 && !A().state->Is(game::GlobalStateType::IN_GAME); ++i) runner->Frame();
    ASSERT_TRUE(A().state->Is(game::GlobalStateType::IN_GAME));
    EXPECT_EQ(Refs().lookWearer->Worn(), bought);
    runner.reset();
    engine::World again;
    content::RaceRunner restarted(again, content::RaceContent::Load(content::ContentDirectory()));
    EXPECT_EQ(content::RaceScene::Refs(again).lookWearer->Worn(), bought);
}

// The disk refuses the looks file (a full disk): the purchase does not happen, the button says
// so, and the coins stay, in memory and in the save.
TEST_F(ShopSceneTest, APurchaseThatCannotBeSavedSaysSoAndCostsNothing) {
    struct RefusingLooks final : engine::IStorage {
        engine::IStorage& disk = engine::Storage::Default();
        std::string PersistentDataPath() const override { return disk.PersistentDataPath(); }
        std::string ReadAllText(const std::string& p) const override { return disk.ReadAllText(p); }
        std::string ReadAllTextAtMost(const std::string& p, std::uint64_t limit) const override {
            return disk.ReadAllTextAtMost(p, limit);
        }
        void WriteAllText(const std::string& p, std::string_view t) override { disk.WriteAllText(p, t); }
        void WriteAllTextAtomic(const std::string& p, std::string_view t) override {
            if (std::filesystem::path(p).filename() == "looks") throw engine::Error("Could not write " + p + ": No space left on device");
            disk.WriteAllTextAtomic(p, t);
        }
        bool Exists(const std::string& p) const override { return disk.Exists(p); }
        bool Occupied(const std::string& p) const override { return disk.Occupied(p); }
        void Delete(const std::string& p) override { disk.Delete(p); }
        void CreateDirectory(const std::string& p) override { disk.CreateDirectory(p); }
    } storage;
    engine::Storage::SetCurrent(&storage);
    Start();
    A().nbCoins->SetValue(500);
    A().save->Raise();
    Open();
    const std::size_t look = Looks().CheapestAffordable();
    PageTo(look);
    Tap(Shop().actionButton->Owner());
    EXPECT_EQ(Action(), Words().Text("shop.notSaved"));
    EXPECT_FALSE(Looks().Owns(look));
    EXPECT_EQ(A().nbCoins->Value(), 500);
    EXPECT_EQ(nlohmann::json::parse(Decoded(data_.Path() / "data"))["nbCoins"], 500);
    EXPECT_TRUE(logs.Contains("No space left on device"));
    runner.reset();
    engine::Storage::SetCurrent(nullptr);
}

// A claim that reaches a milestone gives its look: "New look!" at the claim, and the shop
// button's dot until the shop is opened.
TEST_F(ShopSceneTest, AMilestoneReachedAtTheClaimGivesALookAndLightsTheDot) {
    std::size_t given = game::LookShop::kNone;
    int firstMilestone = 0;
    {
        const content::RaceContent c = content::RaceContent::Load(content::ContentDirectory());
        for (std::size_t i = 0; i < c.looks.size(); ++i)
            if (c.looks[i].unlockLevel > 0 && (given == game::LookShop::kNone || c.looks[i].unlockLevel < firstMilestone)) {
                given = i;
                firstMilestone = c.looks[i].unlockLevel;
            }
    }
    ASSERT_GT(firstMilestone, 1);
    testing_support::SaveLevel(data_.Path(), firstMilestone - 2);  // a finish from the level before it
    Start();
    EXPECT_FALSE(Looks().Owns(given));
    EXPECT_FALSE(Shop().dot->ActiveSelf());
    bool claimed = false, toldAtTheClaim = false, toldBefore = false;
    runner->SetFrameHook([&](float) {
        const bool told = Refs().ui.newLookLabel->ActiveInHierarchy();
        claimed |= Refs().ui.IsClaiming();
        toldBefore |= told && !claimed;
        toldAtTheClaim |= told && claimed;
    });
    runner->PlayOne();
    runner->SetFrameHook({});
    ASSERT_TRUE(A().state->Is(game::GlobalStateType::MENU));
    EXPECT_TRUE(toldAtTheClaim) << "New look! at the claim";
    EXPECT_FALSE(toldBefore);
    EXPECT_TRUE(Looks().Owns(given));
    EXPECT_TRUE(logs.Contains("Unlocked the look " + Looks().looks[given].id + " at level " + std::to_string(firstMilestone)));
    Wait(0.1f);
    EXPECT_TRUE(Shop().dot->ActiveInHierarchy()) << "the dot shows on the shop button";
    Open();
    EXPECT_FALSE(Looks().HasNewLook());
    Tap(Shop().closeButton->Owner());
    Wait(0.1f);
    EXPECT_FALSE(Shop().dot->ActiveSelf()) << "seen";
}

}  // namespace

namespace {

// The shopper: after each claim the cheapest look the coins buy, worn at once; what it paid
// is what the coins lost, and what it could not afford it leaves.
TEST(ShopperBot, PaysForTheCheapestLookWhatTheCoinsLose) {
    testing_support::TempDataFolder data("shopper", 9);
    engine::World world;
    content::RaceRunner::Settings settings;
    settings.shop = true;
    content::RaceRunner runner(world, content::RaceContent::Load(content::ContentDirectory()), settings);
    content::RaceAssets& a = content::RaceScene::Assets(world);
    game::LookShop& shop = *content::RaceScene::Refs(world).lookShop;
    int bought = 0;
    for (int race = 0; race < 6; ++race) {
        SCOPED_TRACE("race " + std::to_string(race + 1));
        const content::RaceResult r = runner.PlayOne();
        ASSERT_TRUE(r.playerFinished);
        const int claimed = r.coinsBefore + r.coinsPickedUp + r.reward;
        if (!r.bought) {
            EXPECT_EQ(r.coinsAfter, claimed);
            EXPECT_EQ(shop.CheapestAffordable(), game::LookShop::kNone) << "it had the coins for one";
            continue;
        }
        ++bought;
        EXPECT_EQ(r.bought->coinsBefore, claimed);
        EXPECT_EQ(r.coinsAfter, claimed - r.bought->price);
        EXPECT_EQ(r.bought->coinsAfter, r.coinsAfter);
        EXPECT_EQ(a.nbCoins->Value(), r.coinsAfter);
        const std::size_t look = shop.Find(r.bought->look);
        ASSERT_NE(look, game::LookShop::kNone);
        EXPECT_EQ(shop.Worn(), look);
        EXPECT_EQ(content::RaceScene::Refs(world).lookWearer->Worn(), r.bought->look) << "and the racer wears it";
        EXPECT_EQ(shop.looks[look].price, r.bought->price);
        for (std::size_t i = 0; i < shop.looks.size(); ++i)
            if (!shop.looks[i].Free() && shop.looks[i].unlockLevel == 0 && i != look && !shop.Owns(i)) {
                EXPECT_FALSE(shop.looks[i].price < r.bought->price && shop.looks[i].price <= claimed)
                    << shop.looks[i].id << " was cheaper";
            }
        const std::string line = "  bought " + r.bought->look + " for " + std::to_string(r.bought->price) +
                                 " coins: coins " + std::to_string(claimed) + " -> " + std::to_string(r.coinsAfter) + "\n";
        EXPECT_NE(content::Describe(r).find(line), std::string::npos) << content::Describe(r);
        const std::string race = ", coins: " + std::to_string(r.coinsBefore) + " -> " + std::to_string(claimed) + ",";
        EXPECT_NE(content::Describe(r).find(race), std::string::npos) << "the race's line ends at what it paid";
    }
    EXPECT_GE(bought, 1) << "six races pay for the first look";
}

}  // namespace
