#include "content/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace content {

namespace {

using nlohmann::json;

// Walks a JSON document, remembering the path to the value for error messages.
class Reader {
public:
    Reader(const std::string& file) : file_(file) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw engine::Error(file_ + ": " + path + ": " + what);
    }

    float Number(const json& j, const std::string& path) const {
        if (!j.is_number()) Fail(path, "must be a number");
        double v = j.get<double>();
        if (!std::isfinite(v) || std::abs(v) > 1e6) Fail(path, "must be a finite number below 1e6");
        return static_cast<float>(v);
    }
    float Number(const json& obj, const char* key, const std::string& path, float fallback) const {
        auto it = obj.find(key);
        return it == obj.end() ? fallback : Number(*it, path + "." + key);
    }
    float RequiredNumber(const json& obj, const char* key, const std::string& path) const {
        auto it = obj.find(key);
        if (it == obj.end()) Fail(path + "." + key, "is missing");
        return Number(*it, path + "." + key);
    }
    const json& Array(const json& obj, const char* key, const std::string& path, bool required) const {
        static const json empty = json::array();
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Fail(path.empty() ? key : path + "." + key, "is missing");
            return empty;
        }
        if (!it->is_array()) Fail(path.empty() ? key : path + "." + key, "must be a list");
        return *it;
    }
    engine::Vec3 Point(const json& j, const std::string& path) const {
        if (!j.is_array() || j.size() != 3) Fail(path, "must be a list of three numbers [x, y, z]");
        return {Number(j[0], path + "[0]"), Number(j[1], path + "[1]"), Number(j[2], path + "[2]")};
    }
    engine::Color Colour(const json& obj, const char* key, engine::Color fallback) const {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        std::string path = key;
        if (!it->is_array() || (it->size() != 3 && it->size() != 4))
            Fail(path, "must be a list of three or four numbers from 0 to 1");
        engine::Color c{Number((*it)[0], path + "[0]"), Number((*it)[1], path + "[1]"),
                        Number((*it)[2], path + "[2]"), it->size() == 4 ? Number((*it)[3], path + "[3]") : 1.0f};
        return c;
    }
    ItemRow Row(const json& j, const std::string& path) const {
        if (!j.is_object()) Fail(path, "must be an object");
        ItemRow row;
        row.from = RequiredNumber(j, "from", path);
        row.to = Number(j, "to", path, row.from);
        row.every = Number(j, "every", path, 0);
        row.height = Number(j, "height", path, row.height);
        if (row.to < row.from) Fail(path + ".to", "must not be before from");
        if (row.every < 0) Fail(path + ".every", "must not be negative");
        if (auto it = j.find("lanes"); it != j.end()) {
            if (!it->is_array() || it->empty()) Fail(path + ".lanes", "must be a non-empty list of numbers");
            row.lanes.clear();
            for (std::size_t i = 0; i < it->size(); ++i)
                row.lanes.push_back(Number((*it)[i], path + ".lanes[" + std::to_string(i) + "]"));
        }
        return row;
    }

private:
    std::string file_;
};

}  // namespace

LevelData LevelFile::Parse(const std::string& text, const std::string& fileName) {
    Reader r(fileName);
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw engine::Error(fileName + ": not valid JSON");
    if (!doc.is_object()) throw engine::Error(fileName + ": the level must be a JSON object");

    LevelData level;
    level.file = fileName;
    auto name = doc.find("name");
    if (name == doc.end()) r.Fail("name", "is missing");
    if (!name->is_string() || name->get<std::string>().empty()) r.Fail("name", "must be a non-empty text");
    level.name = name->get<std::string>();
    if (auto first = doc.find("first"); first != doc.end()) {
        if (!first->is_boolean()) r.Fail("first", "must be true or false");
        level.first = first->get<bool>();
    }

    const json& curves = r.Array(doc, "curves", "", true);
    if (curves.empty()) r.Fail("curves", "must hold at least one curve");
    for (std::size_t c = 0; c < curves.size(); ++c) {
        std::string path = "curves[" + std::to_string(c) + "]";
        if (!curves[c].is_object()) r.Fail(path, "must be an object");
        const json& points = r.Array(curves[c], "points", path, true);
        if (points.size() < 2) r.Fail(path + ".points", "must hold at least two points");
        std::vector<engine::Vec3> pts;
        for (std::size_t p = 0; p < points.size(); ++p)
            pts.push_back(r.Point(points[p], path + ".points[" + std::to_string(p) + "]"));
        level.curves.push_back(std::move(pts));
    }

    const json& ground = r.Array(doc, "ground", "", true);
    if (ground.empty()) r.Fail("ground", "must hold at least one run of ground");
    for (std::size_t g = 0; g < ground.size(); ++g) {
        std::string path = "ground[" + std::to_string(g) + "]";
        if (!ground[g].is_object()) r.Fail(path, "must be an object");
        GroundRun run;
        run.from = r.RequiredNumber(ground[g], "from", path);
        run.to = r.RequiredNumber(ground[g], "to", path);
        run.width = r.Number(ground[g], "width", path, run.width);
        run.depth = r.Number(ground[g], "depth", path, run.depth);
        if (run.to <= run.from) r.Fail(path + ".to", "must be after from");
        if (run.width <= 0) r.Fail(path + ".width", "must be positive");
        if (run.depth <= 0) r.Fail(path + ".depth", "must be positive");
        level.ground.push_back(run);
    }
    const json& food = r.Array(doc, "food", "", false);
    for (std::size_t i = 0; i < food.size(); ++i) level.food.push_back(r.Row(food[i], "food[" + std::to_string(i) + "]"));
    const json& coins = r.Array(doc, "coins", "", false);
    for (std::size_t i = 0; i < coins.size(); ++i)
        level.coins.push_back(r.Row(coins[i], "coins[" + std::to_string(i) + "]"));

    const json& checkpoints = r.Array(doc, "checkpoints", "", true);
    float last = 0;
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
        std::string path = "checkpoints[" + std::to_string(i) + "]";
        float d = r.Number(checkpoints[i], path);
        if (d <= last) r.Fail(path, "must lie further along the course than the one before");
        level.checkpoints.push_back(d);
        last = d;
    }
    auto finish = doc.find("finish");
    if (finish == doc.end()) r.Fail("finish", "is missing");
    level.finish = r.Number(*finish, "finish");
    if (level.finish <= last) r.Fail("finish", "must lie further along the course than every checkpoint");
    level.grass = r.Colour(doc, "grass", level.grass);
    level.rock = r.Colour(doc, "rock", level.rock);
    return level;
}

LevelData LevelFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string name = std::filesystem::path(path).filename().string();
    if (!in) throw engine::Error(name + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), name);
}

std::vector<LevelData> LevelFile::ReadFolder(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path().string());
    if (ec) engine::Log::Error("Level folder " + folder + " cannot be read: " + ec.message());
    std::sort(files.begin(), files.end());
    std::vector<LevelData> levels;
    for (auto& f : files) {
        try {
            levels.push_back(Read(f));
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
    return levels;
}

}  // namespace content
