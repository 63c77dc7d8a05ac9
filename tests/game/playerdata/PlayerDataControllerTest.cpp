#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/World.h"
#include "engine/services/FilePublisherAnalytics.h"
#include "engine/services/MemoryStorage.h"
#include "engine/services/Storage.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/BasicGameEventListener.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/IntVariable.h"
#include "game/playerdata/Base64Encoder.h"
#include "game/playerdata/PlayerData.h"
#include "game/playerdata/PlayerDataController.h"
#include "game/playerdata/PlayerDataCurrentLevel.h"
#include "game/playerdata/PlayerDataNbCoins.h"
#include "game/playerdata/PlayerDataSoundActive.h"
#include "game/playerdata/PlayerDataVibrationActive.h"

using namespace engine;
using namespace game;

namespace {

// The fake storage's folder "/data" joined with the file name "data", which is what the controller
// is expected to work out for itself.
const std::string kPath = "/data/data";
const std::string kDefaultJson = R"({"currentLevel":0,"nbCoins":0,"soundActive":true,"vibrationActive":true})";
// The Base64 form of kDefaultJson, written out rather than computed, so a change in the encoder or
// in the JSON layout shows up as a failure.
const std::string kDefaultFile =
    "eyJjdXJyZW50TGV2ZWwiOjAsIm5iQ29pbnMiOjAsInNvdW5kQWN0aXZlIjp0cnVlLCJ2aWJyYXRpb25BY3RpdmUiOnRydWV9";

// The arguments follow the field order of the JSON text. The last two are both bool, so swapping
// them compiles and silently expects the wrong record.
PlayerData Record(int level, int coins, bool sound, bool vibration) {
    PlayerData r;
    r.currentLevel = level;
    r.nbCoins = coins;
    r.soundActive = sound;
    r.vibrationActive = vibration;
    return r;
}

// The exact file text expected for a record while JSON_ONLY is off.
std::string Encoded(const PlayerData& r) { return Base64Encoder::Encode(r.ToString()); }

// Memory storage that counts plain and atomic writes and can be made to fail.
class FakeStorage final : public IStorage {
public:
    MemoryStorage memory{"/data"};
    // Plain writes are counted so that tests can assert there were none: the save file is expected
    // to go through the atomic call.
    int plainWrites = 0;
    int atomicWrites = 0;
    bool failWrites = false;
    bool failReads = false;
    std::vector<std::string> written;  // every text written atomically, in order

    std::string PersistentDataPath() const override { return memory.PersistentDataPath(); }
    // The failure stands for a file that exists but cannot be read, which the controller must
    // treat differently from a damaged one.
    std::string ReadAllText(const std::string& path) const override {
        if (failReads) throw Error("Could not read \"" + path + "\": Input/output error");
        return memory.ReadAllText(path);
    }
    void WriteAllText(const std::string& path, std::string_view text) override {
        ++plainWrites;
        memory.WriteAllText(path, text);
    }
    void WriteAllTextAtomic(const std::string& path, std::string_view text) override {
        // Throws before the counter, the list and the memory are touched, so a failed write leaves
        // the old file in place and atomicWrites counts successful writes only.
        if (failWrites) throw Error("Could not write \"" + path + "\": No space left on device");
        ++atomicWrites;
        written.emplace_back(text);
        memory.WriteAllTextAtomic(path, text);
    }
    bool Exists(const std::string& path) const override { return memory.Exists(path); }
    void Delete(const std::string& path) override { memory.Delete(path); }
    void CreateDirectory(const std::string& path) override { memory.CreateDirectory(path); }

    // HasFile and File ask the memory directly, so they keep working for the checks while
    // failReads is set.
    bool HasFile() const { return memory.Exists(kPath); }
    std::string File() const { return memory.ReadAllText(kPath); }
    // Puts a file in place behind the controller's back: it bypasses both counters and the written
    // list, so a test's counts start at zero after it.
    void SetFile(const std::string& text) {
        memory.CreateDirectory("/data");
        memory.WriteAllText(kPath, text);
    }
};

struct PlayerDataControllerTest : ::testing::Test {
    World world;
    LogCapture logs;
    FakeStorage storage;
    // Initial values away from the defaults, so that every load visibly assigns.
    IntVariable& level = world.CreateAsset<IntVariable>("CurrentLevel", [](IntVariable& v) { v.initialValue = 11; });
    IntVariable& coins = world.CreateAsset<IntVariable>("NbCoins", [](IntVariable& v) { v.initialValue = 22; });
    BoolVariable& sound = world.CreateAsset<BoolVariable>("SoundActive", [](BoolVariable& v) { v.initialValue = false; });
    BoolVariable& vibration = world.CreateAsset<BoolVariable>("VibrationActive", [](BoolVariable& v) { v.initialValue = false; });
    BasicGameEvent& saveEvent = world.CreateAsset<BasicGameEvent>("SaveEvent");
    BasicGameEvent& loadEvent = world.CreateAsset<BasicGameEvent>("LoadEvent");
    BasicGameEvent& resetEvent = world.CreateAsset<BasicGameEvent>("ResetEvent");
    int loads = 0;

    PlayerDataControllerTest() {
        Log::SetConsoleEnabled(false);
        Storage::SetCurrent(&storage);
    }
    // The destructor body runs before the members are destroyed, and storage is destroyed before
    // world. Clearing the pointer here keeps anything that runs during the world's teardown from
    // reaching a dead storage.
    ~PlayerDataControllerTest() override { Storage::SetCurrent(nullptr); }

    // The controller on "Save" with its four bindings, all in place before it wakes as in a
    // loaded scene. onLoad counts into `loads`.
    PlayerDataController& Make(const std::function<void(PlayerDataController&)>& init = {}, bool coinsBound = true) {
        PlayerDataController* controller = nullptr;
        world.Build([&] {
            SceneObject& o = world.CreateObject("Save");
            // The order of these four calls matters: the controller lists its bindings in this
            // order and a load assigns in it.
            o.AddComponent<PlayerDataCurrentLevel>([&](PlayerDataCurrentLevel& b) { b.variable = &level; });
            o.AddComponent<PlayerDataNbCoins>([&](PlayerDataNbCoins& b) { b.variable = coinsBound ? &coins : nullptr; });
            o.AddComponent<PlayerDataSoundActive>([&](PlayerDataSoundActive& b) { b.variable = &sound; });
            o.AddComponent<PlayerDataVibrationActive>([&](PlayerDataVibrationActive& b) { b.variable = &vibration; });
            controller = &o.AddComponent<PlayerDataController>([&](PlayerDataController& c) {
                c.onLoad.AddCallback([this] { ++loads; });
                // Runs while the controller is still being set up, so flags and trigger lists set
                // by init are already there when it wakes. Setting loadOnAwake on the returned
                // reference would be too late.
                if (init) init(c);
            });
        });
        return *controller;
    }

    PlayerData Values() const { return Record(level.Value(), coins.Value(), sound.Value(), vibration.Value()); }
    // Goes through the setters, so change callbacks run after each single assignment. With watched
    // variables this would save several times, with the new record still incomplete in between.
    void SetValues(const PlayerData& r) {
        level.SetValue(r.currentLevel);
        coins.SetValue(r.nbCoins);
        sound.SetValue(r.soundActive);
        vibration.SetValue(r.vibrationActive);
    }
};

// Making the controller neither loads nor writes by itself. Load finds no file, saves the
// defaults, reads them back and rewrites them, which gives two atomic writes. The 72 bytes of JSON
// make 24 groups of three, so the file has 24 * 4 = 96 characters and no padding.
TEST_F(PlayerDataControllerTest, FirstStartWritesTheDefaultFileAndLoadsIt) {
    PlayerDataController& c = Make();
    EXPECT_EQ(c.dataPath, kPath);
    EXPECT_FALSE(storage.HasFile());

    c.Load();

    EXPECT_EQ(storage.File(), kDefaultFile);
    EXPECT_EQ(storage.File().size(), 96u);
    EXPECT_EQ(Base64Encoder::Decode(storage.File()), kDefaultJson);
    EXPECT_EQ(Values(), Record(0, 0, true, true));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(storage.atomicWrites, 2);  // the first save, then the rewrite
    EXPECT_EQ(storage.plainWrites, 0);
}

// A file the game cannot use is never lost: it is moved aside whole to data.damaged, the
// log says so and where, and what can be read of it is kept.
struct Damaged {
    const char* name;
    std::string content;
    PlayerData loaded;  // the values played, and the record the file then holds
};

class PlayerDataControllerDamagedFile : public PlayerDataControllerTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(PlayerDataControllerDamagedFile, IsKeptAsideAndItsValidKeysAreKept) {
    const Damaged& d = GetParam();
    storage.SetFile(d.content);
    PlayerDataController& c = Make();

    c.Load();

    EXPECT_EQ(Values(), d.loaded);
    EXPECT_EQ(storage.File(), Encoded(d.loaded));
    ASSERT_TRUE(storage.memory.Exists("/data/data.damaged"));
    EXPECT_EQ(storage.memory.ReadAllText("/data/data.damaged"), d.content);
    EXPECT_EQ(loads, 1);
    ASSERT_EQ(logs.Texts("error").size(), 1u);
    EXPECT_NE(logs.Texts("error")[0].find("The save file /data/data is damaged ("), std::string::npos)
        << logs.Texts("error")[0];
    EXPECT_NE(logs.Texts("error")[0].find("it is kept as /data/data.damaged"), std::string::npos)
        << logs.Texts("error")[0];
}

const PlayerData kFirstStart = Record(0, 0, true, true);

INSTANTIATE_TEST_SUITE_P(
    Contents, PlayerDataControllerDamagedFile,
    ::testing::Values(
        // Not a record at all: the first-start values.
        Damaged{"NotBase64", "this is not Base64!", kFirstStart}, Damaged{"Empty", "", kFirstStart},
        Damaged{"OnlyWhiteSpace", " \r\n", kFirstStart},
        Damaged{"TornWrite", kDefaultFile.substr(0, 50), kFirstStart},
        Damaged{"TruncatedBase64", Encoded(Record(4, 77, true, true)).substr(0, 61), kFirstStart},
        Damaged{"PlainJson", Record(4, 77, true, true).ToString(), kFirstStart},
        Damaged{"BadJson", Base64Encoder::Encode(R"({"currentLevel":)"), kFirstStart},
        Damaged{"LevelNaN", Base64Encoder::Encode(R"({"currentLevel":NaN,"nbCoins":500})"), kFirstStart},
        Damaged{"NotAnObject", Base64Encoder::Encode("[1,2,3]"), kFirstStart},
        Damaged{"InvalidUtf8", Base64Encoder::Encode("{\"currentLevel\":\xFF}"), kFirstStart},
        Damaged{"LargerThanAnySave", std::string(PlayerDataController::kLargestFile + 1, 'A'), kFirstStart},
        // A JSON object: a wrong value costs only itself, which takes its first-start value.
        Damaged{"WrongSwitch",
                Base64Encoder::Encode(R"({"currentLevel":7,"nbCoins":500,"soundActive":"yes","vibrationActive":false})"),
                Record(7, 500, true, false)},
        Damaged{"LevelAString", Base64Encoder::Encode(R"({"currentLevel":"7","nbCoins":500,"soundActive":false})"),
                Record(0, 500, false, false)},
        Damaged{"LevelWithAFraction", Base64Encoder::Encode(R"({"currentLevel":3.5,"nbCoins":12})"),
                Record(0, 12, false, false)},
        Damaged{"EverythingWrong",
                Base64Encoder::Encode(R"({"currentLevel":null,"nbCoins":[1],"soundActive":1,"vibrationActive":{}})"),
                kFirstStart}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers the game never writes but that still say what they mean: read as the nearest
// value the game handles, with no copy kept and nothing logged.
TEST_F(PlayerDataControllerTest, OutlandishNumbersReadAsTheNearestOneTheGameHandles) {
    struct Case {
        std::string json;
        PlayerData loaded;
    };
    const int kMax = 2147483647;
    for (const Case& k : {Case{R"({"currentLevel":3.0,"nbCoins":1e3})", Record(3, 1000, false, false)},
                          Case{R"({"currentLevel":9223372036854775808})", Record(kMax, 0, false, false)},
                          Case{R"({"currentLevel":1e300,"nbCoins":4294967296})", Record(kMax, kMax, false, false)},
                          Case{R"({"currentLevel":-4,"nbCoins":-2147483596})", Record(0, 0, false, false)},
                          Case{R"({"nbCoins":-99999999999999999999})", Record(0, 0, false, false)}}) {
        storage = FakeStorage();
        storage.SetFile(Base64Encoder::Encode(k.json));
        PlayerDataController& c = Make();
        logs.Clear();
        c.Load();
        EXPECT_EQ(Values(), k.loaded) << k.json;
        EXPECT_EQ(storage.File(), Encoded(k.loaded)) << k.json;
        EXPECT_FALSE(storage.memory.Exists("/data/data.damaged")) << k.json;
        EXPECT_TRUE(logs.Texts("error").empty()) << k.json;
        world.DestroyImmediate(c.Owner());
    }
}

// Each damaged file replaces the copy of the one before: the newest is the one kept.
TEST_F(PlayerDataControllerTest, TheNewestDamagedFileIsTheCopyKept) {
    storage.SetFile("first damage");
    PlayerDataController& c = Make();
    c.Load();
    storage.SetFile("second damage");
    c.Load();
    EXPECT_EQ(storage.memory.ReadAllText("/data/data.damaged"), "second damage");
    EXPECT_EQ(storage.File(), kDefaultFile);
}

// The file holds one key, and the load still accepts it. Coins go from 22 to 0 rather than keeping
// their initial value, and the rewrite at the end of the load leaves a file with all four keys.
TEST_F(PlayerDataControllerTest, PartialRecordIsCompletedOnLoad) {
    storage.SetFile(Base64Encoder::Encode(R"({"currentLevel":3})"));
    Make().Load();

    // A missing key reads as 0 or false, not as the first-save default.
    EXPECT_EQ(Values(), Record(3, 0, false, false));
    EXPECT_EQ(Base64Encoder::Decode(storage.File()),
              R"({"currentLevel":3,"nbCoins":0,"soundActive":false,"vibrationActive":false})");
}

TEST_F(PlayerDataControllerTest, ToleratesWhiteSpaceUnknownKeysAndAByteOrderMark) {
    const std::string text = Base64Encoder::Encode(R"({"nbCoins":9,"skin":"red","currentLevel":2})");
    // The line break comes after 10 characters, inside a group of four, so the decoder has to skip
    // white space anywhere and not just at the ends.
    storage.SetFile("\xEF\xBB\xBF" + text.substr(0, 10) + "\r\n" + text.substr(10) + "\n");
    Make().Load();

    EXPECT_EQ(Values(), Record(2, 9, false, false));
    // The rewrite brings the file to its standard form: the byte order mark, the line breaks and
    // the unknown "skin" key are gone.
    EXPECT_EQ(storage.File(), Encoded(Record(2, 9, false, false)));
}

// With JSON_ONLY set, the file is the text of PlayerData::ToString with no encoding step. The
// starting text already has that form, so the load's rewrite leaves it the same to the byte.
TEST_F(PlayerDataControllerTest, JsonOnlyReadsAndWritesPlainJson) {
    const std::string json = R"({"currentLevel":4,"nbCoins":125,"soundActive":false,"vibrationActive":true})";
    storage.SetFile(json);
    PlayerDataController& c = Make([](PlayerDataController& c) { c.JSON_ONLY = true; });

    c.Load();
    EXPECT_EQ(Values(), Record(4, 125, false, true));
    EXPECT_EQ(storage.File(), json);

    coins.SetValue(130);
    c.Save();
    EXPECT_EQ(storage.File(), R"({"currentLevel":4,"nbCoins":130,"soundActive":false,"vibrationActive":true})");
}

// before is the file in the form the controller is not set to read, and after is the default
// record in the form it is set to write.
struct FormSwitch {
    const char* name;
    bool jsonOnly;
    std::string before;
    std::string after;
};

class PlayerDataControllerFormSwitch : public PlayerDataControllerTest,
                                       public ::testing::WithParamInterface<FormSwitch> {};

// A file in the other form does not read, so it is replaced by the defaults in the new form.
TEST_P(PlayerDataControllerFormSwitch, LoadingConvertsTheFile) {
    storage.SetFile(GetParam().before);
    // The level 4 in the old file is not carried over: switching JSON_ONLY on a device with a save
    // loses that progress.
    Make([](PlayerDataController& c) { c.JSON_ONLY = GetParam().jsonOnly; }).Load();

    EXPECT_EQ(storage.File(), GetParam().after);
    EXPECT_EQ(Values(), Record(0, 0, true, true));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PlayerDataControllerFormSwitch,
    ::testing::Values(FormSwitch{"JsonFileReadAsBase64", false, R"({"currentLevel":4,"nbCoins":1})", kDefaultFile},
                      FormSwitch{"Base64FileReadAsJson", true, Encoded(Record(4, 1, true, true)), kDefaultJson}),
    [](const auto& info) { return std::string(info.param.name); });

// Reset acts on the file alone. The variables keep 5 and 9, so a save after the reset puts the old
// progress back, and callers that want a fresh game must load in between.
TEST_F(PlayerDataControllerTest, ResetThenSaveWritesTheCurrentValues) {
    storage.SetFile(Encoded(Record(9, 900, true, false)));
    PlayerDataController& c = Make();
    SetValues(Record(5, 9, false, false));

    c.Reset();
    EXPECT_EQ(storage.File(), kDefaultFile);
    EXPECT_EQ(Values(), Record(5, 9, false, false));  // untouched until the next load

    c.Save();
    EXPECT_EQ(storage.File(), Encoded(Record(5, 9, false, false)));
    EXPECT_EQ(storage.plainWrites, 0);
}

// Reset replaces an existing file but does not create one; creating it is left to the load.
TEST_F(PlayerDataControllerTest, ResetWithoutAFileDoesNothing) {
    Make().Reset();
    EXPECT_FALSE(storage.HasFile());
    EXPECT_EQ(storage.atomicWrites, 0);
}

// Checks the file right after each Raise with no tick in between, so callers may rely on the save
// being finished when Raise returns. Two events in saveOn both trigger it, and saving does not
// raise onLoad.
TEST_F(PlayerDataControllerTest, RaisingASaveEventWritesBeforeRaiseReturns) {
    BasicGameEvent& other = world.CreateAsset<BasicGameEvent>("LevelEnd");
    Make([&](PlayerDataController& c) { c.saveOn = {&saveEvent, &other}; });
    SetValues(Record(8, 40, true, false));

    saveEvent.Raise();
    EXPECT_EQ(storage.File(), Encoded(Record(8, 40, true, false)));

    coins.SetValue(41);
    other.Raise();
    EXPECT_EQ(storage.File(), Encoded(Record(8, 41, true, false)));
    EXPECT_EQ(loads, 0);
}

// As with saving, the work is done by the time Raise returns. The reset event puts the defaults in
// the file while the variables keep the loaded 6 and 60.
TEST_F(PlayerDataControllerTest, LoadAndResetEventsRunInsideTheRaise) {
    storage.SetFile(Encoded(Record(6, 60, false, true)));
    Make([&](PlayerDataController& c) {
        c.loadOn = {&loadEvent};
        c.resetOn = {&resetEvent};
    });

    loadEvent.Raise();
    EXPECT_EQ(Values(), Record(6, 60, false, true));
    EXPECT_EQ(loads, 1);

    resetEvent.Raise();
    EXPECT_EQ(storage.File(), kDefaultFile);
    EXPECT_EQ(Values(), Record(6, 60, false, true));
}

// An empty list adds no listener component, so the expected count is the number of lists that were
// filled, from 0 to 3.
TEST_F(PlayerDataControllerTest, OneListenerComponentPerNonEmptyTriggerList) {
    struct Case {
        bool save, load, reset;
        std::size_t listeners;
    };
    for (const Case& k : {Case{false, false, false, 0}, Case{true, false, false, 1}, Case{false, true, true, 2},
                          Case{true, true, true, 3}}) {
        PlayerDataController& c = Make([&](PlayerDataController& c) {
            if (k.save) c.saveOn = {&saveEvent};
            if (k.load) c.loadOn = {&loadEvent};
            if (k.reset) c.resetOn = {&resetEvent};
        });
        EXPECT_EQ(c.Owner().GetComponents<BasicGameEventListener>().size(), k.listeners);
        // Removes this pass's controller, so that it does not go on listening to the shared events
        // beside the next one.
        world.DestroyImmediate(c.Owner());
    }
}

// Saves are not gathered up: coins set to 3, 4 and 5 and sound set to true make four writes. Each
// write holds the whole record, including the unwatched level with its initial 11.
TEST_F(PlayerDataControllerTest, EveryChangeOfAWatchedVariableSaves) {
    Make([&](PlayerDataController& c) { c.variablesToSaveOnChange = {&coins, &sound}; });
    coins.SetValue(3);
    EXPECT_EQ(storage.File(), Encoded(Record(11, 3, false, false)));
    coins.SetValue(4);
    coins.SetValue(5);
    sound.SetValue(true);
    EXPECT_EQ(storage.atomicWrites, 4);
    level.SetValue(1);  // not watched
    EXPECT_EQ(storage.atomicWrites, 4);
    EXPECT_EQ(storage.File(), Encoded(Record(11, 5, true, false)));
}

// One way to switch the controller off and on again; setEnabled is called with false and then with
// true.
struct Disabling {
    const char* name;
    std::function<void(PlayerDataController&, bool)> setEnabled;
};

class PlayerDataControllerDisabled : public PlayerDataControllerTest, public ::testing::WithParamInterface<Disabling> {};

// Switching off drops the change callbacks for good, and switching on does not bring them back, so
// setting coins to 70 writes nothing. The save event still works afterwards and stores that 70.
TEST_P(PlayerDataControllerDisabled, ChangesNoLongerSaveAfterReEnablingWhileEventsStillDo) {
    PlayerDataController& c = Make([&](PlayerDataController& c) {
        c.saveOn = {&saveEvent};
        c.variablesToSaveOnChange = {&coins};
    });
    GetParam().setEnabled(c, false);
    GetParam().setEnabled(c, true);

    coins.SetValue(70);
    EXPECT_EQ(storage.atomicWrites, 0);
    saveEvent.Raise();
    EXPECT_EQ(storage.File(), Encoded(Record(11, 70, false, false)));
}

// The component's own flag and the active state of its object must give the same result.
INSTANTIATE_TEST_SUITE_P(
    Ways, PlayerDataControllerDisabled,
    ::testing::Values(Disabling{"Component", [](PlayerDataController& c, bool on) { c.SetEnabled(on); }},
                      Disabling{"SceneObject", [](PlayerDataController& c, bool on) { c.Owner().SetActive(on); }}),
    [](const auto& info) { return std::string(info.param.name); });

// While the object is inactive a raised event is lost, not kept for later: the count is still 0
// after the first raise, and one raise after reactivation makes it exactly 1.
TEST_F(PlayerDataControllerTest, EventsFollowTheSceneObjectsActiveState) {
    PlayerDataController& c = Make([&](PlayerDataController& c) { c.saveOn = {&saveEvent}; });
    c.Owner().SetActive(false);
    saveEvent.Raise();
    EXPECT_EQ(storage.atomicWrites, 0);
    c.Owner().SetActive(true);
    saveEvent.Raise();
    EXPECT_EQ(storage.atomicWrites, 1);
}

// The two flags are independent. With both set, the controller loads once during creation and
// again in the first tick, so the count goes from 1 to 2.
TEST_F(PlayerDataControllerTest, LoadFlagsChooseCreationOrFirstFrame) {
    struct Case {
        bool onAwake, onStart;
        int afterCreation, afterFirstFrame;
    };
    for (const Case& k : {Case{false, false, 0, 0}, Case{true, false, 1, 1}, Case{false, true, 0, 1}, Case{true, true, 1, 2}}) {
        // Must come before Make, because loadOnAwake already raises onLoad inside it.
        loads = 0;
        PlayerDataController& c = Make([&](PlayerDataController& c) {
            c.loadOnAwake = k.onAwake;
            c.loadOnStart = k.onStart;
        });
        EXPECT_EQ(loads, k.afterCreation) << k.onAwake << k.onStart;
        world.Tick(0.02f);
        EXPECT_EQ(loads, k.afterFirstFrame) << k.onAwake << k.onStart;
        world.DestroyImmediate(c.Owner());
    }
}

// Both watched variables change during this load, from 11 to 2 and from 22 to 3, yet neither
// change adds a write to the load's own.
TEST_F(PlayerDataControllerTest, LoadOnAwakeAssignsBeforeTheChangeTriggersAreWired) {
    storage.SetFile(Encoded(Record(2, 3, true, true)));
    Make([&](PlayerDataController& c) {
        c.loadOnAwake = true;
        c.variablesToSaveOnChange = {&level, &coins};
    });
    EXPECT_EQ(Values(), Record(2, 3, true, true));
    EXPECT_EQ(storage.atomicWrites, 1);  // only the load's own rewrite
}

// A save started by the level going from 11 to 3 would still find the old 22 in coins and store a
// mix of two records. The written list keeps every atomic write, so such a mix would show even if
// a later write covered it.
TEST_F(PlayerDataControllerTest, LoadNeverWritesAHalfLoadedRecord) {
    storage.SetFile(Encoded(Record(3, 30, true, true)));
    PlayerDataController& c = Make([&](PlayerDataController& c) { c.variablesToSaveOnChange = {&level, &coins}; });
    c.Load();
    EXPECT_EQ(storage.written, std::vector<std::string>{Encoded(Record(3, 30, true, true))});

    coins.SetValue(31);  // outside a load, changes save again
    EXPECT_EQ(storage.File(), Encoded(Record(3, 31, true, true)));
}

TEST_F(PlayerDataControllerTest, KeepAliveDecidesWhetherTheControllerSurvivesASceneLoad) {
    const int next = world.RegisterScene("Next", [](Scene&) {});
    for (bool keepAlive : {true, false}) {
        // A Ref turns false once its target is destroyed, so it can be asked after the scene
        // change, where a plain reference would dangle.
        Ref<PlayerDataController> c = &Make([&](PlayerDataController& c) { c.keepAlive = keepAlive; });
        world.LoadSceneNow(next);
        EXPECT_EQ(bool(c), keepAlive);
        // The kept controller outlives the scene, so it is removed by hand before the next pass.
        if (c) world.DestroyImmediate(c->Owner());
    }
}

// Listeners elsewhere in the game hear about loaded values through the same callbacks as any other
// change. Sound changes too, but the test does not listen to it, which is why the list has three
// entries.
TEST_F(PlayerDataControllerTest, LoadAssignsThroughTheSettersInBindingOrder) {
    storage.SetFile(Encoded(Record(3, 30, true, true)));
    std::vector<std::string> told;
    level.AddOnChangeCallback(this, [&] { told.push_back("level " + std::to_string(level.Value())); });
    coins.AddOnChangeCallback(this, [&] { told.push_back("coins " + std::to_string(coins.Value())); });
    vibration.AddOnChangeCallback(this, [&] { told.push_back("vibration"); });
    PlayerDataController& c = Make();
    ASSERT_EQ(c.playerDataVariables.size(), 4u);
    EXPECT_EQ(c.playerDataVariables[0], static_cast<IPlayerData*>(c.Owner().GetComponent<PlayerDataCurrentLevel>()));

    c.Load();
    EXPECT_EQ(told, (std::vector<std::string>{"level 3", "coins 30", "vibration"}));
}

// The controller takes its list of bindings when it wakes. The binding added later points to a
// variable with 99, yet the level is saved as 11 from the first one. The destroyed coins binding
// leaves 0 in its field, not the variable's 22.
TEST_F(PlayerDataControllerTest, BindingsAddedOrDestroyedLaterAreNotSeen) {
    PlayerDataController& c = Make();
    world.DestroyImmediate(*c.Owner().GetComponent<PlayerDataNbCoins>());
    IntVariable& other = world.CreateAsset<IntVariable>("Other");
    other.SetValue(99);
    c.Owner().AddComponent<PlayerDataCurrentLevel>([&](PlayerDataCurrentLevel& b) { b.variable = &other; });

    c.Save();  // a field no binding writes is saved as 0
    EXPECT_EQ(storage.File(), Encoded(Record(11, 0, false, false)));
}

// A missing variable is a setup mistake, so unlike a storage failure it leaves Save and Load as an
// Error that names the object's path. It is thrown before anything is written and before onLoad is
// raised, so the good file survives.
TEST_F(PlayerDataControllerTest, BindingWithoutVariableFailsSaveAndLoad) {
    storage.SetFile(Encoded(Record(3, 30, true, true)));
    PlayerDataController& c = Make({}, /*coinsBound=*/false);
    const std::string message = "No variable found on /Save";

    try {
        c.Save();
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.what(), message);
    }
    try {
        c.Load();
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.what(), message);
    }
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(storage.File(), Encoded(Record(3, 30, true, true)));
}

// A storage that fails never stops the game: the load plays the defaults, a file that
// cannot be read or moved aside is left alone, and no failure leaves the controller.
TEST_F(PlayerDataControllerTest, StorageFailuresDuringALoadPlayTheDefaults) {
    struct Case {
        const char* name;
        std::string file;  // empty: no file
        bool failWrites, failReads;
        std::string fileAfter;
        std::string logged;
    };
    const std::string kept = Encoded(Record(3, 30, true, true));
    for (const Case& k : {Case{"damaged, full disk", "damaged", true, false, "damaged", "No space left on device"},
                          Case{"no file, full disk", "", true, false, "", "No space left on device"},
                          Case{"unreadable", kept, false, true, kept, "Input/output error"}}) {
        // Assigning a new object clears the file, the counters and the flags but keeps the
        // address, so the pointer given to Storage::SetCurrent stays good.
        storage = FakeStorage();
        if (!k.file.empty()) storage.SetFile(k.file);
        PlayerDataController& c = Make();
        // The failures start after the controller is made, and the log is cleared, so the one
        // expected line can only come from the load below.
        storage.failWrites = k.failWrites;
        storage.failReads = k.failReads;
        logs.Clear();
        EXPECT_NO_THROW(c.Load()) << k.name;
        EXPECT_EQ(Values(), Record(0, 0, true, true)) << k.name;
        EXPECT_EQ(loads, 1) << k.name;
        storage.failReads = false;
        // An unreadable file may still hold good progress, so it must keep its old text here, even
        // though the game plays on with the defaults.
        EXPECT_EQ(storage.HasFile() ? storage.File() : "", k.fileAfter) << k.name;
        // One line for the one failed write or read of the load.
        ASSERT_EQ(logs.Texts("error").size(), 1u) << k.name;
        EXPECT_NE(logs.Texts("error")[0].find(k.logged), std::string::npos) << k.name;
        storage.failWrites = false;
        loads = 0;
        world.DestroyImmediate(c.Owner());
    }
}

// A failed save does not throw; it logs, keeps the message in SaveError and leaves both file and
// variables alone. The next save that succeeds clears the message again.
TEST_F(PlayerDataControllerTest, FailedWriteIsLoggedKeepsTheOldFileAndTheNextSaveTriesAgain) {
    storage.SetFile(Encoded(Record(1, 2, true, true)));
    PlayerDataController& c = Make();
    storage.failWrites = true;
    SetValues(Record(4, 50, true, false));
    EXPECT_NO_THROW(c.Save());
    EXPECT_NO_THROW(c.FirstSave());
    EXPECT_EQ(storage.File(), Encoded(Record(1, 2, true, true)));
    EXPECT_EQ(c.SaveError(), "Could not write \"/data/data\": No space left on device");
    EXPECT_EQ(logs.Texts("error").size(), 2u);  // once per save
    EXPECT_EQ(Values(), Record(4, 50, true, false));

    storage.failWrites = false;
    c.Save();
    EXPECT_EQ(storage.File(), Encoded(Record(4, 50, true, false)));
    EXPECT_EQ(c.SaveError(), "");
}

// The load fails to write while the controller is waking, and waking must still go on to connect
// saveOn. The later save shows it did: level 0 and both flags come from the defaults, and the 7
// was set afterwards.
TEST_F(PlayerDataControllerTest, FailedLoadOnAwakeStillWiresTheTriggers) {
    storage.failWrites = true;
    Make([&](PlayerDataController& c) {
        c.loadOnAwake = true;
        c.saveOn = {&saveEvent};
    });
    EXPECT_TRUE(logs.Contains("Could not write"));
    EXPECT_EQ(loads, 1);

    storage.failWrites = false;
    coins.SetValue(7);
    saveEvent.Raise();
    EXPECT_EQ(storage.File(), Encoded(Record(0, 7, true, true)));
}

// A null entry in a trigger list is logged with the object's path, and creation still finishes
// without an exception.
TEST_F(PlayerDataControllerTest, EmptyTriggerEntriesAreReported) {
    Make([&](PlayerDataController& c) { c.saveOn = {nullptr}; });
    Make([&](PlayerDataController& c) { c.variablesToSaveOnChange = {nullptr}; });
    EXPECT_EQ(logs.Texts("error"), (std::vector<std::string>{"Empty game event entry on /Save",
                                                             "Empty entry in variablesToSaveOnChange on /Save"}));
}

// The real file system: the data folder is made on the first write, and the temporary
// file of the atomic write does not stay behind.
TEST_F(PlayerDataControllerTest, CreatesTheMissingDataFolderOnDisk) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "snack-save-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the string itself, so pattern holds the real
    // folder name afterwards and must be writable.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const fs::path folder = root / "nested" / "snacksprint";
    // The path has to be set before Make, since the controller has its dataPath by the time it is
    // built. Neither of the two inner folders exists yet.
    Storage::Default().SetPersistentDataPath(folder.string());
    // Takes away the fake that the fixture installed, so the controller works on the default
    // storage.
    Storage::SetCurrent(nullptr);

    PlayerDataController& c = Make();
    c.Load();

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"data"});
    EXPECT_EQ(Storage::Default().ReadAllText((folder / "data").string()), kDefaultFile);

    // The default storage does not belong to the fixture, so this path would stay set for later
    // tests if it were not cleared here.
    Storage::Default().SetPersistentDataPath("");
    fs::remove_all(root);
}

// A damaged file that cannot be moved aside yet is never written over: every save tries to
// move it first, and the first that can keeps it and then writes.
TEST_F(PlayerDataControllerTest, AFileNotYetKeptAsideIsNeverWrittenOver) {
    storage.SetFile("damaged");
    PlayerDataController& c = Make();
    storage.failWrites = true;  // the copy cannot be written either
    c.Load();
    storage.failWrites = false;
    storage.failReads = true;
    SetValues(Record(2, 40, true, true));
    c.Save();
    storage.failReads = false;
    EXPECT_EQ(storage.File(), "damaged");
    EXPECT_NE(c.SaveError(), "");

    c.Save();
    EXPECT_EQ(storage.memory.ReadAllText("/data/data.damaged"), "damaged");
    EXPECT_EQ(storage.File(), Encoded(Record(2, 40, true, true)));
    EXPECT_EQ(c.SaveError(), "");
}

// On disk, whatever stands in the save's place and cannot be read (a folder, a pipe, a
// device, a file without permissions where they count) is moved aside whole, readable by
// the player, and the game saves anew. Nothing hangs on a pipe.
TEST_F(PlayerDataControllerTest, AnUnreadableSaveOnDiskIsMovedAsideWhole) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const fs::path& data)> make;
        bool readableByThisUser;  // root reads through permission bits
    };
    const bool root = ::geteuid() == 0;
    const std::string old = Encoded(Record(4, 77, true, true));
    const Case cases[] = {
        {"mode 000",
         [&](const fs::path& data) {
             std::ofstream(data) << old;
             fs::permissions(data, fs::perms::none);
         },
         root},
        {"a folder",
         [](const fs::path& data) {
             fs::create_directories(data / "inside");
             std::ofstream(data / "inside" / "file") << "x";
         },
         false},
        {"a pipe", [](const fs::path& data) { ASSERT_EQ(::mkfifo(data.c_str(), 0644), 0); }, false},
        {"a link to a device", [](const fs::path& data) { fs::create_symlink("/dev/zero", data); }, false},
    };
    for (const Case& k : cases) {
        std::string pattern = (fs::temp_directory_path() / "snack-unreadable-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        const fs::path folder = pattern;
        const fs::path data = folder / "data", copy = folder / "data.unreadable";
        Storage::Default().SetPersistentDataPath(folder.string());
        Storage::SetCurrent(nullptr);
        k.make(data);
        logs.Clear();

        PlayerDataController& c = Make();
        c.Load();
        SetValues(Record(5, 90, true, true));
        c.Save();

        if (k.readableByThisUser) {
            // Read as it is; the rewritten file can be read back by its owner.
            EXPECT_EQ(Values(), Record(5, 90, true, true)) << k.name;
            EXPECT_FALSE(fs::exists(fs::symlink_status(copy))) << k.name;
        } else {
            EXPECT_TRUE(fs::exists(fs::symlink_status(copy))) << k.name << ": the old one is kept";
            ASSERT_EQ(logs.Texts("error").size(), 1u) << k.name;
            EXPECT_NE(logs.Texts("error")[0].find("cannot be read"), std::string::npos) << logs.Texts("error")[0];
            EXPECT_NE(logs.Texts("error")[0].find("it is kept as " + copy.string()), std::string::npos)
                << logs.Texts("error")[0];
        }
        const fs::perms owner = fs::status(data).permissions() & (fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(owner, fs::perms::owner_read | fs::perms::owner_write) << k.name;
        EXPECT_EQ(Storage::Default().ReadAllText(data.string()), Encoded(Record(5, 90, true, true))) << k.name;
        if (fs::is_regular_file(fs::symlink_status(copy)) || fs::is_directory(fs::symlink_status(copy))) {
            EXPECT_TRUE((fs::status(copy).permissions() & fs::perms::owner_read) != fs::perms::none) << k.name;
        }

        world.DestroyImmediate(c.Owner());
        Storage::Default().SetPersistentDataPath("");
        fs::remove_all(folder);
    }
}

// A small disk shared with the analytics log (16 KiB, 300 races of two lines and two saves
// each): the log gives way, every save is written.
TEST_F(PlayerDataControllerTest, ASmallDiskSharedWithTheLogKeepsEverySave) {
    MemoryStorage disk("/data");
    disk.SetCapacity(16 * 1024);
    Storage::SetCurrent(&disk);
    FilePublisherAnalytics analytics;
    PlayerDataController& c = Make();
    c.Load();
    for (int race = 1; race <= 300; ++race) {
        analytics.LevelStarted(std::to_string(race));
        analytics.LevelFinished(true, 0, {{"place", "1"}});
        SetValues(Record(race, race * 30, true, true));
        c.Save();
        ASSERT_EQ(c.SaveError(), "") << "race " << race;
        c.Save();
        ASSERT_EQ(c.SaveError(), "") << "race " << race;
    }
    EXPECT_EQ(disk.ReadAllText(kPath), Encoded(Record(300, 9000, true, true)));
    EXPECT_GT(disk.FileSize("/data/analytics.log"), 0u);
    Storage::SetCurrent(&storage);
}

}  // namespace
