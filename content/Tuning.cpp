#include "content/Tuning.h"

#include "content/ContentFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/TuningTable.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace content {

using nlohmann::json;
using Kind = TuningValue::Kind;

namespace {

// A number that is the same after conversion to the float the game keeps it in.
bool InRange(const json& j, double min, double max) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    // The cast to float rules out numbers such as 1e39, which is finite as a double but too large
    // for a float.
    return std::isfinite(v) && std::isfinite(static_cast<float>(v)) && v >= min && v <= max;
}

bool Numbers(const json& j, std::size_t count, double min, double max) {
    // The count must match exactly; Vec2 and Vec3 rely on it when they index the elements.
    if (!j.is_array() || j.size() != count) return false;
    for (const json& v : j)
        if (!InRange(v, min, max)) return false;
    return true;
}

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (binary 10xxxxxx). "é" is C3
// A9: C3 is counted and A9 is not, so the length is 1.
std::size_t Utf8Length(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

bool Follows(const TuningValue& rule, const json& j) {
    switch (rule.kind) {
        case Kind::NUMBER: return InRange(j, rule.min, rule.max);
        case Kind::WHOLE: return InRange(j, rule.min, rule.max) && std::floor(j.get<double>()) == j.get<double>();
        case Kind::FLAG: return j.is_boolean();
        case Kind::PAIR:
            return Numbers(j, 2, rule.min, rule.max) && (!rule.ordered || j[0].get<double>() <= j[1].get<double>());
        case Kind::POINT: return Numbers(j, 3, rule.min, rule.max);
        case Kind::TEXT: {
            if (!j.is_string()) return false;
            const double n = static_cast<double>(Utf8Length(j.get<std::string>()));
            return n >= rule.min && n <= rule.max;
        }
        case Kind::CURVE: {
            if (!j.is_array() || j.empty() || j.size() > TuningValue::kMaxCurvePoints) return false;
            double last = 0;
            for (const json& p : j) {
                if (!p.is_array() || p.size() != 2 || !InRange(p[0], 1, TuningValue::kMaxCurveLevel) ||
                    std::floor(p[0].get<double>()) != p[0].get<double>() || p[0].get<double>() <= last ||
                    !InRange(p[1], rule.min, rule.max))
                    return false;
                last = p[0].get<double>();
            }
            return true;
        }
        case Kind::COLORS: {
            if (!j.is_array() || j.size() < rule.min || j.size() > rule.max) return false;
            for (const json& c : j)
                if (!Numbers(c, 3, 0, 1) && !Numbers(c, 4, 0, 1)) return false;
            return true;
        }
    }
    return false;
}

// The value as the author wrote it, short enough for a message.
std::string Shown(const json& j) {
    std::string text = j.dump();
    // Text over 40 bytes is cut to 37 plus three dots, so the result is never longer than 40.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

}  // namespace

// Entries with a null default get no place in the map, which is how Value later tells the getter
// to use its fallback. The table is a global filled during static initialization, so create a
// Tuning only once main has started.
Tuning::Tuning() {
    for (const TuningValue& v : TuningTable::All())
        if (v.defaultJson) values_[v.Name()] = json::parse(v.defaultJson);
}

Tuning Tuning::Parse(const std::string& text, const std::string& fileName) {
    Tuning t;
    t.file_ = fileName;
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line turns into an engine::Error.
    json doc = json::parse(text, nullptr, false, true);  // comments allowed: the file documents itself
    if (doc.is_discarded()) throw engine::Error(fileName + ": not valid JSON");
    if (!doc.is_object()) throw engine::Error(fileName + ": must be a JSON object of sections");
    // Every bad value at once, so that an author fixes the file in one go.
    std::string errors;
    auto fail = [&](const std::string& where, const std::string& what) {
        errors += (errors.empty() ? "" : "\n") + fileName + ": " + where + ": " + what;
    };
    for (auto& [name, section] : doc.items()) {
        if (!section.is_object()) {
            fail(name, "must be an object of values");
            continue;
        }
        for (auto& [key, value] : section.items()) {
            // Unknown names are judged key by key, so an unknown section holding three keys adds
            // three entries to ignored_.
            const TuningValue* rule = TuningTable::Find(name, key);
            if (!rule) {
                t.ignored_.push_back(name + "." + key);
                continue;
            }
            if (!Follows(*rule, value)) {
                fail(rule->Name(), "must be " + rule->Rule() + ", not " + Shown(value));
                continue;
            }
            t.values_[rule->Name()] = value;
        }
    }
    // Throwing before the warnings means a refused file reports its errors alone, and the
    // half-filled Tuning never reaches the caller.
    if (!errors.empty()) throw engine::Error(errors);
    for (const std::string& key : t.ignored_)
        engine::Log::Warning(fileName + ": " + key + ": not a value the game reads; ignored");
    return t;
}

Tuning Tuning::Read(const std::string& path) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    return Parse(ContentFile::Read(path, name), name);
}

// The kind travels as an int because the header only forward-declares TuningValue and so cannot
// name its nested Kind. The returned pointer leads into values_ and lives no longer than this
// object.
const json* Tuning::Value(const char* section, const char* key, int kind) const {
    const TuningValue* rule = TuningTable::Find(section, key);
    if (!rule) return nullptr;
    // A getter of another kind than the table's is a fault of the code, not of the file.
    if (static_cast<int>(rule->kind) != kind)
        throw engine::Error("Tuning value " + rule->Name() + " is read as the wrong kind");
    auto value = values_.find(rule->Name());
    return value == values_.end() ? nullptr : &value->second;
}

// Serves NUMBER entries alone: asking for AIsController.count, a WHOLE entry, throws instead of
// converting.
float Tuning::Float(const char* section, const char* key, float fallback) const {
    const json* j = Value(section, key, static_cast<int>(Kind::NUMBER));
    return j ? j->get<float>() : fallback;
}

int Tuning::Int(const char* section, const char* key, int fallback) const {
    const json* j = Value(section, key, static_cast<int>(Kind::WHOLE));
    // Follows has already refused fractions, so the cast drops nothing.
    return j ? static_cast<int>(j->get<double>()) : fallback;
}

bool Tuning::Bool(const char* section, const char* key, bool fallback) const {
    const json* j = Value(section, key, static_cast<int>(Kind::FLAG));
    return j ? j->get<bool>() : fallback;
}

engine::Vec2 Tuning::Vec2(const char* section, const char* key, engine::Vec2 fallback) const {
    const json* j = Value(section, key, static_cast<int>(Kind::PAIR));
    return j ? engine::Vec2((*j)[0].get<float>(), (*j)[1].get<float>()) : fallback;
}

engine::Vec3 Tuning::Vec3(const char* section, const char* key, engine::Vec3 fallback) const {
    const json* j = Value(section, key, static_cast<int>(Kind::POINT));
    return j ? engine::Vec3((*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()) : fallback;
}

std::string Tuning::Text(const char* section, const char* key, const std::string& fallback) const {
    const json* j = Value(section, key, static_cast<int>(Kind::TEXT));
    return j ? j->get<std::string>() : fallback;
}

std::vector<engine::Color> Tuning::Colors(const char* section, const char* key,
                                          const std::vector<engine::Color>& fallback) const {
    const json* j = Value(section, key, static_cast<int>(Kind::COLORS));
    if (!j) return fallback;
    std::vector<engine::Color> out;
    // A colour of three numbers gets alpha 1: [1, 0.75, 0.3] becomes {1, 0.75, 0.3, 1}.
    for (const json& c : *j)
        out.push_back({c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() == 4 ? c[3].get<float>() : 1.0f});
    return out;
}

game::LevelCurve Tuning::Curve(const char* section, const char* key) const {
    const json* j = Value(section, key, static_cast<int>(Kind::CURVE));
    game::LevelCurve curve;
    if (j)
        for (const json& p : *j) curve.points.emplace_back(p[0].get<float>(), p[1].get<float>());
    return curve;
}

}  // namespace content
