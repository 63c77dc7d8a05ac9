#include "content/Tuning.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Error.h"

namespace content {

using nlohmann::json;

Tuning Tuning::Parse(const std::string& text, const std::string& fileName) {
    Tuning t;
    t.file_ = fileName;
    t.doc_ = json::parse(text, nullptr, false, true);  // comments allowed: the file documents itself
    if (t.doc_.is_discarded()) throw engine::Error(fileName + ": not valid JSON");
    if (!t.doc_.is_object()) throw engine::Error(fileName + ": must be a JSON object of sections");
    for (auto& [name, section] : t.doc_.items())
        if (!section.is_object()) throw engine::Error(fileName + ": " + name + ": must be an object of values");
    return t;
}

Tuning Tuning::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (!in) throw engine::Error(name + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), name);
}

const json* Tuning::Find(const char* section, const char* key) const {
    auto s = doc_.find(section);
    if (s == doc_.end()) return nullptr;
    auto k = s->find(key);
    return k == s->end() ? nullptr : &*k;
}

void Tuning::Fail(const char* section, const char* key, const char* what) const {
    throw engine::Error(file_ + ": " + section + "." + key + ": " + what);
}

std::vector<float> Tuning::Numbers(const json& j, const char* section, const char* key, std::size_t count) const {
    std::vector<float> out;
    if (!j.is_array() || j.size() != count) return out;
    for (auto& v : j) {
        if (!v.is_number() || !std::isfinite(v.get<double>())) return {};
        out.push_back(v.get<float>());
    }
    (void)section;
    (void)key;
    return out;
}

float Tuning::Float(const char* section, const char* key, float fallback) const {
    const json* j = Find(section, key);
    if (!j) return fallback;
    if (!j->is_number() || !std::isfinite(j->get<double>())) Fail(section, key, "must be a number");
    return j->get<float>();
}

int Tuning::Int(const char* section, const char* key, int fallback) const {
    const json* j = Find(section, key);
    if (!j) return fallback;
    if (!j->is_number_integer()) Fail(section, key, "must be a whole number");
    return j->get<int>();
}

bool Tuning::Bool(const char* section, const char* key, bool fallback) const {
    const json* j = Find(section, key);
    if (!j) return fallback;
    if (!j->is_boolean()) Fail(section, key, "must be true or false");
    return j->get<bool>();
}

engine::Vec2 Tuning::Vec2(const char* section, const char* key, engine::Vec2 fallback) const {
    const json* j = Find(section, key);
    if (!j) return fallback;
    auto n = Numbers(*j, section, key, 2);
    if (n.empty()) Fail(section, key, "must be a list of two numbers");
    return {n[0], n[1]};
}

engine::Vec3 Tuning::Vec3(const char* section, const char* key, engine::Vec3 fallback) const {
    const json* j = Find(section, key);
    if (!j) return fallback;
    auto n = Numbers(*j, section, key, 3);
    if (n.empty()) Fail(section, key, "must be a list of three numbers");
    return {n[0], n[1], n[2]};
}

std::string Tuning::Text(const char* section, const char* key, const std::string& fallback) const {
    const json* j = Find(section, key);
    if (!j) return fallback;
    if (!j->is_string()) Fail(section, key, "must be a text");
    return j->get<std::string>();
}

std::vector<engine::Color> Tuning::Colors(const char* section, const char* key,
                                          const std::vector<engine::Color>& fallback) const {
    const json* j = Find(section, key);
    if (!j) return fallback;
    if (!j->is_array() || j->empty()) Fail(section, key, "must be a non-empty list of colours");
    std::vector<engine::Color> out;
    for (auto& c : *j) {
        auto n = Numbers(c, section, key, c.is_array() && c.size() == 4 ? 4 : 3);
        if (n.empty()) Fail(section, key, "each colour must be a list of three or four numbers");
        out.push_back({n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f});
    }
    return out;
}

}  // namespace content
