#pragma once
#include <string>
#include <vector>

namespace content {

// One tuning value the race reads: its kind, its built-in value and the range it must lie
// in. The table below is the one list of them; content/tuning.json is checked against it
// when it is read, and docs/tuning.md documents the same defaults and ranges (a test keeps
// the two in step).
struct TuningValue {
    enum class Kind {
        NUMBER,  // a number from min to max
        WHOLE,   // a whole number from min to max
        FLAG,    // true or false
        PAIR,    // two numbers, each from min to max; `ordered`: the first not above the second
        POINT,   // three numbers, each from min to max
        TEXT,    // a text of min to max characters
        COLORS,  // min to max colours, each three or four numbers from 0 to 1
        CURVE,   // a value over the level number: points [level, value], levels whole and rising from 1, values from min to max
    };
    static constexpr int kMaxCurvePoints = 32;
    static constexpr double kMaxCurveLevel = 100000;
    const char* section;
    const char* key;
    Kind kind;
    // The built-in value, as it would be written in tuning.json; null for the few values
    // whose default the code works out from another one (the reader's fallback).
    const char* defaultJson;
    double min = 0;
    double max = 0;
    bool ordered = false;

    std::string Name() const { return std::string(section) + "." + key; }
    // The rule the value must follow, as told to a content author: "a number from 0 to 1".
    std::string Rule() const;
    // The built-in value as docs/tuning.md shows it: "[0.3, 0.5]", "\"You\"", "6 colours".
    std::string DefaultText() const;
};

class TuningTable {
public:
    static const std::vector<TuningValue>& All();
    // Null when the table has no such value.
    static const TuningValue* Find(const std::string& section, const std::string& key);
};

}  // namespace content
