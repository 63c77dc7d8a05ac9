#include "content/TuningTable.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace content {

namespace {

using K = TuningValue::Kind;

std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

// Ranges are what still makes a race that can be played and won: negative speeds, a
// weightless body or a crowd of thousands are refused rather than played.
const std::vector<TuningValue> kValues = {
    {"Level", "waterLevel", K::NUMBER, "-4", -100, 100},
    {"Level", "checkPointWidth", K::NUMBER, "14", 2, 100},
    {"LevelsController", "doShuffle", K::FLAG, "true"},
    {"GlobalState", "logOnChange", K::FLAG, "false"},
    {"Rigidbody", "mass", K::NUMBER, "1", 0.1, 100},
    {"Rigidbody", "drag", K::NUMBER, "2", 0, 20},
    {"CharacterMoveController", "rotationSpeed", K::NUMBER, "15", 0.1, 50},
    {"CharacterMoveController", "maxVelocityMagnitude", K::NUMBER, "15", 1, 100},
    {"CharacterMoveController", "flySpeedForward", K::NUMBER, "0.4", 0, 5},
    {"CharacterMoveController", "flySpeedUp", K::NUMBER, "0.24", 0, 5},
    {"CharacterMoveController", "flySpeedDown", K::NUMBER, "0.05", 0, 5},
    {"CharacterMoveController", "speedRange", K::PAIR, "[0.3, 0.5]", 0.05, 5, true},
    {"CharacterMoveController", "lerpRotation", K::FLAG, "true"},
    {"CharacterEatController", "nbFoodMax", K::NUMBER, "10", 1, 1000},
    {"CharacterEatController", "flyWeightDeltaTime", K::NUMBER, "0.25", 0.01, 10},
    {"CharacterEatController", "animSpeedRange", K::PAIR, "[1, 1.6]", 0.1, 10, true},
    {"CharacterEatController", "sizeRange", K::PAIR, "[1, 1.5]", 0.2, 5, true},
    {"FoodController", "delayReappear", K::NUMBER, "1.5", 0, 60},
    {"Player", "name", K::TEXT, "\"You\"", 1, 24},
    {"Player", "start", K::POINT, "[0, 0.05, 0]", -50, 50},
    {"PlayerMoveController", "fakeJoystick", K::FLAG, "true"},
    {"PlayerMoveController", "rotationMultiplier", K::NUMBER, "120", 1, 2000},
    {"PlayerMoveController", "radiusAngleForward", K::NUMBER, "60", 1, 180},
    {"PlayerMoveController", "delayBetweenForwardCheck", K::NUMBER, "0.5", 0.02, 10},
    {"AIsController", "count", K::WHOLE, "5", 0, 24},
    {"AIsController", "initialDistance", K::NUMBER, "1", -50, 50},
    {"AIsController", "distanceBetweenAIs", K::NUMBER, "1.5", 0, 20},
    {"AIsController", "maxOffsetX", K::NUMBER, "3", 0, 20},
    {"AIsController", "colors", K::COLORS,
     "[[0.4, 0.7, 1], [1, 0.75, 0.3], [0.55, 0.9, 0.45], [0.55, 0.45, 1], [0.9, 0.9, 0.95], [0.35, 0.9, 0.85]]", 1, 32},
    {"AIMoveController", "durationBetweenNext", K::NUMBER, "0.35", 0.02, 10},
    {"AIMoveController", "durationBetweenNextFlying", K::NUMBER, "0.2", 0.02, 10},
    {"AIMoveController", "nextDistanceOffset", K::NUMBER, "6", 0, 100},
    {"AIMoveController", "xRangeFromCurve", K::NUMBER, "2.5", 0, 20},
    {"AIMoveController", "nextDistanceFlyOffsetRange", K::PAIR, "[6, 14]", 0, 100, true},
    {"AIMoveController", "maxDistanceToPlayer", K::NUMBER, "25", 1, 1000},
    {"AIMoveController", "delayBetweenDistanceCheck", K::NUMBER, "2", 0.1, 60},
    {"AIMoveController", "adjustedDistanceFromPlayerRange", K::PAIR, "[6, 12]", 0, 100, true},
    {"CameraController", "menuOffset", K::POINT, "[0, 2.6, 7]", -100, 100},
    {"CameraController", "raceOffset", K::POINT, "[0, 7, -10]", -100, 100},
    {"CameraController", "finishOffset", K::POINT, "[2, 6, 13]", -100, 100},
    {"CameraController", "menuAim", K::POINT, "[0, 1, 0]", -100, 100},
    {"CameraController", "raceAim", K::POINT, "[0, 1, 0]", -100, 100},
    {"CameraController", "finishAim", K::POINT, "[0, -2.5, 0]", -100, 100},
    // Each framing's field of view on a 16:9 phone, a tall phone and a tablet; its offsets
    // on the last two default to its 16:9 offset (CameraController.<framing>Offset).
    {"CameraScalerAdapter", "menuFov", K::POINT, "[55, 60, 50]", 10, 120},
    {"CameraScalerAdapter", "raceFov", K::POINT, "[55, 60, 50]", 10, 120},
    {"CameraScalerAdapter", "finishFov", K::POINT, "[55, 60, 50]", 10, 120},
    {"CameraScalerAdapter", "menuOffsetTall", K::POINT, nullptr, -100, 100},
    {"CameraScalerAdapter", "menuOffsetWide", K::POINT, nullptr, -100, 100},
    {"CameraScalerAdapter", "raceOffsetTall", K::POINT, nullptr, -100, 100},
    {"CameraScalerAdapter", "raceOffsetWide", K::POINT, nullptr, -100, 100},
    {"CameraScalerAdapter", "finishOffsetTall", K::POINT, nullptr, -100, 100},
    {"CameraScalerAdapter", "finishOffsetWide", K::POINT, nullptr, -100, 100},
    {"CanvasScaler", "referenceResolution", K::PAIR, "[1080, 1920]", 16, 16384},
    {"CanvasScaler", "matchByScreenClass", K::POINT, "[0.5, 0, 1]", 0, 1},
    {"SettingsColumn", "distanceBetweenEach", K::NUMBER, "190", 0, 1000},
    {"Sound", "eat", K::NUMBER, "0.8", 0, 1},
    {"Sound", "fart", K::NUMBER, "0.8", 0, 1},
    {"Sound", "splash", K::NUMBER, "0.8", 0, 1},
    {"Sound", "coin", K::NUMBER, "0.8", 0, 1},
    {"Sound", "win", K::NUMBER, "0.8", 0, 1},
    {"Sound", "lose", K::NUMBER, "0.8", 0, 1},
    {"Sound", "button", K::NUMBER, "0.8", 0, 1},
    {"SlowMotion", "in", K::NUMBER, "0.15", 0, 5},
    {"SlowMotion", "freeze", K::NUMBER, "0.35", 0, 5},
    {"SlowMotion", "out", K::NUMBER, "0.5", 0, 5},
    // The challenge over the level number (docs/tuning.md, "Difficulty").
    {"Difficulty", "computerPace", K::CURVE, "[[1, 1]]", 0.1, 3},
    {"Difficulty", "computerLineSpread", K::CURVE, "[[1, 1]]", 0, 8},
    {"Difficulty", "sideFallAhead", K::CURVE, "[[1, 0]]", 0, 80},
    {"Difficulty", "gapTries", K::CURVE, "[[1, 2]]", 1, 2},
    // 1024 x 1024: a 1080 x 2340 phone draws its scene at 0.64 scale.
    {"Render", "pixelBudget", K::WHOLE, "1048576", 65536, 67108864},
};

}  // namespace

std::string TuningValue::Rule() const {
    const std::string range = " from " + Num(min) + " to " + Num(max);
    switch (kind) {
        case K::NUMBER: return "a number" + range;
        case K::WHOLE: return "a whole number" + range;
        case K::FLAG: return "true or false";
        case K::PAIR:
            return "a list of two numbers" + range + (ordered ? ", the first not above the second" : "");
        case K::POINT: return "a list of three numbers" + range;
        case K::TEXT: return "a text of " + Num(min) + " to " + Num(max) + " characters";
        case K::COLORS: return "a list of " + Num(min) + " to " + Num(max) + " colours, each three or four numbers from 0 to 1";
        case K::CURVE:
            return "a list of 1 to " + Num(TuningValue::kMaxCurvePoints) +
                   " points [level, value], the levels whole numbers rising from 1, the values" + range;
    }
    return "";
}

std::string TuningValue::DefaultText() const {
    if (!defaultJson) return "the 16:9 offset";
    const nlohmann::json value = nlohmann::json::parse(defaultJson);
    if (kind == K::COLORS) return std::to_string(value.size()) + " colours";
    if (kind == K::CURVE) {
        std::string text = "[";
        for (std::size_t i = 0; i < value.size(); ++i)
            text += (i ? ", [" : "[") + Num(value[i][0].get<double>()) + ", " + Num(value[i][1].get<double>()) + "]";
        return text + "]";
    }
    if (!value.is_array()) return value.is_number() ? Num(value.get<double>()) : value.dump();
    std::string text = "[";
    for (std::size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + Num(value[i].get<double>());
    return text + "]";
}

// Entries come in the order of the table, and the reference stays valid for the rest of the run
// because the vector is const and global.
const std::vector<TuningValue>& TuningTable::All() { return kValues; }

// Walks the table from the top and compares both names exactly, case included. The first match
// wins, so a section and key pair should appear once: with a duplicate, checks would use the first
// entry while the constructor of Tuning would keep the default of the last. The returned pointer
// leads into the table, so nobody has to free it.
const TuningValue* TuningTable::Find(const std::string& section, const std::string& key) {
    for (const TuningValue& v : kValues)
        if (section == v.section && key == v.key) return &v;
    return nullptr;
}

}  // namespace content
