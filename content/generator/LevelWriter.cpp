#include "content/generator/LevelWriter.h"

#include <nlohmann/json.hpp>

#include "engine/core/FloatChars.h"

namespace content {

namespace {

// The shortest text that reads back as the same float (FloatChars: the browser build's
// standard library has no floating-point to_chars).
std::string Number(float v) {
    if (v == 0) return "0";  // and not "-0"
    return (v < 0 ? "-" : "") + engine::FloatChars::ShortestFixedAbs(v);
}

std::string List(const std::vector<float>& values) {
    std::string s = "[";
    for (std::size_t i = 0; i < values.size(); ++i) s += (i ? ", " : "") + Number(values[i]);
    return s + "]";
}

std::string Colour(const engine::Color& c) {
    std::vector<float> v{c.r, c.g, c.b};
    if (c.a != 1) v.push_back(c.a);
    return List(v);
}

std::string Rows(const std::vector<ItemRow>& rows) {
    std::string s = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ItemRow& r = rows[i];
        s += std::string(i ? "," : "") + "\n    {\"from\": " + Number(r.from) + ", \"to\": " + Number(r.to) +
             ", \"every\": " + Number(r.every) + ", \"lanes\": " + List(r.lanes);
        if (r.height != ItemRow{}.height) s += ", \"height\": " + Number(r.height);
        s += "}";
    }
    return s + (rows.empty() ? "]" : "\n  ]");
}

}  // namespace

std::string LevelWriter::ToJson(const LevelData& level) {
    const LevelData defaults;
    std::string s = "{\n";
    if (level.first) s += "  \"first\": true,\n";
    s += "  \"name\": " + nlohmann::json(level.name).dump() + ",\n";
    if (level.theme != defaults.theme) s += "  \"theme\": " + nlohmann::json(level.theme).dump() + ",\n";
    if (level.difficulty >= 0) s += "  \"difficulty\": " + Number(level.difficulty) + ",\n";
    s += "  \"curves\": [";
    for (std::size_t c = 0; c < level.curves.size(); ++c) {
        s += std::string(c ? "," : "") + "\n    {\"points\": [";
        for (std::size_t p = 0; p < level.curves[c].size(); ++p) {
            const engine::Vec3& v = level.curves[c][p];
            s += std::string(p ? "," : "") + "\n      " + List({v.x, v.y, v.z});
        }
        s += "\n    ]}";
    }
    s += "\n  ],\n  \"ground\": [";
    for (std::size_t g = 0; g < level.ground.size(); ++g) {
        const GroundRun& r = level.ground[g];
        s += std::string(g ? "," : "") + "\n    {\"from\": " + Number(r.from) + ", \"to\": " + Number(r.to) +
             ", \"width\": " + Number(r.width);
        if (r.depth != GroundRun{}.depth) s += ", \"depth\": " + Number(r.depth);
        s += "}";
    }
    s += "\n  ],\n  \"food\": " + Rows(level.food) + ",\n  \"coins\": " + Rows(level.coins) + ",\n";
    s += "  \"checkpoints\": " + List(level.checkpoints) + ",\n";
    if (level.grass != defaults.grass) s += "  \"grass\": " + Colour(level.grass) + ",\n";
    if (level.rock != defaults.rock) s += "  \"rock\": " + Colour(level.rock) + ",\n";
    s += "  \"finish\": " + Number(level.finish) + "\n}\n";
    return s;
}

}  // namespace content
