#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace content {

// The editor values of the race, read from content/tuning.json: sections named after the
// component or asset they tune, each a set of keys. A value that is missing takes the
// default the caller gives; a value of the wrong kind is refused with an engine::Error
// naming the file, the section and the key ("tuning.json: CharacterMoveController.speedRange:
// must be a list of two numbers").
class Tuning {
public:
    Tuning() = default;
    static Tuning Parse(const std::string& jsonText, const std::string& fileName);
    static Tuning Read(const std::string& path);

    float Float(const char* section, const char* key, float fallback) const;
    int Int(const char* section, const char* key, int fallback) const;
    bool Bool(const char* section, const char* key, bool fallback) const;
    engine::Vec2 Vec2(const char* section, const char* key, engine::Vec2 fallback) const;
    engine::Vec3 Vec3(const char* section, const char* key, engine::Vec3 fallback) const;
    std::string Text(const char* section, const char* key, const std::string& fallback) const;
    std::vector<engine::Color> Colors(const char* section, const char* key,
                                      const std::vector<engine::Color>& fallback) const;

private:
    const nlohmann::json* Find(const char* section, const char* key) const;
    [[noreturn]] void Fail(const char* section, const char* key, const char* what) const;
    std::vector<float> Numbers(const nlohmann::json& j, const char* section, const char* key, std::size_t count) const;

    nlohmann::json doc_ = nlohmann::json::object();
    std::string file_ = "tuning";
};

}  // namespace content
