#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/Content.h"
#include "content/LooksFile.h"
#include "content/Palette.h"
#include "content/scenes/RaceScene.h"
#include "testing/ErrorOf.h"

using namespace content;

namespace {

TEST(LooksFileTest, TheShippedLooksLoadWithAFreeDefaultPricedLooksAndLevelGifts) {
    const std::vector<LookData> looks = LooksFile::Load(ContentDirectory() + "/looks.json");
    ASSERT_GE(looks.size(), 12u);
    const Palette palette = Palette::Read(ContentDirectory() + "/palette.json");
    EXPECT_TRUE(looks.front().Free());
    EXPECT_EQ(looks.front().body, palette.Colour("player")) << "the default look is today's player";
    EXPECT_TRUE(looks.front().parts.empty());

    // The first buy is a few races away: a win pays some 50 coins, a loss some 20.
    int cheapest = 1 << 30, bought = 0;
    std::vector<int> gifts;
    for (const LookData& look : looks) {
        if (look.price > 0) cheapest = std::min(cheapest, look.price), ++bought;
        if (look.unlockLevel > 0) gifts.push_back(look.unlockLevel);
    }
    EXPECT_GE(bought, 5);
    EXPECT_GE(cheapest, 100);
    EXPECT_LE(cheapest, 200);
    EXPECT_EQ(gifts, (std::vector<int>{5, 10, 20, 35, 50}));
}

TEST(LooksFileTest, ALookThatCannotBeUsedIsRefusedNamingTheFileLookAndField) {
    // A look that passes, for the cases to spoil one field of.
    const std::string ok = R"("name": "look.default", "body": [1, 0, 0])";
    const std::string first = R"({"id": "default", )" + ok + "}";
    auto second = [&](const std::string& fields) { return "[" + first + R"(, {"id": "tiger", )" + ok + fields + "}]"; };
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"{", ""},
        {"{}", "looks.json: must be a list of looks, the default one first"},
        {"[]", "looks.json: must be a list of looks, the default one first"},
        {"[" + first + ", 3]", "looks.json: [1]: must be an object"},
        {"[" + first + R"(, {"name": "look.tiger"}])", "looks.json: [1].id: is missing"},
        {"[" + first + R"(, {"id": 7}])", "looks.json: [1].id: must be a string"},
        {"[" + first + R"(, {"id": "Tiger"}])", "looks.json: [1].id: must be 1 to 40 of a-z, 0-9 and -"},
        {"[" + first + R"(, {"id": ""}])", "looks.json: [1].id: must be 1 to 40 of a-z, 0-9 and -"},
        {"[" + first + R"(, {"id": "tiger stripes"}])", "looks.json: [1].id: must be 1 to 40 of a-z, 0-9 and -"},
        {"[" + first + ", " + first + "]", "looks.json: default.id: is the id of an earlier look too"},
        {second(R"(, "colour": [1, 0, 0])"),
         "looks.json: tiger.colour: is not a field of a look (id, name, price, unlockLevel, body, pattern, patternColour, parts)"},
        {"[" + first + R"(, {"id": "tiger", "body": [1, 0, 0]}])", "looks.json: tiger.name: is missing"},
        {"[" + first + R"(, {"id": "tiger", "name": "look.tigre", "body": [1, 0, 0]}])",
         "looks.json: tiger.name: \"look.tigre\" is not a key of the game's texts"},
        {"[" + first + R"(, {"id": "tiger", "name": "look.tiger"}])", "looks.json: tiger.body: is missing"},
        {"[" + first + R"(, {"id": "tiger", "name": "look.tiger", "body": [1, 0]}])",
         "looks.json: tiger.body: must be a list of three numbers from 0 to 1"},
        {"[" + first + R"(, {"id": "tiger", "name": "look.tiger", "body": [1, 0, 1.5]}])",
         "looks.json: tiger.body: must be a list of three numbers from 0 to 1"},
        {"[" + first + R"(, {"id": "tiger", "name": "look.tiger", "body": "red"}])",
         "looks.json: tiger.body: must be a list of three numbers from 0 to 1"},
        {second(R"(, "price": -5)"), "looks.json: tiger.price: must be a whole number from 1 to 1000000"},
        {second(R"(, "price": 0)"), "looks.json: tiger.price: must be a whole number from 1 to 1000000"},
        {second(R"(, "price": 12.5)"), "looks.json: tiger.price: must be a whole number from 1 to 1000000"},
        {second(R"(, "price": "120")"), "looks.json: tiger.price: must be a whole number from 1 to 1000000"},
        {second(R"(, "unlockLevel": 0)"), "looks.json: tiger.unlockLevel: must be a whole number from 1 to 100000"},
        {second(R"(, "price": 120, "unlockLevel": 5)"),
         "looks.json: tiger.unlockLevel: a look is bought or given, not both: it has a price"},
        {second(R"(, "pattern": "checks")"), "looks.json: tiger.pattern: must be one of plain, stripes, spots, belly"},
        {second(R"(, "pattern": "stripes")"),
         "looks.json: tiger.patternColour: is missing (the stripes pattern needs its colour)"},
        {second(R"(, "pattern": "spots", "patternColour": [2, 0, 0])"),
         "looks.json: tiger.patternColour: must be a list of three numbers from 0 to 1"},
        {second(R"(, "parts": {"kind": "hat"})"), "looks.json: tiger.parts: must be a list of at most 6 parts"},
        {second(R"(, "parts": [{"kind": "hat"}, {"kind": "cap"}, {"kind": "bow"}, {"kind": "tail"},
                               {"kind": "ears"}, {"kind": "cape"}, {"kind": "scarf"}])"),
         "looks.json: tiger.parts: must be a list of at most 6 parts"},
        {second(R"(, "parts": ["hat"])"), "looks.json: tiger.parts[0]: must be an object (kind, colour)"},
        {second(R"(, "parts": [{"colour": [1, 1, 1]}])"), "looks.json: tiger.parts[0].kind: is missing"},
        {second(R"(, "parts": [{"kind": "hat"}, {"kind": "monocle"}])"),
         "looks.json: tiger.parts[1].kind: must be one of hat, cap, party-hat, glasses, scarf, cape, bow, ears, tail"},
        {second(R"(, "parts": [{"kind": "hat", "colour": [1, 1]}])"),
         "looks.json: tiger.parts[0].colour: must be a list of three numbers from 0 to 1"},
        {second(R"(, "parts": [{"kind": "hat", "size": 2}])"),
         "looks.json: tiger.parts[0].size: is not a field of a part (kind, colour)"},
        {second(R"(, "parts": [{"kind": "tail"}, {"kind": "tail"}])"), "looks.json: tiger.parts[1].kind: tail is worn twice"},
        {R"([{"id": "tiger", "price": 120, )" + ok + "}]",
         "looks.json: tiger: the first look is the one every player starts with: it has no price and no unlockLevel"},
        {R"([{"id": "tiger", "unlockLevel": 3, )" + ok + "}]",
         "looks.json: tiger: the first look is the one every player starts with: it has no price and no unlockLevel"},
    };
    for (const Case& c : cases) {
        const std::string error = testing_support::ErrorOf([&] { LooksFile::Parse(c.text, "looks.json"); });
        const bool matches = *c.message ? error == c.message : error.starts_with("looks.json: is not JSON: ");
        EXPECT_TRUE(matches) << c.text << "\n gave: " << error;
    }
    std::string many = "[" + first;
    for (std::size_t i = 0; i < LooksFile::kMaxLooks; ++i) many += R"(, {"id": "l)" + std::to_string(i) + R"(", "price": 5, )" + ok + "}";
    EXPECT_EQ(testing_support::ErrorOf([&] { LooksFile::Parse(many + "]", "looks.json"); }), "looks.json: holds more than 100 looks");
}

TEST(LooksFileTest, ALookReadsEveryFieldAndLeavesOutTheDefaults) {
    const std::vector<LookData> looks = LooksFile::Parse(R"([
        // comments are allowed, as in every content file
        {"id": "default", "name": "look.default", "body": [1, 0.25, 0.6]},
        {"id": "zebra-2", "name": "look.zebra", "unlockLevel": 10, "body": [1, 1, 1], "pattern": "stripes",
         "patternColour": [0, 0, 0.1], "parts": [{"kind": "glasses", "colour": [1, 0, 0]}, {"kind": "tail"}]}
    ])", "looks.json");
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[0].patternKind, "plain");
    EXPECT_TRUE(looks[0].Free());
    const LookData& z = looks[1];
    EXPECT_EQ(z.id, "zebra-2");
    EXPECT_EQ(z.name, "look.zebra");
    EXPECT_EQ(z.unlockLevel, 10);
    EXPECT_EQ(z.price, 0);
    EXPECT_FALSE(z.Free());
    EXPECT_EQ(z.patternKind, "stripes");
    EXPECT_EQ(z.pattern, (engine::Color{0, 0, 0.1f, 1}));
    ASSERT_EQ(z.parts.size(), 2u);
    EXPECT_EQ(z.parts[0].kind, "glasses");
    EXPECT_EQ(z.parts[0].colour, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(z.parts[1].colour, (engine::Color{1, 1, 1, 1})) << "a part without a colour is white";
    EXPECT_EQ(LooksFile::Find(looks, "zebra-2"), &looks[1]);
    EXPECT_EQ(LooksFile::Find(looks, "zebra"), nullptr);
}

// A content folder: the shipped one copied, then changed by each case.
class LooksFolder {
public:
    LooksFolder() : dir_(std::filesystem::temp_directory_path() / ("snack-looks-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(ContentDirectory(), dir_, std::filesystem::copy_options::recursive);
    }
    ~LooksFolder() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& Path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

TEST(LooksFileTest, TheRaceContentHasTheFoldersLooksOrTheDefaultAloneAndRefusesABadFile) {
    LooksFolder folder;
    const std::filesystem::path file = folder.Path() / "looks.json";
    EXPECT_EQ(RaceContent::Load(folder.Path().string()).looks.size(), LooksFile::Load(file.string()).size());

    std::filesystem::remove(file);
    std::ofstream(folder.Path() / "palette.json") << R"({"player": [0.2, 0.4, 0.9]})";
    const RaceContent without = RaceContent::Load(folder.Path().string());
    ASSERT_EQ(without.looks.size(), 1u);
    EXPECT_TRUE(without.looks[0].Free());
    EXPECT_EQ(without.looks[0].body, (engine::Color{0.2f, 0.4f, 0.9f, 1})) << "the palette's player colour";

    std::ofstream(file) << R"([{"id": "default", "name": "look.default", "body": [1, 0, 0], "price": 3}])";
    EXPECT_EQ(testing_support::ErrorOf([&] { RaceContent::Load(folder.Path().string()); }),
              "looks.json: default: the first look is the one every player starts with: it has no price and no unlockLevel");
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_NE(testing_support::ErrorOf([&] { RaceContent::Load(folder.Path().string()); }).find("looks.json"),
              std::string::npos) << "a folder in the file's place is refused by name";
}

}  // namespace
