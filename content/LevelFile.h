#pragma once
#include <string>
#include <vector>

#include "content/LevelData.h"

namespace content {

// Reads level files. A file that cannot be used, or whose course cannot be raced (see
// LevelLimits), is refused with an engine::Error naming the file, the offending field and
// the rule, e.g. "meadow.json: ground[2].to: must be a number".
class LevelFile {
public:
    static LevelData Parse(const std::string& jsonText, const std::string& fileName);
    static LevelData Read(const std::string& path);
    // Refuses a level whose ground lies under the water of the tuning, or too close above it:
    // every racer on it would fall.
    static void CheckWater(const LevelData& level, float waterLevel);
    // The radius in metres of the tightest bend of curve 0 between the start and the finish,
    // seen from above, and where it is (metres along the course).
    static float TightestBend(const LevelData& level, float* at = nullptr);
    // Every *.json of a folder, in file-name order, checked against the water level. Refused
    // files are logged at error level and skipped; the game goes on with the others. A folder
    // that cannot be listed is an engine::Error.
    static std::vector<LevelData> ReadFolder(const std::string& folder, float waterLevel);
    // The same against the built-in water level of the tuning table.
    static std::vector<LevelData> ReadFolder(const std::string& folder);
};

}  // namespace content
