#pragma once
#include <string>

#include "content/LevelData.h"

namespace content {

// Writes a level as a level file, laid out as the hand-made ones are (a control point or a
// lane list on one line), so that a designer can open and edit what the generator made.
// Reading the text back gives the same level.
class LevelWriter {
public:
    static std::string ToJson(const LevelData& level);
};

}  // namespace content
