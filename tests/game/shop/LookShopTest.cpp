#include "game/shop/LookShop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/MemoryStorage.h"
#include "engine/services/Storage.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/IntVariable.h"
#include "game/playerdata/Base64Encoder.h"
#include "game/playerdata/OwnedLooks.h"
#include "game/playerdata/PlayerData.h"
#include "game/playerdata/PlayerDataController.h"
#include "game/playerdata/PlayerDataCurrentLevel.h"
#include "game/playerdata/PlayerDataNbCoins.h"
#include "game/playerdata/PlayerDataSoundActive.h"
#include "game/playerdata/PlayerDataVibrationActive.h"

using namespace engine;
using namespace game;
using Kind = LookShop::OfferKind;

namespace {

const std::vector<ShopLook> kCatalogue = {
    {"plain", 0, 0},    // the default
    {"cap", 100, 0},
    {"tiger", 250, 0},
    {"crown", 0, 5},    // given at level 5
    {"cape", 0, 10},
};
constexpr std::size_t kPlain = 0, kCap = 1, kTiger = 2, kCrown = 3;

// Memory storage that can fail its writes as a full disk does, or stop writing altogether
// after a number of them, as a game killed at that moment would.
class StoppingStorage final : public IStorage {
public:
    MemoryStorage memory{"/data"};
    bool full = false;
    int writesLeft = -1;      // < 0: no end
    std::vector<std::string> writes;  // paths written, in order

    std::string PersistentDataPath() const override { return memory.PersistentDataPath(); }
    std::string ReadAllText(const std::string& path) const override { return memory.ReadAllText(path); }
    void WriteAllText(const std::string& path, std::string_view text) override { memory.WriteAllText(path, text); }
    void WriteAllTextAtomic(const std::string& path, std::string_view text) override {
        if (full) throw Error("Could not write \"" + path + "\": No space left on device");
        if (writesLeft == 0) return;  // killed: nothing more reaches the disk
        if (writesLeft > 0) --writesLeft;
        writes.push_back(path);
        memory.WriteAllTextAtomic(path, text);
    }
    bool Exists(const std::string& path) const override { return memory.Exists(path); }
    bool Occupied(const std::string& path) const override { return memory.Occupied(path); }
    void Delete(const std::string& path) override { memory.Delete(path); }
    void CreateDirectory(const std::string& path) override { memory.CreateDirectory(path); }
    void MoveAside(const std::string& from, const std::string& to) override { memory.MoveAside(from, to); }

    PlayerData Save() const { return PlayerData::FromJson(Base64Encoder::Decode(memory.ReadAllText("/data/data"))); }
    OwnedLooks Looks() const { return OwnedLooks::FromJson(Base64Encoder::Decode(memory.ReadAllText("/data/looks"))); }
};

// The game's own pair on one object: the save controller with its four bindings, then the
// shop, in a world that can be made again over the same storage (a restart).
struct Game {
    World world;
    IntVariable& level = world.CreateAsset<IntVariable>("CurrentLevel");
    IntVariable& coins = world.CreateAsset<IntVariable>("NbCoins");
    BoolVariable& sound = world.CreateAsset<BoolVariable>("SoundActive");
    BoolVariable& vibration = world.CreateAsset<BoolVariable>("VibrationActive");
    BasicGameEvent& save = world.CreateAsset<BasicGameEvent>("Save");
    LookShop* shop = nullptr;

    Game() {
        world.Build([&] {
            SceneObject& o = world.CreateObject("PlayerData");
            o.AddComponent<PlayerDataCurrentLevel>([&](PlayerDataCurrentLevel& b) { b.variable = &level; });
            o.AddComponent<PlayerDataNbCoins>([&](PlayerDataNbCoins& b) { b.variable = &coins; });
            o.AddComponent<PlayerDataSoundActive>([&](PlayerDataSoundActive& b) { b.variable = &sound; });
            o.AddComponent<PlayerDataVibrationActive>([&](PlayerDataVibrationActive& b) { b.variable = &vibration; });
            o.AddComponent<PlayerDataController>([&](PlayerDataController& c) {
                c.loadOnAwake = true;
                c.saveOn = {&save};
            });
            shop = &o.AddComponent<LookShop>([&](LookShop& s) {
                s.looks = kCatalogue;
                s.nbCoins = &coins;
                s.currentLevel = &level;
                s.saveCoins = &save;
                s.saveOn = {&save};
            });
        });
    }
    // Coins and level as if played to them, saved.
    void Reach(int levelIndex, int coinTotal) {
        level.SetValue(levelIndex);
        coins.SetValue(coinTotal);
        save.Raise();
    }
};

struct LookShopTest : ::testing::Test {
    LogCapture logs;
    StoppingStorage storage;
    std::unique_ptr<Game> game;

    LookShopTest() {
        Log::SetConsoleEnabled(false);
        Storage::SetCurrent(&storage);
        game = std::make_unique<Game>();
    }
    ~LookShopTest() override {
        game.reset();
        Storage::SetCurrent(nullptr);
    }
    LookShop& Shop() { return *game->shop; }
    void Restart() {
        game.reset();
        game = std::make_unique<Game>();
    }
};

TEST_F(LookShopTest, ANewPlayerOwnsAndWearsTheDefaultLookOnly) {
    EXPECT_EQ(Shop().Worn(), kPlain);
    EXPECT_EQ(Shop().OfferFor(kPlain).kind, Kind::WORN);
    EXPECT_FALSE(Shop().HasNewLook());
    EXPECT_EQ(Shop().CheapestAffordable(), LookShop::kNone);
    EXPECT_FALSE(storage.memory.Exists("/data/looks")) << "nothing to keep yet";
}

// What the button offers and what a press on it does, for each kind of look.
TEST_F(LookShopTest, BuyingTakesThePriceOnlyWhenTheLookIsForSaleAndAffordable) {
    struct Case {
        const char* what;
        int coins;
        int level;      // counted from 0
        bool ownsCap;   // bought before
        std::size_t look;
        Kind offered;
        int amount;
        bool bought;
        int coinsAfter;
    };
    const Case cases[] = {
        {"enough coins", 130, 0, false, kCap, Kind::BUY, 100, true, 30},
        {"exactly the price", 100, 0, false, kCap, Kind::BUY, 100, true, 0},
        {"not enough", 130, 0, false, kTiger, Kind::NEED_COINS, 120, false, 130},
        {"already owned, worn", 500, 0, true, kCap, Kind::WORN, 0, false, 500},
        {"already owned, not worn", 500, 0, true, kPlain, Kind::WEAR, 0, false, 500},
        {"locked", 5000, 3, false, kCrown, Kind::LOCKED, 5, false, 5000},
        {"beyond the catalogue", 5000, 0, false, kCatalogue.size(), Kind::LOCKED, 0, false, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storage.memory = MemoryStorage{"/data"};
        Restart();
        if (c.ownsCap) {
            game->Reach(0, 100);
            ASSERT_TRUE(Shop().Buy(kCap).done);
        }
        game->Reach(c.level, c.coins);
        const LookShop::Offer offer = Shop().OfferFor(c.look);
        EXPECT_EQ(offer.kind, c.offered);
        EXPECT_EQ(offer.amount, c.amount);
        const LookShop::Purchase p = Shop().Buy(c.look);
        EXPECT_EQ(p.done, c.bought) << p.refusal;
        EXPECT_EQ(game->coins.Value(), c.coinsAfter);
        EXPECT_EQ(storage.Save().nbCoins, c.coinsAfter) << "the save holds the coin total";
        if (!c.bought) continue;
        EXPECT_EQ(p.price, c.amount);
        EXPECT_EQ(p.coinsBefore, c.coins);
        EXPECT_EQ(p.coinsAfter, c.coinsAfter);
        EXPECT_EQ(Shop().Worn(), c.look) << "a look bought is worn";
        EXPECT_EQ(Shop().OfferFor(c.look).kind, Kind::WORN);
        EXPECT_EQ(Shop().Buy(c.look).done, false) << "never bought twice";
        EXPECT_EQ(game->coins.Value(), c.coinsAfter);
        Restart();
        EXPECT_EQ(Shop().Worn(), c.look) << "kept across a restart";
        EXPECT_EQ(game->coins.Value(), c.coinsAfter);
    }
}

TEST_F(LookShopTest, APurchaseWritesTheLookBeforeTheCoins) {
    game->Reach(0, 300);
    storage.writes.clear();
    ASSERT_TRUE(Shop().Buy(kTiger).done);
    ASSERT_GE(storage.writes.size(), 2u);
    EXPECT_EQ(storage.writes[0], "/data/looks");
    EXPECT_EQ(storage.writes[1], "/data/data");
}

// The game killed between the purchase's two writes: the look is owned and the coins are
// still all there, never the other way round.
TEST_F(LookShopTest, AKillBetweenThePurchasesTwoWritesNeverTakesCoinsForNothing) {
    game->Reach(0, 300);
    storage.writesLeft = 1;
    ASSERT_TRUE(Shop().Buy(kTiger).done);
    storage.writesLeft = -1;
    Restart();
    EXPECT_TRUE(Shop().Owns(kTiger));
    EXPECT_EQ(Shop().Worn(), kTiger);
    EXPECT_EQ(game->coins.Value(), 300);
    EXPECT_EQ(storage.Save().nbCoins, 300);
}

TEST_F(LookShopTest, APurchaseThatCannotBeWrittenDoesNotHappen) {
    game->Reach(0, 300);
    storage.full = true;
    const LookShop::Purchase p = Shop().Buy(kCap);
    EXPECT_FALSE(p.done);
    EXPECT_NE(p.refusal.find("No space left on device"), std::string::npos) << p.refusal;
    EXPECT_EQ(game->coins.Value(), 300);
    EXPECT_FALSE(Shop().Owns(kCap));
    EXPECT_EQ(Shop().OfferFor(kCap).kind, Kind::BUY) << "it can be tried again";
    storage.full = false;
    EXPECT_TRUE(Shop().Buy(kCap).done);
}

TEST_F(LookShopTest, WearingAnOwnedLookIsKeptAndAFailedWriteIsTriedAtTheNextSave) {
    game->Reach(0, 400);
    ASSERT_TRUE(Shop().Buy(kCap).done);
    EXPECT_FALSE(Shop().Wear(kTiger)) << "not owned";
    EXPECT_EQ(Shop().Worn(), kCap);

    storage.full = true;
    EXPECT_TRUE(Shop().Wear(kPlain));
    EXPECT_EQ(Shop().Worn(), kPlain) << "kept in memory";
    EXPECT_EQ(storage.Looks().worn, "cap");
    EXPECT_TRUE(logs.Contains("No space left on device"));
    storage.full = false;
    game->save.Raise();
    EXPECT_EQ(storage.Looks().worn, "plain");
    Restart();
    EXPECT_EQ(Shop().Worn(), kPlain);
    EXPECT_EQ(game->coins.Value(), 300);
}

// A milestone gives its look once, raises the dot until the shop is seen, and a player who
// was past it before (an older save, a damaged looks file) gets it at the next start.
TEST_F(LookShopTest, ReachingAMilestoneGivesItsLookAndTheDotUntilTheShopIsSeen) {
    std::vector<std::pair<std::size_t, int>> told;
    Shop().onUnlocked.Add(this, [&](std::size_t i, int level) { told.emplace_back(i, level); });
    game->Reach(3, 0);  // level 4
    EXPECT_TRUE(Shop().UnlockReached().empty());
    EXPECT_FALSE(Shop().HasNewLook());
    game->Reach(4, 0);  // level 5
    EXPECT_EQ(Shop().UnlockReached(), (std::vector<std::size_t>{kCrown}));
    EXPECT_EQ(told, (std::vector<std::pair<std::size_t, int>>{{kCrown, 5}}));
    EXPECT_TRUE(Shop().HasNewLook());
    EXPECT_EQ(Shop().OfferFor(kCrown).kind, Kind::WEAR);
    EXPECT_EQ(game->coins.Value(), 0) << "given, not sold";
    EXPECT_TRUE(Shop().UnlockReached().empty()) << "once";
    Shop().onUnlocked.Remove(this);

    Restart();
    EXPECT_TRUE(Shop().HasNewLook()) << "the dot stays until the shop is opened";
    Shop().SeenNewLooks();
    EXPECT_FALSE(Shop().HasNewLook());
    Restart();
    EXPECT_FALSE(Shop().HasNewLook());
    EXPECT_TRUE(Shop().Owns(kCrown));

    // Far past both milestones with no looks file: both given at the start.
    storage.memory.Delete("/data/looks");
    game->Reach(40, 0);
    Restart();
    EXPECT_TRUE(Shop().Owns(kCrown));
    EXPECT_TRUE(Shop().Owns(kCrown + 1));
    EXPECT_TRUE(Shop().HasNewLook());
}

// Looks the content no longer has are skipped with a line in the log, and stay in the file
// for a version that has them again; the coins are never touched.
TEST_F(LookShopTest, UnknownLooksInTheFileAreSkippedAndKept) {
    game->Reach(0, 77);
    storage.memory.WriteAllTextAtomic(
        "/data/looks", Base64Encoder::Encode(R"({"owned":["gone","cap"],"worn":"gone","newLook":false})"));
    Restart();
    EXPECT_TRUE(logs.Contains("names a look the game does not have: gone"));
    EXPECT_TRUE(logs.Contains("wears gone"));
    EXPECT_TRUE(Shop().Owns(kCap));
    EXPECT_EQ(Shop().Worn(), kPlain);
    EXPECT_EQ(game->coins.Value(), 77);
    ASSERT_TRUE(Shop().Wear(kCap));
    EXPECT_EQ(storage.Looks().owned, (std::vector<std::string>{"gone", "cap"}));

    // A damaged file: nothing owned, the coins as saved.
    storage.memory.WriteAllTextAtomic("/data/looks", "%%%");
    Restart();
    EXPECT_FALSE(Shop().Owns(kCap));
    EXPECT_EQ(Shop().Worn(), kPlain);
    EXPECT_EQ(game->coins.Value(), 77);
}

TEST_F(LookShopTest, TheCheapestAffordableLookIsTheBotsPick) {
    game->Reach(20, 99);
    EXPECT_EQ(Shop().CheapestAffordable(), LookShop::kNone) << "the given looks are not for sale";
    game->Reach(20, 260);
    EXPECT_EQ(Shop().CheapestAffordable(), kCap);
    ASSERT_TRUE(Shop().Buy(kCap).done);
    EXPECT_EQ(Shop().CheapestAffordable(), LookShop::kNone) << "160 coins buy neither";
}

}  // namespace
