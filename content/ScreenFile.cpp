#include "content/ScreenFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "content/Palette.h"
#include "content/StringKeys.h"
#include "content/ContentFile.h"
#include "engine/core/Error.h"
#include "engine/core/FloatChars.h"

namespace content {

namespace {

using json = nlohmann::ordered_json;  // constants are read in the file's order
using Kind = ScreenElement::Kind;
using Alignment = engine::Text::Alignment;


const std::map<std::string, Kind> kKinds = {
    {"group", Kind::GROUP}, {"box", Kind::BOX}, {"panel", Kind::PANEL}, {"text", Kind::TEXT}, {"button", Kind::BUTTON}};
const std::map<std::string, engine::Vec2> kAnchors = {
    {"center", {0.5f, 0.5f}}, {"top", {0.5f, 1}},    {"bottom", {0.5f, 0}},  {"left", {0, 0.5f}},
    {"right", {1, 0.5f}},     {"topLeft", {0, 1}},   {"topRight", {1, 1}},   {"bottomLeft", {0, 0}},
    {"bottomRight", {1, 0}}};
const std::map<std::string, Alignment> kAlignments = {
    {"center", Alignment::MIDDLE_CENTER}, {"left", Alignment::MIDDLE_LEFT}, {"right", Alignment::MIDDLE_RIGHT}};

std::string Names(const auto& map) {
    std::string out;
    for (const auto& [name, value] : map) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// A sum, difference, product or quotient of numbers and constants, with brackets.
class Expression {
public:
    Expression(std::string_view text, const std::map<std::string, float>& constants)
        : text_(text), constants_(constants) {}

    // False, with `error` said, when the text is not such an expression.
    bool Evaluate(float& value, std::string& error) {
        try {
            value = Sum();
            Skip();
            if (at_ != text_.size()) throw std::string("unexpected '") + text_[at_] + "'";
            if (!std::isfinite(value)) throw std::string("is not a finite number");
            return true;
        } catch (const std::string& e) {
            error = e;
            return false;
        }
    }

private:
    void Skip() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }
    bool Take(char c) {
        Skip();
        if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
        return false;
    }
    float Sum() {
        float v = Product();
        for (;;) {
            if (Take('+')) v += Product();
            else if (Take('-')) v -= Product();
            else return v;
        }
    }
    float Product() {
        float v = Unary();
        for (;;) {
            if (Take('*')) v *= Unary();
            else if (Take('/')) {
                const float d = Unary();
                if (d == 0) throw std::string("divides by zero");
                v /= d;
            } else return v;
        }
    }
    float Unary() {
        if (Take('-')) return -Unary();
        if (Take('(')) {
            const float v = Sum();
            if (!Take(')')) throw std::string("a '(' without its ')'");
            return v;
        }
        Skip();
        const std::size_t start = at_;
        if (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.')) {
            while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.')) ++at_;
            double v = 0;
            if (!engine::FloatChars::ParseDouble(text_.substr(start, at_ - start), v))
                throw std::string("a malformed number");
            return static_cast<float>(v);
        }
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) ++at_;
        if (at_ == start) throw std::string(at_ < text_.size() ? std::string("unexpected '") + text_[at_] + "'" : "ends too soon");
        const std::string name(text_.substr(start, at_ - start));
        auto it = constants_.find(name);
        if (it == constants_.end()) throw "\"" + name + "\" is not a constant of this file";
        return it->second;
    }

    std::string_view text_;
    const std::map<std::string, float>& constants_;
    std::size_t at_ = 0;
};

class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw engine::Error(file_ + ": " + where + ": " + what);
    }

    float Number(const json& j, const std::string& where, float min, float max) const {
        const std::string rule = "must be a number from " + Text(min) + " to " + Text(max);
        float v = 0;
        if (j.is_number()) {
            v = j.get<float>();
        } else if (j.is_string()) {
            std::string error;
            if (!Expression(j.get_ref<const std::string&>(), constants).Evaluate(v, error))
                Fail(where, "\"" + j.get<std::string>() + "\": " + error);
        } else {
            Fail(where, rule + " or a sum of the file's constants");
        }
        if (!(v >= min && v <= max)) Fail(where, rule + " (it is " + Text(v) + ")");
        return v;
    }

    engine::Vec2 Pair(const json& j, const std::string& where, float min, float max) const {
        if (!j.is_array() || j.size() != 2) Fail(where, "must be two numbers from " + Text(min) + " to " + Text(max));
        return {Number(j[0], where + "[0]", min, max), Number(j[1], where + "[1]", min, max)};
    }

    engine::Vec2 Point(const json& j, const std::string& where) const {
        if (j.is_string()) {
            auto it = kAnchors.find(j.get<std::string>());
            if (it == kAnchors.end()) Fail(where, "must be one of " + Names(kAnchors) + " or two numbers from 0 to 1");
            return it->second;
        }
        return Pair(j, where, 0, 1);
    }

    const std::string& String(const json& j, const std::string& where) const {
        if (!j.is_string() || j.get_ref<const std::string&>().empty()) Fail(where, "must be a name in double quotes");
        return j.get_ref<const std::string&>();
    }

    bool Flag(const json& j, const std::string& where) const {
        if (!j.is_boolean()) Fail(where, "must be true or false");
        return j.get<bool>();
    }

    static std::string Text(float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }

    std::map<std::string, float> constants;

private:
    std::string file_;
};

bool IsName(const std::string& s) {
    return !s.empty() && s.size() <= 60 && std::isalpha(static_cast<unsigned char>(s[0])) &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

ScreenElement ReadElement(const Reader& r, const json& j, const std::string& where) {
    if (!j.is_object()) r.Fail(where, "must be an object");
    ScreenElement e;
    if (!j.contains("name")) r.Fail(where, "has no \"name\"");
    e.name = r.String(j["name"], where + ".name");
    if (!IsName(e.name)) r.Fail(where + ".name", "must be letters, digits and '_', from a letter, up to 60");
    const std::string at = e.name + ".";
    if (!j.contains("kind")) r.Fail(e.name, "has no \"kind\"");
    auto kind = kKinds.find(r.String(j["kind"], at + "kind"));
    if (kind == kKinds.end()) r.Fail(at + "kind", "must be one of " + Names(kKinds));
    e.kind = kind->second;
    e.fill = e.kind == Kind::GROUP;
    const bool visible = e.kind == Kind::PANEL || e.kind == Kind::TEXT || e.kind == Kind::BUTTON;
    e.takesTaps = e.kind == Kind::BUTTON;
    bool sized = false, filled = false;
    for (const auto& [key, value] : j.items()) {
        const std::string field = at + key;
        if (key == "name" || key == "kind") continue;
        if (key == "parent") e.parent = r.String(value, field);
        else if (key == "anchor") e.anchor = r.Point(value, field);
        else if (key == "pivot") e.pivot = r.Point(value, field);
        else if (key == "size") e.size = r.Pair(value, field, 0, ScreenFile::kMaxUnits), sized = true;
        else if (key == "at") e.at = r.Pair(value, field, -ScreenFile::kMaxUnits, ScreenFile::kMaxUnits);
        else if (key == "fill") e.fill = r.Flag(value, field), filled = true;
        else if (key == "rotation") e.rotation = r.Number(value, field, -360, 360);
        else if (key == "active") e.active = r.Flag(value, field);
        else if (key == "keepClear") e.keepClear = r.Flag(value, field);
        else if (key == "animation") {
            e.animation = r.String(value, field);
            const auto& animations = ScreenFile::Animations();
            if (std::find(animations.begin(), animations.end(), e.animation) == animations.end())
                r.Fail(field, "\"" + e.animation + "\" is not an animation (pulse)");
        }
        else if (key == "takesTaps" && visible) e.takesTaps = r.Flag(value, field);
        else if (key == "colour" && visible) {
            e.colour = r.String(value, field);
            if (!Palette::Find(e.colour)) r.Fail(field, "\"" + e.colour + "\" is not a colour of the palette");
        } else if (key == "sprite" && (e.kind == Kind::PANEL || e.kind == Kind::BUTTON)) {
            e.sprite = r.String(value, field);
            const auto& sprites = ScreenFile::Sprites();
            if (std::find(sprites.begin(), sprites.end(), e.sprite) == sprites.end())
                r.Fail(field, "\"" + e.sprite + "\" is not a sprite (coin, gear, button, panel)");
        } else if (key == "text" && e.kind == Kind::TEXT) {
            e.text = r.String(value, field);
            if (!StringKeys::Find(e.text)) r.Fail(field, "\"" + e.text + "\" is not a key of the game's texts");
        } else if (key == "fontSize" && e.kind == Kind::TEXT) {
            e.fontSize = r.Number(value, field, 8, ScreenFile::kMaxFontSize);
        } else if (key == "outline" && e.kind == Kind::TEXT) {
            e.outline = r.Number(value, field, 0, 0.5f);
        } else if (key == "align" && e.kind == Kind::TEXT) {
            auto it = kAlignments.find(r.String(value, field));
            if (it == kAlignments.end()) r.Fail(field, "must be one of " + Names(kAlignments));
            e.align = it->second;
        } else {
            r.Fail(field, "is not a field of a " + std::string(kind->first) + " element");
        }
    }
    if (sized && !filled) e.fill = false;  // a group given a size is a box of that size
    if (e.kind == Kind::TEXT && e.fontSize == 0) r.Fail(at + "fontSize", "a text needs its font size");
    if (!e.fill && (e.size.x == 0 || e.size.y == 0) && e.kind != Kind::BOX)
        r.Fail(at + "size", "must be given, neither side 0, unless the element fills its parent");
    return e;
}

// Puts each element after its parent; refuses an unknown parent and a loop of parents.
std::vector<ScreenElement> Ordered(const Reader& r, std::vector<ScreenElement> elements) {
    // Names are unique in their parent; a parent is named by a name unique in the screen.
    std::map<std::string, std::size_t> index;
    std::map<std::string, int> count;
    std::set<std::pair<std::string, std::string>> inParent;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        index.emplace(elements[i].name, i);
        ++count[elements[i].name];
        if (!inParent.emplace(elements[i].parent, elements[i].name).second)
            r.Fail(elements[i].name, "two elements of this name have one parent");
    }
    for (const ScreenElement& e : elements) {
        if (e.parent.empty()) continue;
        if (!index.count(e.parent)) r.Fail(e.name + ".parent", "\"" + e.parent + "\" is not an element of this screen");
        if (count[e.parent] > 1)
            r.Fail(e.name + ".parent", "\"" + e.parent + "\" names more than one element; a parent's name must be unique");
    }
    std::vector<ScreenElement> out;
    std::vector<int> state(elements.size(), 0);  // 0 not seen, 1 on the way, 2 placed
    std::function<void(std::size_t)> place = [&](std::size_t i) {
        if (state[i] == 2) return;
        if (state[i] == 1) r.Fail(elements[i].name + ".parent", "the parents go round in a loop");
        state[i] = 1;
        if (!elements[i].parent.empty()) place(index[elements[i].parent]);
        state[i] = 2;
        out.push_back(elements[i]);
    };
    for (std::size_t i = 0; i < elements.size(); ++i) place(i);
    return out;
}

}  // namespace

const ScreenElement* ScreenData::Find(const std::string& elementName) const {
    auto it = std::find_if(elements.begin(), elements.end(), [&](const ScreenElement& e) { return e.name == elementName; });
    return it == elements.end() ? nullptr : &*it;
}

const ScreenElement& ScreenData::At(const std::string& elementName, const std::string& parent) const {
    for (const ScreenElement& e : elements)
        if (e.name == elementName && (parent.empty() || e.parent == parent)) return e;
    throw engine::Error("ui/" + name + ".json: has no element \"" + (parent.empty() ? "" : parent + "/") + elementName +
                        "\", which the game needs");
}

const std::vector<std::string>& ScreenFile::Animations() {
    static const std::vector<std::string> animations{"pulse"};
    return animations;
}

const std::vector<std::string>& ScreenFile::Sprites() {
    static const std::vector<std::string> sprites{"coin", "gear", "button", "panel", "dot"};
    return sprites;
}

ScreenData ScreenFile::Parse(const std::string& text, const std::string& fileName) {
    json doc;
    try {
        doc = json::parse(text, nullptr, true, true);
    } catch (const json::exception& e) {
        throw engine::Error(fileName + ": is not JSON: " + e.what());
    }
    Reader r(fileName);
    if (!doc.is_object()) throw engine::Error(fileName + ": must be an object with \"elements\"");
    ScreenData screen;
    screen.name = std::filesystem::path(fileName).stem().string();
    for (const auto& [key, value] : doc.items()) {
        if (key == "constants") {
            if (!value.is_object()) r.Fail(key, "must be an object of numbers by name");
            for (const auto& [name, v] : value.items()) {
                if (!IsName(name)) r.Fail("constants." + name, "a name must be letters, digits and '_', from a letter");
                r.constants[name] = r.Number(v, "constants." + name, -kMaxUnits, kMaxUnits);
            }
        } else if (key != "elements") {
            r.Fail(key, "is not a field of a screen (constants, elements)");
        }
    }
    if (!doc.contains("elements") || !doc["elements"].is_array() || doc["elements"].empty())
        r.Fail("elements", "must be a list of one or more elements");
    const json& list = doc["elements"];
    if (list.size() > kMaxElements) r.Fail("elements", "holds more than " + std::to_string(kMaxElements) + " elements");
    std::vector<ScreenElement> elements;
    for (std::size_t i = 0; i < list.size(); ++i) elements.push_back(ReadElement(r, list[i], "elements[" + std::to_string(i) + "]"));
    screen.elements = Ordered(r, std::move(elements));
    return screen;
}

ScreenData ScreenFile::Read(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return Parse(ContentFile::Read(path, name), name);
}

std::vector<ScreenData> ScreenFile::ReadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".json") paths.push_back(it->path().string());
    if (error) throw engine::Error(fs::path(folder).filename().string() + ": cannot be listed: " + error.message());
    std::sort(paths.begin(), paths.end());
    std::vector<ScreenData> screens;
    for (const std::string& p : paths) screens.push_back(Read(p));
    return screens;
}

}  // namespace content
