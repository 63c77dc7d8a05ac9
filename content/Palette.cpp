#include "content/Palette.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "content/ContentFile.h"
#include "engine/core/Error.h"

namespace content {

namespace {


const std::vector<PaletteColour> kTable = {
    {"text", {1, 1, 1, 1}},
    {"text.gold", {1.0f, 0.82f, 0.2f, 1}},
    {"text.defeat", {0.78f, 0.85f, 1.0f, 1}},
    {"text.field", {0.1f, 0.1f, 0.2f, 1}},         // typed into a debug field
    {"text.error", {1, 0.55f, 0.5f, 1}},            // a content file refused while the game runs
    {"panel", {0.1f, 0.12f, 0.2f, 0.9f}},
    {"panel.victory", {0.26f, 0.12f, 0.32f, 0.92f}},
    {"panel.defeat", {0.14f, 0.17f, 0.24f, 0.92f}},
    {"backing", {0.08f, 0.1f, 0.18f, 0.55f}},       // behind labels over the sky and the course
    {"button.go", {0.3f, 0.8f, 0.35f, 1}},          // resume, claim
    {"button.leave", {0.8f, 0.32f, 0.3f, 1}},
    {"switch.on", {0.3f, 0.75f, 0.4f, 0.95f}},
    {"switch.off", {0.45f, 0.45f, 0.5f, 0.95f}},
    {"progress.track", {1, 1, 1, 0.45f}},
    {"progress.leader", {1.0f, 0.82f, 0.2f, 1}},
    {"pause.dim", {0.02f, 0.04f, 0.1f, 0.4f}},
    {"debug.backdrop", {0, 0, 0, 0.85f}},
    {"debug.field", {1, 1, 1, 0.9f}},
    {"icon", {1, 1, 1, 1}},                         // the coin and the gear drawn as they are
    {"clear", {0, 0, 0, 0}},                        // nothing drawn: an area that only takes taps
    // The player's racer, its ring, its name and its part of the progress bar; unlike every
    // computer racer's colour (AIsController.colors in tuning.json).
    {"player", {1.0f, 0.25f, 0.6f, 1}},
};

engine::Color ReadColour(const nlohmann::json& j, const std::string& where) {
    const std::string rule = where + ": must be a list of three or four numbers from 0 to 1";
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw engine::Error(rule);
    float v[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw engine::Error(rule);
        v[i] = j[i].get<float>();
        if (!(v[i] >= 0 && v[i] <= 1)) throw engine::Error(rule);
    }
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace

Palette::Palette() {
    for (const PaletteColour& c : kTable) colours_.push_back(c.fallback);
}

const std::vector<PaletteColour>& Palette::Table() { return kTable; }

const PaletteColour* Palette::Find(std::string_view name) {
    auto it = std::find_if(kTable.begin(), kTable.end(), [&](const PaletteColour& c) { return name == c.name; });
    return it == kTable.end() ? nullptr : &*it;
}

Palette Palette::Parse(const std::string& text, const std::string& fileName) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        throw engine::Error(fileName + ": is not JSON: " + e.what());
    }
    if (!doc.is_object()) throw engine::Error(fileName + ": must be an object of colours by name");
    Palette p;
    for (const auto& [name, value] : doc.items()) {
        const PaletteColour* known = Find(name);
        if (!known) throw engine::Error(fileName + ": " + name + ": is not a colour of the palette (docs/content-formats.md lists them)");
        p.colours_[static_cast<std::size_t>(known - kTable.data())] = ReadColour(value, fileName + ": " + name);
    }
    return p;
}

Palette Palette::Read(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return Parse(ContentFile::Read(path, name), name);
}

engine::Color Palette::Colour(std::string_view name) const {
    const PaletteColour* known = Find(name);
    if (!known) throw engine::Error("no colour \"" + std::string(name) + "\" in the palette");
    return colours_[static_cast<std::size_t>(known - kTable.data())];
}

}  // namespace content
