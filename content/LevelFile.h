#pragma once
#include <string>
#include <vector>

#include "content/LevelData.h"

namespace content {

// Reads level files. A file that cannot be used is refused with an engine::Error naming the
// file and the offending field, e.g. "levels/meadow.json: ground[2].to: must be a number".
class LevelFile {
public:
    static LevelData Parse(const std::string& jsonText, const std::string& fileName);
    static LevelData Read(const std::string& path);
    // Every *.json of a folder, in file-name order. Refused files are logged at error level
    // and skipped; the game goes on with the others.
    static std::vector<LevelData> ReadFolder(const std::string& folder);
};

}  // namespace content
