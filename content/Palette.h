#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace content {

// One named colour of the interface: its name in content/palette.json and the game's own
// value, used when the file leaves it out. The table in Palette.cpp is the one list of them.
// The sky, the fog and the sea belong to the levels' themes (content/themes.json).
struct PaletteColour {
    const char* name;
    engine::Color fallback;
};

// The interface's colours and the player's: content/palette.json, an object of colours by
// name, each [r, g, b] or [r, g, b, a] from 0 to 1. A name the table lacks, or a colour out of
// range, is refused with an engine::Error naming the file and the colour.
class Palette {
public:
    Palette();  // every colour at its fallback
    static Palette Parse(const std::string& jsonText, const std::string& fileName);
    static Palette Read(const std::string& path);
    static const std::vector<PaletteColour>& Table();
    static const PaletteColour* Find(std::string_view name);

    // The colour called `name`; engine::Error for a name the table lacks (a screen file
    // naming a colour is checked with Find first).
    engine::Color Colour(std::string_view name) const;

private:
    std::vector<engine::Color> colours_;  // in the table's order
};

}  // namespace content
