#include "game/framework/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <tuple>

namespace game {
namespace {

TEST(NumberTextTest, OneOrTwoDecimals) {
    // A zero before the point is dropped, and so is the sign of a value that rounds to zero.
    // Halves round away from zero: 0.125 gives ".13". The float 2.675f is stored slightly below
    // 2.675 and still gives "2.68", so rounding has to start from its short decimal digits, not
    // from the exact binary value.
    const std::pair<float, const char*> cases[] = {
        {1.5f, "1.5"},     {2, "2.0"},         {0.5f, ".5"},   {3.14159f, "3.14"}, {0, ".0"},
        {3, "3.0"},        {0.125f, ".13"},    {2.675f, "2.68"}, {9.999f, "10.0"},  {-0.5f, "-.5"},
        {-2.25f, "-2.25"}, {0.001f, ".0"},     {-0.004f, ".0"}, {100.1f, "100.1"},  {1234567.f, "1234567.0"},
        {0.995f, "1.0"},   {-0.005f, "-.01"},
    };
    for (auto [value, expected] : cases) EXPECT_EQ(NumberText::OneOrTwoDecimals(value), expected) << value;
}

TEST(NumberTextTest, GeneralFormUpToSevenSignificantDigits) {
    // Eight digits are one too many, so 12345678 is rounded to seven and takes an exponent of at
    // least two digits: "1.234568E+07".
    const std::pair<float, const char*> cases[] = {
        {2.5f, "2.5"},         {7, "7"},          {-5, "-5"},     {0.1f, "0.1"},
        {1234567.f, "1234567"}, {12345678.f, "1.234568E+07"}, {1e-5f, "1E-05"}, {3.14159274f, "3.141593"},
    };
    for (auto [value, expected] : cases) EXPECT_EQ(NumberText::General(value), expected) << value;
    EXPECT_EQ(NumberText::General(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(NumberText::General(std::nanf("")), "NaN");
}

TEST(NumberTextTest, ParsesIntegersWithASignAndBlanksOnly) {
    // The smallest int is written as a subtraction because 2147483648 alone does not fit an int.
    const std::pair<const char*, int> good[] = {
        {"42", 42}, {"-2", -2}, {"+7", 7}, {"  12 ", 12}, {"\t-0\n", 0}, {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (auto [text, expected] : good) {
        int out = 99;
        EXPECT_TRUE(NumberText::ParseInt(text, out)) << text;
        EXPECT_EQ(out, expected) << text;
    }
    for (const char* text : {"abc", "", " ", "1.5", "1,000", "2147483648", "--1", "+-1", "1 2", "4x", "- 1", "0x10"}) {
        // The value 99 appears in no expected result, so finding it again shows that a refusal
        // wrote nothing.
        int out = 99;
        EXPECT_FALSE(NumberText::ParseInt(text, out)) << text;
        EXPECT_EQ(out, 99) << text;
    }
}

// A device whose language writes "1.234,5", and one that groups with a no-break space.
const NumberCulture kCommaDecimal{",", "."};
// The no-break space takes two bytes in UTF-8, so a separator has to be a string and not a single
// char.
const NumberCulture kSpaceGroups{",", "\xC2\xA0"};

TEST(NumberTextTest, ParsesNumbersInTheCultureWithADotAlwaysADecimalPoint) {
    constexpr float kRefused = -999;
    struct Case {
        const char* text;
        float invariant, commaDecimal;  // kRefused: not a number there
    };
    const Case cases[] = {
        {"2.5", 2.5f, 2.5f},  // whatever the device's language
        {"1,234", 1234, 1.234f},
        {"2,5", 25, 2.5f},
        {"1,234.5", 1234.5f, kRefused},
        {"1.234,5", kRefused, kRefused},
        {"1,234,567", 1234567, kRefused},
        {"1.234.567", kRefused, kRefused},
        {",5", kRefused, 0.5f},
        {".5", 0.5f, 0.5f},
        {"5.", 5, 5},
        {"0.1", 0.1f, 0.1f},
        {"-2", -2, -2},
        {"  1.5  ", 1.5f, 1.5f},
        {"+3", 3, 3},
        {"3-", -3, -3},
        {"(4.5)", -4.5f, -4.5f},
        {"1e3", 1000, 1000},
        {"2.5E-1", 0.25f, 0.25f},
        {"1,5e+2", 1500, 150},
        {"$5", 5, 5},
        {"-$5", -5, -5},
        {"$-5", -5, -5},
        {"5 \xE2\x82\xAC", 5, 5},
        {"1.5.", kRefused, kRefused},
        {"1,2.3", 12.3f, kRefused},
    };
    for (const Case& c : cases) {
        for (auto [culture, expected, name] : {std::tuple{NumberCulture::Invariant(), c.invariant, "invariant"},
                                               std::tuple{kCommaDecimal, c.commaDecimal, "comma decimal"}}) {
            float out = 99;
            const bool read = NumberText::ParseFloat(c.text, out, culture);
            EXPECT_EQ(read, expected != kRefused) << c.text << " (" << name << ")";
            if (read && expected != kRefused) {
                EXPECT_FLOAT_EQ(out, expected) << c.text << " (" << name << ")";
            }
            if (!read) {
                EXPECT_EQ(out, 99) << c.text << " (" << name << ")";
            }
        }
    }
    float out = 0;
    EXPECT_TRUE(NumberText::ParseFloat("1\xC2\xA0" "234,5", out, kSpaceGroups));
    EXPECT_FLOAT_EQ(out, 1234.5f);
}

TEST(NumberTextTest, RefusesWhatIsNoNumberInAnyCulture) {
    // Several of these, such as "inf", "nan" and "0x1p3", are numbers to the C library's own
    // parser. "(-5)" is refused although "(4.5)" is read, since the parentheses already stand for
    // a minus. "1e400" is too large for a float.
    for (const char* text : {"abc", "", "-", ".", ",", "1e", "e5", "1,2,3.4.5", "(-5)", "1 2", "inf", "nan",
                             "0x1p3", "1e5.5", "--1", "2.5x", "1e400"}) {
        for (const NumberCulture& culture : {NumberCulture::Invariant(), kCommaDecimal}) {
            float out = 99;
            EXPECT_FALSE(NumberText::ParseFloat(text, out, culture)) << text << " with " << culture.decimalSeparator;
            EXPECT_EQ(out, 99) << text;
        }
    }
}

TEST(NumberTextTest, TheCurrentCultureIsTheInvariantOneUntilSet) {
    float out = 0;
    ASSERT_TRUE(NumberText::ParseFloat("1,234", out));
    EXPECT_FLOAT_EQ(out, 1234);
    NumberCulture::SetCurrent(kCommaDecimal);
    ASSERT_TRUE(NumberText::ParseFloat("1,234", out));
    EXPECT_FLOAT_EQ(out, 1.234f);
    // The current culture outlives this test, and the locale test below expects a comma to group
    // digits.
    NumberCulture::SetCurrent(NumberCulture::Invariant());
}

// A C++ locale with a comma for the decimal point, as a French or German device would have.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // One character with the value 3, meaning groups of three digits.
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumberTextTest, TheProcessLocaleChangesNothing) {
    // The new locale takes ownership of the facet, so nothing here deletes it. The call returns
    // the former global locale for the restore at the end.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string because a later setlocale call may overwrite the text it returned.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    // A comma-decimal C locale where the system has one; the C++ one above in any case.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_ALL, name)) break;
    float f = 0;
    int i = 0;
    EXPECT_TRUE(NumberText::ParseFloat("2.5", f));
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_TRUE(NumberText::ParseFloat("2,5", f));
    EXPECT_FLOAT_EQ(f, 25) << "the game's culture groups with a comma, whatever the process's";
    EXPECT_TRUE(NumberText::ParseInt("-12", i));
    EXPECT_EQ(i, -12);
    EXPECT_EQ(NumberText::OneOrTwoDecimals(1.5f), "1.5");
    EXPECT_EQ(NumberText::General(2.5f), "2.5");
    // Both locales are process-wide, so each is restored for whatever runs next.
    std::setlocale(LC_ALL, savedC.c_str());
    std::locale::global(saved);
}

}  // namespace
}  // namespace game
