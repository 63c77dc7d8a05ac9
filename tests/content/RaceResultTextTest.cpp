// The result lines a headless race prints.
#include <gtest/gtest.h>

#include "content/RaceRunner.h"

namespace {

TEST(RaceResultText, StandingsReadCleanlyWithThePlayerMarkedOnce) {
    content::RaceResult r;
    r.level = 2;
    r.levelName = "SnackBay";
    r.playerFinished = true;
    // The fields are position, name, player flag and finished flag. Positions and the level count
    // from zero and print one higher, while -1 prints as a dash. Victory and the race time keep
    // their defaults, hence "defeat in 0 s".
    r.standings = {{0, "Fizz", false, true}, {1, "You", true, true}, {-1, "Juno", false, false}};
    const std::string text = content::Describe(r);
    EXPECT_NE(text.find("Level 3 (SnackBay): defeat in 0 s\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  1. Fizz, finished\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  2. You, finished\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  -. Juno, still racing\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("(you)"), std::string::npos) << "\"You\" needs no mark: " << text;
    // Only the indent has two spaces in a row.
    for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at + 2))
        EXPECT_TRUE(at == 0 || text[at - 1] == '\n') << "double space inside a line at " << at << ": " << text;

    // The mark depends on the name: it is dropped for "You", but under another name it is what
    // tells the player's line apart.
    r.standings[1].name = "Sam";  // a player named in the tuning
    EXPECT_NE(content::Describe(r).find("  2. Sam (you), finished\n"), std::string::npos) << content::Describe(r);
}

}  // namespace
