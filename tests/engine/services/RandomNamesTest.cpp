#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/RandomNameList.h"
#include "engine/services/RandomNames.h"

using namespace engine;

namespace {

std::string ShippedList() {
    return (std::filesystem::path(SNACK_SOURCE_ROOT) / "content" / "names.txt").string();
}

TEST(RandomNamesTest, TheShippedListLoadsWithEnoughShortNames) {
    LogCapture log;
    std::vector<std::string> names = RandomNameList::Load(ShippedList());
    // A missing file would quietly be replaced by the built-in list, and the checks below would
    // then test the wrong names.
    EXPECT_TRUE(log.Texts("warning").empty()) << "the file is there";
    EXPECT_GE(names.size(), 100u);
    int shortNames = 0;
    for (const std::string& n : names) {
        EXPECT_FALSE(n.empty());
        EXPECT_EQ(n.find_first_of(" \t\r#"), std::string::npos) << n;
        shortNames += RandomNameList::CharacterCount(n) <= 6;
    }
    EXPECT_GE(shortNames, 20) << "a race asks for a name of at most 6 characters per computer racer";
}

TEST(RandomNamesTest, NamesKeepToTheLengthAndTheCount) {
    Random::InitState(7);
    RandomNames names(RandomNameList::Load(ShippedList()));
    struct Case {
        int count, maxCharacters;
    };
    // The check for repeats holds only while the list has at least 12 different names of up to 4
    // characters and 30 of up to 5.
    for (Case c : {Case{5, 6}, Case{12, 4}, Case{1, 3}, Case{30, 5}, Case{0, 6}, Case{3, 100}}) {
        SCOPED_TRACE(testing::Message() << c.count << " names of at most " << c.maxCharacters);
        std::vector<std::string> list = names.GetRandomNames(c.count, c.maxCharacters);
        ASSERT_EQ(static_cast<int>(list.size()), c.count);
        for (const std::string& n : list) EXPECT_LE(RandomNameList::CharacterCount(n), c.maxCharacters) << n;
        EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size()) << "no name twice";
        EXPECT_LE(RandomNameList::CharacterCount(names.GetRandomName(c.maxCharacters)), c.maxCharacters);
    }
}

TEST(RandomNamesTest, NamesRepeatOnlyOnceEveryFittingNameIsUsed) {
    RandomNames names({"Al", "Bo", "Cyrus", "Di"});
    std::vector<std::string> list = names.GetRandomNames(7, 2);
    // Three of the four names fit into 2 characters, so the first three draws must be those three
    // in some order; the other four have to repeat them.
    std::set<std::string> firstThree(list.begin(), list.begin() + 3);
    EXPECT_EQ(firstThree, (std::set<std::string>{"Al", "Bo", "Di"}));
    for (const std::string& n : list) EXPECT_NE(n, "Cyrus");
}

TEST(RandomNamesTest, WhenNoNameIsShortEnoughANameIsCut) {
    RandomNames names({"Bartholomew", "\xC3\x89lodie"});  // the second starts with a two-byte letter
    for (int i = 0; i < 20; ++i) {
        std::string one = names.GetRandomName(1);
        // The limit counts characters, not bytes: cutting inside the two-byte letter would leave
        // broken UTF-8.
        EXPECT_TRUE(one == "B" || one == "\xC3\x89") << one;
    }
    EXPECT_EQ(names.GetRandomName(0), "");
    // A limit of zero or less gives empty names, but still as many as were asked for.
    EXPECT_EQ(names.GetRandomNames(2, -1), (std::vector<std::string>{"", ""}));
}

TEST(RandomNamesTest, TheSameSeedDrawsTheSameNames) {
    RandomNames names;
    Random::InitState(42);
    std::vector<std::string> first = names.GetRandomNames(4, 6);
    // The same object draws again, so nothing it remembers from the first call may affect the
    // result.
    Random::InitState(42);
    EXPECT_EQ(names.GetRandomNames(4, 6), first);
}

TEST(RandomNamesTest, AListFileSkipsBlanksAndCommentsAndFallsBackWhenMissing) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "snack_names_test.txt";
    {
        // The inner block closes the stream, so the text is on disk before Load reads it.
        std::ofstream out(file);
        out << "# names\n  Ada  \n\n\tBo\r\n#Cy\n";
    }
    EXPECT_EQ(RandomNameList::Load(file.string()), (std::vector<std::string>{"Ada", "Bo"}));
    std::filesystem::remove(file);
    LogCapture log;
    EXPECT_EQ(RandomNameList::Load(file.string()), RandomNameList::BuiltIn());
    EXPECT_EQ(log.Texts("warning").size(), 1u);
}

}  // namespace
