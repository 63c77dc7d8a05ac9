#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/race/LevelCurve.h"

namespace content {

struct TuningValue;

// The editor values of the race, read from content/tuning.json: sections named after the
// component or asset they tune, each a set of keys. Every value is checked once, when the
// file is read, against the table of TuningTable: its kind and its range, after conversion
// to the type the game uses. A file with a bad value is refused as a whole with an
// engine::Error that names the file, the key and the rule, one line per bad value
// ("tuning.json: Rigidbody.mass: must be a number from 0.1 to 100"). A missing value takes
// the table's built-in one; a key the table does not know is ignored with a warning.
//
// The getters never fail on content: for a value of the table they return the checked
// value or its built-in one, and `fallback` serves only keys outside the table (and the
// few values whose default the code works out from another one).
class Tuning {
public:
    Tuning();
    static Tuning Parse(const std::string& jsonText, const std::string& fileName);
    static Tuning Read(const std::string& path);

    float Float(const char* section, const char* key, float fallback = 0) const;
    int Int(const char* section, const char* key, int fallback = 0) const;
    bool Bool(const char* section, const char* key, bool fallback = false) const;
    engine::Vec2 Vec2(const char* section, const char* key, engine::Vec2 fallback = {}) const;
    engine::Vec3 Vec3(const char* section, const char* key, engine::Vec3 fallback = {}) const;
    std::string Text(const char* section, const char* key, const std::string& fallback = {}) const;
    std::vector<engine::Color> Colors(const char* section, const char* key,
                                      const std::vector<engine::Color>& fallback = {}) const;
    // A value over the level number; every curve of the table has a built-in one.
    game::LevelCurve Curve(const char* section, const char* key) const;

    // Keys of the file that the table does not know, as "Section.key".
    const std::vector<std::string>& Ignored() const { return ignored_; }
    const std::string& FileName() const { return file_; }

private:
    // The checked value of a table entry of the given kind; null for keys outside the table
    // and for a missing value that has no built-in one.
    const nlohmann::json* Value(const char* section, const char* key, int kind) const;

    std::map<std::string, nlohmann::json> values_;  // every table entry, by "Section.key"
    std::vector<std::string> ignored_;
    std::string file_ = "built-in tuning";
};

}  // namespace content
