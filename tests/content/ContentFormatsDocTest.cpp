// docs/content-formats.md names every text key and palette colour the game knows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/Palette.h"
#include "content/StringKeys.h"

namespace {

TEST(ContentFormatsDocTest, EveryTextKeyAndColourIsDocumented) {
    std::ifstream in(std::string(SNACK_SOURCE_ROOT) + "/docs/content-formats.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    ASSERT_FALSE(doc.empty());
    const auto named = [&doc](const char* name) {
        std::string quoted(1, '`');
        quoted.append(name).push_back('`');
        return doc.find(quoted) != std::string::npos;
    };
    for (const content::StringKey& key : content::StringKeys::All()) EXPECT_TRUE(named(key.key)) << key.key;
    for (const content::PaletteColour& colour : content::Palette::Table()) EXPECT_TRUE(named(colour.name)) << colour.name;
}

}  // namespace
