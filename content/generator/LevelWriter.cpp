#include "content/generator/LevelWriter.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/FloatChars.h"

namespace content {

namespace {

// The shortest text that reads back as the same float (FloatChars: the browser build's
// standard library has no floating-point to_chars).
std::string Number(float v) {
    if (v == 0) return "0";  // and not "-0"
    std::string text = v < 0 ? "-" : "";
    text += engine::FloatChars::ShortestFixedAbs(v);
    return text;
}

std::string List(const std::vector<float>& values) {
    std::string s = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) s += ", ";
        s += Number(values[i]);
    }
    s += "]";
    return s;
}

std::string Colour(const engine::Color& c) {
    std::vector<float> v{c.r, c.g, c.b};
    if (c.a != 1) v.push_back(c.a);
    return List(v);
}

// Appends each piece in turn (a chain of string sums trips a false alarm of GCC 12).
void Add(std::string& s, std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) s += piece;
}

std::string Rows(const std::vector<ItemRow>& rows) {
    std::string s = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ItemRow& r = rows[i];
        Add(s, {i ? "," : "", "\n    {\"from\": ", Number(r.from), ", \"to\": ", Number(r.to), ", \"every\": ",
                Number(r.every), ", \"lanes\": ", List(r.lanes)});
        if (r.height != ItemRow{}.height) Add(s, {", \"height\": ", Number(r.height)});
        s += "}";
    }
    s += rows.empty() ? "]" : "\n  ]";
    return s;
}

}  // namespace

std::string LevelWriter::ToJson(const LevelData& level) {
    const LevelData defaults;
    std::string s = "{\n";
    if (level.first) s += "  \"first\": true,\n";
    Add(s, {"  \"name\": ", nlohmann::json(level.name).dump(), ",\n"});
    if (level.theme != defaults.theme) Add(s, {"  \"theme\": ", nlohmann::json(level.theme).dump(), ",\n"});
    if (level.difficulty >= 0) Add(s, {"  \"difficulty\": ", Number(level.difficulty), ",\n"});
    s += "  \"curves\": [";
    for (std::size_t c = 0; c < level.curves.size(); ++c) {
        Add(s, {c ? "," : "", "\n    {\"points\": ["});
        for (std::size_t p = 0; p < level.curves[c].size(); ++p) {
            const engine::Vec3& v = level.curves[c][p];
            Add(s, {p ? "," : "", "\n      ", List({v.x, v.y, v.z})});
        }
        s += "\n    ]}";
    }
    s += "\n  ],\n  \"ground\": [";
    for (std::size_t g = 0; g < level.ground.size(); ++g) {
        const GroundRun& r = level.ground[g];
        Add(s, {g ? "," : "", "\n    {\"from\": ", Number(r.from), ", \"to\": ", Number(r.to), ", \"width\": ",
                Number(r.width)});
        if (r.depth != GroundRun{}.depth) Add(s, {", \"depth\": ", Number(r.depth)});
        s += "}";
    }
    Add(s, {"\n  ],\n  \"food\": ", Rows(level.food), ",\n  \"coins\": ", Rows(level.coins), ",\n"});
    Add(s, {"  \"checkpoints\": ", List(level.checkpoints), ",\n"});
    if (level.grass != defaults.grass) Add(s, {"  \"grass\": ", Colour(level.grass), ",\n"});
    if (level.rock != defaults.rock) Add(s, {"  \"rock\": ", Colour(level.rock), ",\n"});
    Add(s, {"  \"finish\": ", Number(level.finish), "\n}\n"});
    return s;
}

}  // namespace content
