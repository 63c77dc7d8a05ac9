#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/Content.h"
#include "content/Language.h"
#include "content/LanguageChoice.h"
#include "content/StringKeys.h"
#include "content/StringTable.h"
#include "engine/core/Log.h"
#include "testing/ErrorOf.h"

using namespace content;

namespace {

std::string StringsFolder() { return ContentDirectory() + "/strings"; }

const StringTable& English() {
    static const StringTable english = StringTable::Read(StringsFolder() + "/en.json");
    return english;
}

TEST(LanguageTest, EveryShippedLanguageLoadsWithEveryKeyAndNoWarning) {
    const std::vector<std::string> codes = Language::Available(StringsFolder());
    for (const char* code : {"en", "fr", "de", "es", "pt-BR", "it"})
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code << " has no table";
    for (const std::string& code : codes) {
        engine::LogCapture log;
        const Language language = Language::Load(StringsFolder(), code);
        EXPECT_TRUE(language.Missing().empty()) << code << " lacks " << language.Missing().front();
        EXPECT_TRUE(log.Texts("warning").empty()) << code;
        for (const StringKey& key : StringKeys::All()) {
            if (!key.fallsBackToEnglish) continue;
            EXPECT_FALSE(language.Text(key.key).empty() && std::string(key.key) != "number.group") << code << " " << key.key;
        }
        // Each language speaks its own words, not English ones, where the words differ.
        if (code != "en") {
            EXPECT_NE(language.Text("finish.victory"), *English().Find("finish.victory")) << code;
        }
    }
}

TEST(LanguageTest, AMissingKeyFallsBackToEnglishWithOneWarningNamingIt) {
    engine::LogCapture log;
    const StringTable partial = StringTable::Parse(R"({"finish.victory": "Victoire !", "ordinal.other": "{n}e"})",
                                                   "fr.json", "fr");
    const Language french(English(), partial);
    EXPECT_EQ(french.Text("finish.victory"), "Victoire !");
    EXPECT_EQ(french.Text("finish.claim"), "Claim");
    // The English ordinal forms are not borrowed: French writes every place but the first with "e".
    EXPECT_EQ(french.Ordinal(2), "2e");
    EXPECT_EQ(french.Ordinal(1), "1e") << "without its own \"ordinal.one\" French uses its \"ordinal.other\"";
    const auto warnings = log.Texts("warning");
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "fr.json: finish.claim: is missing; the English text is shown"), 1);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(), [](const std::string& w) { return w.find("ordinal.one") != std::string::npos; }), 0);
    for (int i = 0; i < 3; ++i) (void)french.Text("finish.claim");
    EXPECT_EQ(log.Texts("warning").size(), warnings.size()) << "asking again warns no more";
}

TEST(LanguageTest, ATableThatCannotBeUsedIsRefusedNamingTheFileAndKey) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"[]", "de.json: must be an object of texts by key"},
        {R"({"finish.victroy": "Sieg!"})", "de.json: finish.victroy: is not a key of the game's texts (docs/content-formats.md lists them)"},
        {R"({"finish.claim": 3})", "de.json: finish.claim: must be a text in double quotes"},
        {R"({"finish.place": "{place} von {racer}"})",
         "de.json: finish.place: {racer} is not an argument of this text (it takes {place}, {racers})"},
        {R"({"finish.claim": "Abholen {coins}"})", "de.json: finish.claim: {coins} is not an argument of this text (it takes none)"},
        {R"({"finish.place": "{place von"})", "de.json: finish.place: a '{' without its '}'"},
        {R"({"number.groupFrom": "12"})", "de.json: number.groupFrom: must be a digit from 2 to 9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(testing_support::ErrorOf([&] { StringTable::Parse(c.text, "de.json", "de"); }), c.message) << c.text;
    EXPECT_TRUE(testing_support::ErrorOf([] { StringTable::Parse("{ oops", "de.json", "de"); }).starts_with("de.json: is not JSON: "));
    // English is what every other language falls back to, so it may lack nothing.
    const StringTable thinEnglish = StringTable::Parse(R"({"finish.claim": "Claim"})", "en.json", "en");
    EXPECT_EQ(testing_support::ErrorOf([&] { Language{thinEnglish}; }),
              "en.json: language.name: is missing (English holds every text: the other languages fall back to it)");
}

TEST(LanguageTest, PlacesAreWrittenInEachLanguagesOwnForm) {
    struct Case {
        const char* code;
        int place;
        const char* written;
    };
    const Case cases[] = {
        {"en", 1, "1st"},   {"en", 2, "2nd"},   {"en", 3, "3rd"},   {"en", 4, "4th"},   {"en", 11, "11th"},
        {"en", 12, "12th"}, {"en", 13, "13th"}, {"en", 21, "21st"}, {"en", 22, "22nd"}, {"en", 101, "101st"},
        {"en", 111, "111th"},
        {"fr", 1, "1er"},   {"fr", 2, "2e"},    {"fr", 11, "11e"},  {"fr", 21, "21e"},
        {"de", 1, "1."},    {"de", 3, "3."},    {"de", 12, "12."},
        {"es", 1, "1.º"},   {"es", 6, "6.º"},
        {"pt-BR", 1, "1º"}, {"pt-BR", 22, "22º"},
        {"it", 1, "1º"},    {"it", 11, "11º"},
    };
    std::map<std::string, Language> languages;
    for (const Case& c : cases) {
        auto it = languages.find(c.code);
        if (it == languages.end()) it = languages.emplace(c.code, Language::Load(StringsFolder(), c.code)).first;
        EXPECT_EQ(it->second.Ordinal(c.place), c.written) << c.code << " " << c.place;
    }
    EXPECT_EQ(languages.at("fr").Format("finish.place", {{"place", languages.at("fr").Ordinal(1)}, {"racers", "6"}}),
              "1er sur 6");
}

TEST(LanguageTest, NumbersAreWrittenAndReadTheLanguagesWay) {
    struct Case {
        const char* code;
        long long whole;
        const char* wholeText;
        double decimal;
        const char* decimalText;
    };
    const Case cases[] = {
        {"en", 1234567, "1,234,567", -4.5, "-4.50"},
        {"en", 999, "999", 1234.25, "1,234.25"},
        {"fr", 1234, "1\u00a0234", 0.5, "0,50"},
        {"de", 12345, "12.345", -1234.5, "-1.234,50"},
        {"es", 1234, "1234", 12345.5, "12.345,50"},  // Spanish separates thousands from five digits
        {"pt-BR", -1000, "-1.000", 2.25, "2,25"},
        {"it", 1000000, "1.000.000", 3, "3,00"},
    };
    for (const Case& c : cases) {
        const Language language = Language::Load(StringsFolder(), c.code);
        EXPECT_EQ(language.Number(c.whole), c.wholeText) << c.code;
        EXPECT_EQ(language.Decimal(c.decimal, 2), c.decimalText) << c.code;
        double read = 0;
        ASSERT_TRUE(language.ParseDecimal(c.decimalText, read)) << c.code << " " << c.decimalText;
        EXPECT_DOUBLE_EQ(read, c.decimal) << c.code;
    }
    const Language german = Language::Load(StringsFolder(), "de");
    EXPECT_EQ(german.Culture().decimalSeparator, ",") << "the debug panel reads numbers the same way";
    EXPECT_EQ(german.Culture().groupSeparator, ".");
    double read = 0;
    EXPECT_TRUE(german.ParseDecimal("-4.5", read)) << "a point is read as a decimal point too";
    EXPECT_DOUBLE_EQ(read, -4.5);
    for (const char* bad : {"", "abc", "1,2,3", "4-", "nan", "1e999"}) EXPECT_FALSE(german.ParseDecimal(bad, read)) << bad;
}

TEST(LanguageTest, TheDevicesLanguageIsChosenFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char* chosen;
    };
    const std::vector<std::string> available = Language::Available(StringsFolder());
    const Case cases[] = {
        {{}, "en"},
        {{{"LANG", "C"}}, "en"},
        {{{"LANG", "POSIX"}, {"LC_ALL", "C.UTF-8"}}, "en"},
        {{{"LANG", "fr_FR.UTF-8"}}, "fr"},
        {{{"LANG", "de_AT.UTF-8"}}, "de"},
        {{{"LANG", "pt_BR.UTF-8"}}, "pt-BR"},
        {{{"LANG", "pt_PT.UTF-8"}}, "pt-BR"},  // the one Portuguese table
        {{{"LANG", "es_MX"}}, "es"},
        {{{"LANG", "it_IT@euro"}}, "it"},
        {{{"LANG", "ja_JP.UTF-8"}}, "en"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}}, "de"},         // LC_ALL over LANG
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "it_IT"}}, "it"},               // the messages' locale over LANG
        {{{"LC_ALL", "de_DE"}, {"LANGUAGE", "es:fr"}}, "es"},                // LANGUAGE over all
        {{{"LANG", "de_DE"}, {"LANGUAGE", "ja:nl:fr_CA"}}, "fr"},            // the first with a table
        {{{"LANGUAGE", "ja:ko"}, {"LANG", "it_IT.UTF-8"}}, "it"},
        {{{"LANGUAGE", ":"}, {"LANG", "es_ES"}}, "es"},
    };
    for (const Case& c : cases) {
        static const std::map<std::string, std::string>* env = nullptr;
        env = &c.environment;
        const auto get = [](const char* name) -> const char* {
            auto it = env->find(name);
            return it == env->end() ? nullptr : it->second.c_str();
        };
        const std::vector<std::string> locales = LanguageChoice::FromEnvironment(get);
        std::string described;
        for (const auto& [k, v] : c.environment) described += k + "=" + v + " ";
        EXPECT_EQ(LanguageChoice::Choose(locales, available), c.chosen) << described;
    }
    // The browser's and other systems' names, and the command line's.
    EXPECT_EQ(LanguageChoice::Choose({"pt-br"}, available), "pt-BR");
    EXPECT_EQ(LanguageChoice::Choose({"en-GB", "fr"}, available), "en");
    EXPECT_EQ(LanguageChoice::Choose({"zz", "de-CH"}, available), "de");
    EXPECT_EQ(LanguageChoice::Normalize("fr_CA.UTF-8@x"), "fr-CA");
    EXPECT_EQ(LanguageChoice::Normalize("../../etc"), "");
}

}  // namespace
