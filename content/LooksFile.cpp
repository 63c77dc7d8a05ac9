#include "content/LooksFile.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "content/ContentFile.h"
#include "content/Palette.h"
#include "content/StringKeys.h"
#include "engine/core/Error.h"

namespace content {

namespace {

using nlohmann::json;

constexpr int kMaxPrice = 1000000;
constexpr int kMaxLevel = 100000;

std::string OneOf(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    return list;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw engine::Error(file_ + ": " + path + ": " + what);
    }
    engine::Color Colour(const json& j, const std::string& path) const {
        const char* rule = "must be a list of three numbers from 0 to 1";
        if (!j.is_array() || j.size() != 3) Fail(path, rule);
        float v[3] = {0, 0, 0};
        for (std::size_t i = 0; i < 3; ++i) {
            if (!j[i].is_number()) Fail(path, rule);
            v[i] = j[i].get<float>();
            if (!(v[i] >= 0 && v[i] <= 1)) Fail(path, rule);
        }
        return {v[0], v[1], v[2], 1};
    }
    int Whole(const json& j, const std::string& path, int low, int high) const {
        const std::string rule = "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high);
        if (!j.is_number_integer()) Fail(path, rule);
        const auto v = j.get<long long>();
        if (v < low || v > high) Fail(path, rule);
        return static_cast<int>(v);
    }
    std::string String(const json& j, const std::string& path) const {
        if (!j.is_string()) Fail(path, "must be a string");
        return j.get<std::string>();
    }

private:
    std::string file_;
};

bool ValidId(const std::string& id) {
    return !id.empty() && id.size() <= LooksFile::kMaxIdLength &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

LookPart ReadPart(const Reader& r, const json& j, const std::string& at) {
    if (!j.is_object()) r.Fail(at, "must be an object (kind, colour)");
    LookPart part;
    bool kinded = false;
    for (const auto& [key, value] : j.items()) {
        const std::string path = at + "." + key;
        if (key == "kind") {
            part.kind = r.String(value, path);
            if (!Has(LooksFile::PartKinds(), part.kind)) r.Fail(path, "must be one of " + OneOf(LooksFile::PartKinds()));
            kinded = true;
        } else if (key == "colour") {
            part.colour = r.Colour(value, path);
        } else {
            r.Fail(path, "is not a field of a part (kind, colour)");
        }
    }
    if (!kinded) r.Fail(at + ".kind", "is missing");
    return part;
}

LookData ReadLook(const Reader& r, const json& j, std::size_t index) {
    std::string at = "[" + std::to_string(index) + "]";
    if (!j.is_object()) r.Fail(at, "must be an object");
    LookData look;
    // The id names the look in every later message, so it is read first.
    auto id = j.find("id");
    if (id == j.end()) r.Fail(at + ".id", "is missing");
    look.id = r.String(*id, at + ".id");
    if (!ValidId(look.id))
        r.Fail(at + ".id", "must be 1 to " + std::to_string(LooksFile::kMaxIdLength) + " of a-z, 0-9 and -");
    at = look.id;
    bool named = false, bodied = false, patternColoured = false;
    for (const auto& [key, value] : j.items()) {
        const std::string path = at + "." + key;
        if (key == "id") continue;
        if (key == "name") {
            look.name = r.String(value, path);
            if (!StringKeys::Find(look.name)) r.Fail(path, "\"" + look.name + "\" is not a key of the game's texts");
            named = true;
        } else if (key == "price") {
            look.price = r.Whole(value, path, 1, kMaxPrice);
        } else if (key == "unlockLevel") {
            look.unlockLevel = r.Whole(value, path, 1, kMaxLevel);
        } else if (key == "body") {
            look.body = r.Colour(value, path);
            bodied = true;
        } else if (key == "pattern") {
            look.patternKind = r.String(value, path);
            if (!Has(LooksFile::PatternKinds(), look.patternKind))
                r.Fail(path, "must be one of " + OneOf(LooksFile::PatternKinds()));
        } else if (key == "patternColour") {
            look.pattern = r.Colour(value, path);
            patternColoured = true;
        } else if (key == "parts") {
            if (!value.is_array() || value.size() > LooksFile::kMaxParts)
                r.Fail(path, "must be a list of at most " + std::to_string(LooksFile::kMaxParts) + " parts");
            for (std::size_t i = 0; i < value.size(); ++i) {
                const std::string partAt = path + "[" + std::to_string(i) + "]";
                LookPart part = ReadPart(r, value[i], partAt);
                for (const LookPart& earlier : look.parts)
                    if (earlier.kind == part.kind) r.Fail(partAt + ".kind", part.kind + " is worn twice");
                look.parts.push_back(std::move(part));
            }
        } else {
            r.Fail(path, "is not a field of a look (id, name, price, unlockLevel, body, pattern, patternColour, parts)");
        }
    }
    if (!named) r.Fail(at + ".name", "is missing");
    if (!bodied) r.Fail(at + ".body", "is missing");
    if (look.price > 0 && look.unlockLevel > 0) r.Fail(at + ".unlockLevel", "a look is bought or given, not both: it has a price");
    if (look.patternKind != "plain" && !patternColoured)
        r.Fail(at + ".patternColour", "is missing (the " + look.patternKind + " pattern needs its colour)");
    return look;
}

}  // namespace

const std::vector<std::string>& LooksFile::PartKinds() {
    static const std::vector<std::string> kinds{"hat", "cap", "party-hat", "glasses", "scarf",
                                                "cape", "bow", "ears", "tail"};
    return kinds;
}

const std::vector<std::string>& LooksFile::PatternKinds() {
    static const std::vector<std::string> kinds{"plain", "stripes", "spots", "belly"};
    return kinds;
}

const LookData* LooksFile::Find(const std::vector<LookData>& looks, const std::string& id) {
    auto it = std::find_if(looks.begin(), looks.end(), [&](const LookData& l) { return l.id == id; });
    return it == looks.end() ? nullptr : &*it;
}

LookData LooksFile::Default(const Palette& palette) {
    LookData look;
    look.id = "default";
    look.name = "look.default";
    look.body = palette.Colour("player");
    return look;
}

std::vector<LookData> LooksFile::Parse(const std::string& text, const std::string& fileName) {
    const Reader r(fileName);
    json doc;
    try {
        doc = json::parse(text, nullptr, true, true);
    } catch (const json::exception& e) {
        throw engine::Error(fileName + ": is not JSON: " + e.what());
    }
    if (!doc.is_array() || doc.empty()) throw engine::Error(fileName + ": must be a list of looks, the default one first");
    if (doc.size() > kMaxLooks) throw engine::Error(fileName + ": holds more than " + std::to_string(kMaxLooks) + " looks");
    std::vector<LookData> looks;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        LookData look = ReadLook(r, doc[i], i);
        if (Find(looks, look.id)) r.Fail(look.id + ".id", "is the id of an earlier look too");
        looks.push_back(std::move(look));
    }
    if (!looks.front().Free())
        r.Fail(looks.front().id, "the first look is the one every player starts with: it has no price and no unlockLevel");
    return looks;
}

std::vector<LookData> LooksFile::Load(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return Parse(ContentFile::Read(path, name), name);
}

}  // namespace content
