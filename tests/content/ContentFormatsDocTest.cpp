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
    for (const content::StringKey& key : content::StringKeys::All())
        EXPECT_NE(doc.find("`" + std::string(key.key) + "`"), std::string::npos) << key.key;
    for (const content::PaletteColour& colour : content::Palette::Table())
        EXPECT_NE(doc.find("`" + std::string(colour.name) + "`"), std::string::npos) << colour.name;
}

}  // namespace
