#pragma once
#include <string>
#include <vector>

#include "content/LevelData.h"
#include "content/ThemeData.h"

namespace content {

// Reads the file of themes: an object of themes by name, each key optional (a missing one
// keeps the meadow's value). A theme that cannot be used is refused with an engine::Error
// naming the file, the theme and the field: "themes.json: beach.sea: must be a list of three
// or four numbers from 0 to 1". Unknown keys are refused too, so that a misspelt one is seen.
class ThemeFile {
public:
    static std::vector<ThemeData> Parse(const std::string& jsonText, const std::string& fileName);
    static std::vector<ThemeData> Read(const std::string& path);
    // The food kinds a theme may name, in the order of the art's food meshes.
    static const std::vector<std::string>& FoodKinds();
    // The props a theme may set along the course, in the order of PropMeshes::Scenery; "none"
    // is allowed besides.
    static const std::vector<std::string>& PropKinds();
    // The theme called `name`, or null.
    static const ThemeData* Find(const std::vector<ThemeData>& themes, const std::string& name);
    // Dresses `level` in the theme it names: false, with an engine::Error's message in `why`,
    // when `themes` has no such theme. The level's own colours, where its file gives them,
    // win over the theme's.
    static bool Dress(LevelData& level, const std::vector<ThemeData>& themes, std::string* why);
};

}  // namespace content
