// A page's address becomes the game's command line. Words the game knows are read as on a
// shell, with the same messages for bad values; the words that shared links carry are
// ignored with a line each; on a shell an unknown word is still a mistake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

app::ParseResult Parse(std::vector<std::string> words, app::ArgumentSource source) {
    words.insert(words.begin(), "snacksprint");
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), source);
}

TEST(AddressOptions, SharedLinkWordsAreIgnoredAndKnownOptionsRead) {
    const app::ParseResult r = Parse({"--fbclid=IwAR0abc123", "--autopilot", "--utm_source=y", "--seed=7",
                                      "--gclid=Cj0", "--ref=homescreen", "--source=pwa", "--quit-after-races=2"},
                                     app::ArgumentSource::ADDRESS);
    ASSERT_TRUE(r.options) << r.message;
    EXPECT_TRUE(r.options->autopilot);
    EXPECT_EQ(r.options->seed, 7u);
    EXPECT_EQ(r.options->quitAfterRaces, 2);
    const std::vector<std::string> ignored{"--fbclid=IwAR0abc123", "--utm_source=y", "--gclid=Cj0",
                                           "--ref=homescreen", "--source=pwa"};
    EXPECT_EQ(r.ignored, ignored);
    EXPECT_EQ(app::IgnoredWordLine(r.ignored[0]), "Address word \"fbclid\" ignored: the game has no such option");
    EXPECT_EQ(app::IgnoredWordLine("--ref"), "Address word \"ref\" ignored: the game has no such option");
}

TEST(AddressOptions, AnIgnoredWordsValueNeverBecomesAnOption) {
    // ?fbclid=--headless reaches the game as one word.
    const app::ParseResult r = Parse({"--fbclid=--headless"}, app::ArgumentSource::ADDRESS);
    ASSERT_TRUE(r.options) << r.message;
    EXPECT_FALSE(r.options->headless);
    EXPECT_EQ(r.ignored.size(), 1u);
}

TEST(AddressOptions, BadValuesOfKnownOptionsStillSayWhy) {
    struct Case {
        std::vector<std::string> words;
        std::string said;
    };
    const Case cases[] = {
        {{"--fbclid=x", "--seed=abc"}, "expects a whole number from 0 to 4294967295, not \"abc\""},
        {{"--quit-after-races=0", "--utm_source=y"}, "expects a whole number from 1 to 100000, not \"0\""},
        {{"--seed"}, "--seed"},
        {{"--player=nobody"}, "nobody"},
    };
    for (const Case& c : cases) {
        const app::ParseResult r = Parse(c.words, app::ArgumentSource::ADDRESS);
        EXPECT_FALSE(r.options) << c.words.front();
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.message.find("snacksprint: "), std::string::npos);
        EXPECT_NE(r.message.find(c.said), std::string::npos) << r.message;
    }
}

TEST(AddressOptions, OnAShellAnUnknownWordIsAMistake) {
    const app::ParseResult r = Parse({"--fbclid=x", "--seed=7"}, app::ArgumentSource::SHELL);
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.message.find("fbclid"), std::string::npos) << r.message;
    EXPECT_TRUE(r.ignored.empty());
}

}  // namespace
