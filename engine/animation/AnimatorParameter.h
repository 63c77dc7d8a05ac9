#pragma once
#include <string>

namespace engine {

enum class AnimatorParameterType { FLOAT, INT, BOOL, TRIGGER };

// One named parameter of an animator: its declared default and its current value.
// Bools and triggers use boolValue; a trigger stays set until a transition consumes it
// or it is reset.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::FLOAT;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;

    // Bools and triggers read `defaultValue` != 0; ints truncate it.
    static AnimatorParameter Make(std::string name, AnimatorParameterType type, float defaultValue) {
        AnimatorParameter p;
        p.name = std::move(name);
        p.type = type;
        p.defaultFloat = type == AnimatorParameterType::FLOAT ? defaultValue : 0.0f;
        p.defaultInt = type == AnimatorParameterType::INT ? static_cast<int>(defaultValue) : 0;
        p.defaultBool = (type == AnimatorParameterType::BOOL || type == AnimatorParameterType::TRIGGER) &&
                        defaultValue != 0.0f;
        p.Reset();
        return p;
    }

    void Reset() {
        floatValue = defaultFloat;
        intValue = defaultInt;
        boolValue = defaultBool;
    }
};

}  // namespace engine
