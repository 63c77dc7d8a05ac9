#include "content/ThemeFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "content/ContentFile.h"
#include "engine/core/Error.h"

namespace content {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxThemes = 100;

class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw engine::Error(file_ + ": " + path + ": " + what);
    }
    engine::Color Colour(const json& j, const std::string& path) const {
        const char* rule = "must be a list of three or four numbers from 0 to 1";
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Fail(path, rule);
        float v[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) Fail(path, rule);
            v[i] = j[i].get<float>();
            if (!(v[i] >= 0 && v[i] <= 1)) Fail(path, rule);
        }
        return {v[0], v[1], v[2], v[3]};
    }

private:
    std::string file_;
};

}  // namespace

const std::vector<std::string>& ThemeFile::FoodKinds() {
    static const std::vector<std::string> kinds{"burger", "doughnut", "cake", "apple"};
    return kinds;
}

const std::vector<std::string>& ThemeFile::PropKinds() {
    static const std::vector<std::string> kinds{"trees", "palms", "lollipops", "lanterns"};
    return kinds;
}

const ThemeData* ThemeFile::Find(const std::vector<ThemeData>& themes, const std::string& name) {
    auto it = std::find_if(themes.begin(), themes.end(), [&](const ThemeData& t) { return t.name == name; });
    return it == themes.end() ? nullptr : &*it;
}

bool ThemeFile::Dress(LevelData& level, const std::vector<ThemeData>& themes, std::string* why) {
    const ThemeData* theme = Find(themes, level.theme);
    if (!theme) {
        if (why) *why = level.file + ": theme: there is no theme \"" + level.theme + "\" in themes.json";
        return false;
    }
    const LevelData unset;
    if (level.grass == unset.grass) level.grass = theme->grass;
    if (level.rock == unset.rock) level.rock = theme->earth;
    level.base = theme->rock;
    level.look = *theme;
    return true;
}

std::vector<ThemeData> ThemeFile::Parse(const std::string& text, const std::string& fileName) {
    Reader r(fileName);
    json doc;
    try {
        doc = json::parse(text, nullptr, true, true);
    } catch (const json::exception& e) {
        throw engine::Error(fileName + ": is not JSON: " + e.what());
    }
    if (!doc.is_object() || doc.empty()) throw engine::Error(fileName + ": must be an object of themes by name");
    if (doc.size() > kMaxThemes) throw engine::Error(fileName + ": holds more than " + std::to_string(kMaxThemes) + " themes");
    std::vector<ThemeData> themes;
    for (const auto& [name, body] : doc.items()) {
        ThemeData t;
        t.name = name;
        if (name.empty() || name.size() > 40) r.Fail("\"" + name + "\"", "a theme's name must be 1 to 40 characters");
        if (!body.is_object()) r.Fail(name, "must be an object");
        for (const auto& [key, value] : body.items()) {
            const std::string path = name + "." + key;
            if (key == "grass") t.grass = r.Colour(value, path);
            else if (key == "earth") t.earth = r.Colour(value, path);
            else if (key == "rock") t.rock = r.Colour(value, path);
            else if (key == "sea") t.sea = r.Colour(value, path);
            else if (key == "sky") t.sky = r.Colour(value, path);
            else if (key == "fog") t.fog = r.Colour(value, path);
            else if (key == "flags") t.flags = r.Colour(value, path);
            else if (key == "food") {
                if (!value.is_array() || value.empty() || value.size() > 16)
                    r.Fail(path, "must be a list of 1 to 16 food kinds");
                t.food.clear();
                for (std::size_t i = 0; i < value.size(); ++i) {
                    const auto& kinds = FoodKinds();
                    if (!value[i].is_string() ||
                        std::find(kinds.begin(), kinds.end(), value[i].get<std::string>()) == kinds.end())
                        r.Fail(path + "[" + std::to_string(i) + "]", "must be one of burger, doughnut, cake, apple");
                    t.food.push_back(value[i].get<std::string>());
                }
            } else if (key == "props") {
                const auto& kinds = PropKinds();
                if (!value.is_string() || (value.get<std::string>() != "none" &&
                                           std::find(kinds.begin(), kinds.end(), value.get<std::string>()) == kinds.end()))
                    r.Fail(path, "must be one of trees, palms, lollipops, lanterns, none");
                t.props = value.get<std::string>();
            } else {
                r.Fail(path, "is not a field of a theme (grass, earth, rock, sea, sky, fog, flags, food, props)");
            }
        }
        themes.push_back(std::move(t));
    }
    return themes;
}

std::vector<ThemeData> ThemeFile::Read(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return Parse(ContentFile::Read(path, name), name);
}

}  // namespace content
