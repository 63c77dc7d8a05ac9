#pragma once

namespace engine {

// The engine's humanoid bone identifiers. The numbers are fixed: content and saved data
// refer to bones by them (the fingers, 24 to 53, are not mapped by this engine).
enum class HumanBone {
    HIPS = 0,
    LEFT_UPPER_LEG = 1,
    RIGHT_UPPER_LEG = 2,
    LEFT_LOWER_LEG = 3,
    RIGHT_LOWER_LEG = 4,
    LEFT_FOOT = 5,
    RIGHT_FOOT = 6,
    SPINE = 7,
    CHEST = 8,
    NECK = 9,
    HEAD = 10,
    LEFT_SHOULDER = 11,
    RIGHT_SHOULDER = 12,
    LEFT_UPPER_ARM = 13,
    RIGHT_UPPER_ARM = 14,
    LEFT_LOWER_ARM = 15,
    RIGHT_LOWER_ARM = 16,
    LEFT_HAND = 17,
    RIGHT_HAND = 18,
    LEFT_TOES = 19,
    RIGHT_TOES = 20,
    LEFT_EYE = 21,
    RIGHT_EYE = 22,
    JAW = 23,
    UPPER_CHEST = 54,
    LAST_BONE = 55,  // one past the last identifier; not a bone
};

}  // namespace engine
