#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "game/playerdata/PlayerData.h"

using game::PlayerData;

namespace {

PlayerData Record(int level, int coins, bool sound, bool vibration) {
    PlayerData r;
    r.currentLevel = level;
    r.nbCoins = coins;
    r.soundActive = sound;
    r.vibrationActive = vibration;
    return r;
}

// The flags start as false here. A first save differs, since the controller tests expect true for
// both, so a default record must not be mistaken for a fresh one.
TEST(PlayerData, FreshRecordIsAllZeroAndFalse) {
    EXPECT_EQ(PlayerData{}.ToString(), R"({"currentLevel":0,"nbCoins":0,"soundActive":false,"vibrationActive":false})");
}

TEST(PlayerData, ToStringIsCompactInFieldOrder) {
    EXPECT_EQ(Record(0, 0, true, true).ToString(),
              R"({"currentLevel":0,"nbCoins":0,"soundActive":true,"vibrationActive":true})");
    EXPECT_EQ(Record(0, 0, true, true).ToString().size(), 72u);
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int, so the
    // literal would have a wider type before the minus is applied.
    EXPECT_EQ(Record(-2147483647 - 1, 2147483647, false, true).ToString(),
              R"({"currentLevel":-2147483648,"nbCoins":2147483647,"soundActive":false,"vibrationActive":true})");
}

struct Accepted {
    const char* json;
    PlayerData record;
};

class PlayerDataAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(PlayerDataAccepts, AnyJsonObject) {
    EXPECT_EQ(PlayerData::FromJson(GetParam().json), GetParam().record) << GetParam().json;
}

INSTANTIATE_TEST_SUITE_P(
    Objects, PlayerDataAccepts,
    ::testing::Values(
        Accepted{R"({"currentLevel":4,"nbCoins":125,"soundActive":false,"vibrationActive":true})", Record(4, 125, false, true)},
        Accepted{R"({"vibrationActive":true,"nbCoins":-3,"currentLevel":7,"soundActive":true})", Record(7, -3, true, true)},
        Accepted{R"({"currentLevel":3})", Record(3, 0, false, false)},
        Accepted{"{}", Record(0, 0, false, false)},
        Accepted{R"( { "nbCoins" : 5 , "skin" : [1, {"a": null}], "currentLevel": 2 } )", Record(2, 5, false, false)},
        Accepted{R"({"currentLevel":2147483647,"nbCoins":-2147483648})", Record(2147483647, -2147483647 - 1, false, false)},
        // Unknown keys may hold anything, known keys are matched exactly.
        Accepted{R"({"CurrentLevel":"x","nbcoins":1.5,"soundActive":true})", Record(0, 0, true, false)},
        Accepted{"\xEF\xBB\xBF{\"nbCoins\":1}", Record(0, 1, false, false)},
        // Whole numbers the game never writes read as the nearest 32-bit one.
        Accepted{R"({"currentLevel":2147483648,"nbCoins":-2147483649})", Record(2147483647, -2147483647 - 1, false, false)},
        Accepted{R"({"currentLevel":18446744073709551616,"nbCoins":-1e30})", Record(2147483647, -2147483647 - 1, false, false)},
        Accepted{R"({"currentLevel":3.0,"nbCoins":2e2})", Record(3, 200, false, false)}));

struct Refused {
    const char* json;
    std::string message;
};

class PlayerDataRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(PlayerDataRefuses, WrongShapeOrBadJson) {
    try {
        PlayerData::FromJson(GetParam().json);
        // FAIL returns from the test, so a text that is wrongly accepted ends here and is named in
        // the message.
        FAIL() << "accepted " << GetParam().json;
    } catch (const engine::Error& e) {
        EXPECT_EQ(e.what(), GetParam().message) << GetParam().json;
    }
}

const std::string kBadJson = "Save data is not valid JSON.";
const std::string kNotObject = "Save data is not a JSON object.";
const std::string kLevelNotInt = "Save data key \"currentLevel\" is not a whole number.";
const std::string kCoinsNotInt = "Save data key \"nbCoins\" is not a whole number.";
const std::string kSoundNotBool = "Save data key \"soundActive\" is not a boolean.";
const std::string kVibrationNotBool = "Save data key \"vibrationActive\" is not a boolean.";

INSTANTIATE_TEST_SUITE_P(
    Texts, PlayerDataRefuses,
    ::testing::Values(Refused{"", kBadJson}, Refused{"{", kBadJson}, Refused{R"({"currentLevel":1}x)", kBadJson},
                      Refused{R"({currentLevel:1})", kBadJson}, Refused{"{\"a\":\"\xFF\"}", kBadJson},
                      Refused{"[1,2]", kNotObject}, Refused{"3", kNotObject}, Refused{"null", kNotObject},
                      Refused{R"("{}")", kNotObject},
                      Refused{R"({"currentLevel":3.5})", kLevelNotInt}, Refused{R"({"currentLevel":-0.25})", kLevelNotInt},
                      Refused{R"({"currentLevel":"3"})", kLevelNotInt}, Refused{R"({"currentLevel":null})", kLevelNotInt},
                      Refused{R"({"nbCoins":true})", kCoinsNotInt}, Refused{R"({"nbCoins":[1]})", kCoinsNotInt},
                      Refused{R"({"soundActive":1})", kSoundNotBool}, Refused{R"({"soundActive":"true"})", kSoundNotBool},
                      Refused{R"({"vibrationActive":{}})", kVibrationNotBool}));

// Read keeps the values it can and names the keys it could not use.
TEST(PlayerData, ReadKeepsTheFallbackForEachKeyOfTheWrongType) {
    const PlayerData fallback = Record(0, 0, true, true);
    struct Case {
        const char* json;
        PlayerData record;
        std::vector<std::string> wrongKeys;
    };
    for (const Case& k : {Case{R"({"currentLevel":7,"nbCoins":500,"soundActive":"yes"})", Record(7, 500, true, false),
                               {"soundActive"}},
                          Case{R"({"currentLevel":"7","nbCoins":1.5,"vibrationActive":false})", Record(0, 0, false, false),
                               {"currentLevel", "nbCoins"}},
                          Case{R"({"currentLevel":2,"nbCoins":3})", Record(2, 3, false, false), {}}}) {
        std::vector<std::string> wrongKeys;
        EXPECT_EQ(PlayerData::Read(k.json, fallback, wrongKeys), k.record) << k.json;
        EXPECT_EQ(wrongKeys, k.wrongKeys) << k.json;
    }
}

// The records include negative numbers and set each flag while the other is off, so exchanged
// flags would be noticed.
TEST(PlayerData, RoundTripsThroughItsText) {
    for (const PlayerData& r : {Record(0, 0, false, false), Record(12, 3400, true, false), Record(-1, -2, false, true)})
        EXPECT_EQ(PlayerData::FromJson(r.ToString()), r);
}

}  // namespace
