#pragma once
#include <string>

namespace engine {

enum class AnimatorConditionMode {
    IF,         // bool true, or trigger set
    IF_NOT,     // bool false
    GREATER,    // float or int above threshold
    LESS,       // float or int below threshold
    EQUALS,     // int equal to threshold
    NOT_EQUAL,  // int different from threshold
};

// A test of one parameter that a transition needs to pass.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::IF;
    float threshold = 0;
};

}  // namespace engine
