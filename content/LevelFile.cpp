#include "content/LevelFile.h"

#include "content/ContentFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/Tuning.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/curve/CurveMath.h"

namespace content {

namespace {

using nlohmann::json;

// Walks a JSON document, remembering the path to the value for error messages.
class Reader {
public:
    Reader(const std::string& file) : file_(file) {}

    // Being [[noreturn]], it lets callers use a value straight after its check, with no else
    // branch. The path is built by the caller, so it names the exact element, such as
    // "curves[0].points[3][1]" for the y of the fourth point.
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw engine::Error(file_ + ": " + path + ": " + what);
    }

    // The range is tested on the double, before narrowing, so a value such as 1e300 is refused
    // here instead of going through a float conversion it does not fit. Exactly 1e6 still passes.
    float Number(const json& j, const std::string& path) const {
        if (!j.is_number()) Fail(path, "must be a number");
        double v = j.get<double>();
        if (!std::isfinite(v) || std::abs(v) > 1e6) Fail(path, "must be a finite number below 1e6");
        return static_cast<float>(v);
    }
    // The fallback stands in only for an absent key. A key that is present with null or a text is
    // an error, so a typing mistake does not quietly turn into the default.
    float Number(const json& obj, const char* key, const std::string& path, float fallback) const {
        auto it = obj.find(key);
        return it == obj.end() ? fallback : Number(*it, path + "." + key);
    }
    // In nlohmann::json, find on a value that is not an object finds nothing. Callers therefore
    // test is_object first; without that, a plain 5 in place of a run of ground would be reported
    // as a missing "from".
    float RequiredNumber(const json& obj, const char* key, const std::string& path) const {
        auto it = obj.find(key);
        if (it == obj.end()) Fail(path + "." + key, "is missing");
        return Number(*it, path + "." + key);
    }
    // Returns a reference either into obj or to the static empty list, so obj must outlive its
    // use. The empty list is static because a local one would be gone on return. An empty path
    // marks a top-level field and keeps a leading dot out of the message.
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
    // Three numbers give an opaque colour with alpha 1; four set the alpha too. All components are
    // read first and then range-checked together, so a value out of range is reported for the
    // colour as a whole, while one that is no number is reported by its index.
    engine::Color Colour(const json& obj, const char* key, engine::Color fallback) const {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        std::string path = key;
        if (!it->is_array() || (it->size() != 3 && it->size() != 4))
            Fail(path, "must be a list of three or four numbers from 0 to 1");
        engine::Color c{Number((*it)[0], path + "[0]"), Number((*it)[1], path + "[1]"),
                        Number((*it)[2], path + "[2]"), it->size() == 4 ? Number((*it)[3], path + "[3]") : 1.0f};
        for (float v : {c.r, c.g, c.b, c.a})
            if (v < 0 || v > 1) Fail(path, "must be a list of three or four numbers from 0 to 1");
        return c;
    }
    // Checks only what a row can show by itself; CheckRow adds the limits that depend on the
    // course. Leaving out "to" makes it equal to "from", so {"from": 40} describes a single place
    // at 40 m. Optional fields that are absent keep the defaults of ItemRow.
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
            // Lanes given in the file replace the default lanes. Without the clear they would be
            // added to them.
            row.lanes.clear();
            for (std::size_t i = 0; i < it->size(); ++i)
                row.lanes.push_back(Number((*it)[i], path + ".lanes[" + std::to_string(i) + "]"));
        }
        return row;
    }

private:
    std::string file_;
};

using L = LevelLimits;

// A length (or height) as an author would write it: "101.055", "-20", "0.5".
std::string Metres(float v) {
    // %g keeps six significant digits and drops trailing zeros. Even its longest result for a
    // float, such as -1.23457e+06, is far shorter than the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string Index(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Only curves[0] is the course; the points of further curves are checked but not measured. It is
// read without a test for an empty list, which Parse has already refused. CheckCourse and
// CheckWater both build through here, so they agree on what a distance means.
void BuildCourse(const LevelData& level, engine::CurveMath& math) {
    std::vector<engine::CurvePoint> pts;
    for (const engine::Vec3& p : level.curves[0]) pts.push_back({p, {}, {}});
    math.Build(pts, false);
}

// The radius of the tightest bend up to `end`, from the change of heading over 6 m either
// side of every metre, seen from above (a climb is not a bend).
float TightestBendOf(const engine::CurveMath& course, float end, float* at) {
    constexpr float kHalf = 3;
    float tightest = std::numeric_limits<float>::infinity();
    for (float d = kHalf; d + kHalf <= std::min(end, course.Length()); d += 1.0f) {
        engine::Vec3 a = course.CalcTangentByDistance(d - kHalf), b = course.CalcTangentByDistance(d + kHalf);
        a.y = b.y = 0;
        if (glm::length(a) < 1e-4f || glm::length(b) < 1e-4f) continue;
        const float cosine = std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f);
        const float angle = std::acos(cosine);
        if (angle < 1e-5f) continue;
        const float radius = 2 * kHalf / angle;
        if (radius < tightest) {
            tightest = radius;
            if (at) *at = d;
        }
    }
    return tightest;
}

// Items a row sets out, every lane counted; counted in doubles, so that no spacing overflows.
double ItemCount(const ItemRow& row) {
    // Both ends count, hence the + 1: from 0 to 10 every 2.5 gives floor(4) + 1 = 5 places, and
    // with three lanes 15 items. A spacing of 0 means one place and also keeps the division from
    // running.
    double along = row.every > 0 ? std::floor((row.to - row.from) / row.every) + 1 : 1;
    return along * static_cast<double>(row.lanes.size());
}

// The rules of a row of food or coins on a course of the given length.
void CheckRow(const Reader& r, const ItemRow& row, const std::string& path, float length) {
    // Row has already made sure that to is not before from, so testing the low end of one and the
    // high end of the other covers the whole row. The margin lets a row reach a little past both
    // ends of the course.
    if (row.from < -L::kMargin || row.to > length + L::kMargin)
        r.Fail(path, "must lie on the course, from " + Metres(-L::kMargin) + " to " + Metres(length + L::kMargin) + " m");
    // Zero is let through because it stands for a single item. Negative spacings were refused by
    // Row, so what is caught here is a positive spacing that is too tight.
    if (row.every != 0 && row.every < L::kMinEvery)
        r.Fail(path + ".every", "must be 0 (a single item) or at least " + Metres(L::kMinEvery) + " m");
    if (row.lanes.size() > static_cast<std::size_t>(L::kMaxLanes))
        r.Fail(path + ".lanes", "must hold at most " + std::to_string(L::kMaxLanes) + " lanes");
    for (std::size_t i = 0; i < row.lanes.size(); ++i)
        if (std::abs(row.lanes[i]) > L::kMaxLane)
            r.Fail(path + ".lanes[" + std::to_string(i) + "]", "must be within " + Metres(L::kMaxLane) + " m of the course");
    if (row.height < 0 || row.height > L::kMaxHeight)
        r.Fail(path + ".height", "must be from 0 to " + Metres(L::kMaxHeight) + " m");
}

// The course as a whole: long enough, its ground from the start to the finish with no
// stretch of water too wide to fly over, food before the first water, and not so many
// items that building the level would stall the game.
void CheckCourse(const Reader& r, LevelData& level) {
    for (std::size_t c = 0; c < level.curves.size(); ++c) {
        const auto& pts = level.curves[c];
        std::string path = Index("curves", c) + ".points";
        for (std::size_t p = 0; p < pts.size(); ++p) {
            const engine::Vec3& v = pts[p];
            if (std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}) > L::kMaxCoordinate)
                r.Fail(path + "[" + std::to_string(p) + "]", "must lie within " + Metres(L::kMaxCoordinate) + " m of the origin");
            if (p > 0 && v == pts[p - 1]) r.Fail(path + "[" + std::to_string(p) + "]", "must differ from the point before");
        }
    }
    engine::CurveMath course;
    BuildCourse(level, course);
    const float length = course.Length();
    level.courseLength = length;
    if (!(length >= L::kMinCourse && length <= L::kMaxCourse))
        r.Fail("curves[0]", "is " + Metres(length) + " m long; the course must be " + Metres(L::kMinCourse) + " to " +
                                Metres(L::kMaxCourse) + " m long");
    if (level.finish > length) r.Fail("finish", "must lie on the course, at most " + Metres(length) + " m");
    float bendAt = 0;
    if (const float radius = TightestBendOf(course, level.finish, &bendAt); radius < L::kMinBendRadius)
        r.Fail("curves[0]", "the bend at " + Metres(bendAt) + " m has a radius of " + Metres(radius) +
                                " m; a racer at full speed cannot turn tighter than " + Metres(L::kMinBendRadius) + " m");

    for (std::size_t g = 0; g < level.ground.size(); ++g) {
        const GroundRun& run = level.ground[g];
        std::string path = Index("ground", g);
        if (run.from < -L::kMargin || run.to > length + L::kMargin)
            r.Fail(path, "must lie on the course, from " + Metres(-L::kMargin) + " to " + Metres(length + L::kMargin) + " m");
        if (run.width < L::kMinWidth || run.width > L::kMaxWidth)
            r.Fail(path + ".width", "must be from " + Metres(L::kMinWidth) + " to " + Metres(L::kMaxWidth) + " m");
        if (run.depth > L::kMaxDepth) r.Fail(path + ".depth", "must be at most " + Metres(L::kMaxDepth) + " m");
    }
    float groundLength = 0;
    for (const GroundRun& run : level.ground) groundLength += run.to - run.from;
    if (groundLength > L::kMaxGround)
        r.Fail("ground", "the runs of ground are " + Metres(groundLength) + " m long together; at most " + Metres(L::kMaxGround) +
                             " m");
    std::vector<GroundRun> runs = level.ground;
    std::sort(runs.begin(), runs.end(), [](const GroundRun& a, const GroundRun& b) { return a.from < b.from; });
    if (runs.front().from > 0) r.Fail("ground", "must hold the start: no ground at 0 m");
    float reach = runs.front().to;  // the ground goes on without water up to here
    float firstWater = -1;
    for (const GroundRun& run : runs) {
        if (reach >= level.finish) break;
        if (run.from > reach) {
            if (firstWater < 0) firstWater = reach;
            if (run.from - reach > L::kMaxWater)
                r.Fail("ground", "the water from " + Metres(reach) + " to " + Metres(run.from) + " m is wider than the " +
                                     Metres(L::kMaxWater) + " m racers can fly over");
        }
        reach = std::max(reach, run.to);
    }
    if (reach < level.finish)
        r.Fail("ground", "must reach the finish at " + Metres(level.finish) + " m; it ends at " + Metres(reach) + " m");

    double items = 0;
    for (std::size_t i = 0; i < level.food.size(); ++i) {
        CheckRow(r, level.food[i], Index("food", i), length);
        items += ItemCount(level.food[i]);
    }
    for (std::size_t i = 0; i < level.coins.size(); ++i) {
        CheckRow(r, level.coins[i], Index("coins", i), length);
        items += ItemCount(level.coins[i]);
    }
    if (items > L::kMaxItems)
        r.Fail("food", "the food and coins make " + std::to_string(static_cast<long long>(items)) + " items; a level holds at most " +
                           std::to_string(L::kMaxItems));
    if (firstWater >= 0) {
        bool fed = false;
        for (const ItemRow& row : level.food) fed |= row.from < firstWater;
        if (!fed) r.Fail("food", "there is none before the first water at " + Metres(firstWater) + " m, so no racer can fly over it");
    }
    for (std::size_t i = 0; i < level.checkpoints.size(); ++i)
        if (level.checkpoints[i] >= level.finish)
            r.Fail(Index("checkpoints", i), "must lie before the finish");
}

// Called before a list's elements are read, so an oversized list is refused without first being
// copied into the level.
void CheckCount(const Reader& r, const char* field, std::size_t size, int max, const char* what) {
    if (size > static_cast<std::size_t>(max)) r.Fail(field, "must hold at most " + std::to_string(max) + " " + what);
}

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
    if (auto theme = doc.find("theme"); theme != doc.end()) {
        if (!theme->is_string() || theme->get<std::string>().empty()) r.Fail("theme", "must be a non-empty text");
        level.theme = theme->get<std::string>();
    }
    if (auto first = doc.find("first"); first != doc.end()) {
        if (!first->is_boolean()) r.Fail("first", "must be true or false");
        level.first = first->get<bool>();
    }

    const json& curves = r.Array(doc, "curves", "", true);
    if (curves.empty()) r.Fail("curves", "must hold at least one curve");
    CheckCount(r, "curves", curves.size(), LevelLimits::kMaxCurves, "curves");
    for (std::size_t c = 0; c < curves.size(); ++c) {
        std::string path = "curves[" + std::to_string(c) + "]";
        if (!curves[c].is_object()) r.Fail(path, "must be an object");
        const json& points = r.Array(curves[c], "points", path, true);
        if (points.size() < 2) r.Fail(path + ".points", "must hold at least two points");
        CheckCount(r, (path + ".points").c_str(), points.size(), LevelLimits::kMaxPointsPerCurve, "points");
        std::vector<engine::Vec3> pts;
        for (std::size_t p = 0; p < points.size(); ++p)
            pts.push_back(r.Point(points[p], path + ".points[" + std::to_string(p) + "]"));
        level.curves.push_back(std::move(pts));
    }

    const json& ground = r.Array(doc, "ground", "", true);
    if (ground.empty()) r.Fail("ground", "must hold at least one run of ground");
    CheckCount(r, "ground", ground.size(), LevelLimits::kMaxGroundRuns, "runs of ground");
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
    CheckCount(r, "food", food.size(), LevelLimits::kMaxRows, "rows");
    for (std::size_t i = 0; i < food.size(); ++i) level.food.push_back(r.Row(food[i], "food[" + std::to_string(i) + "]"));
    const json& coins = r.Array(doc, "coins", "", false);
    CheckCount(r, "coins", coins.size(), LevelLimits::kMaxRows, "rows");
    for (std::size_t i = 0; i < coins.size(); ++i)
        level.coins.push_back(r.Row(coins[i], "coins[" + std::to_string(i) + "]"));

    const json& checkpoints = r.Array(doc, "checkpoints", "", true);
    CheckCount(r, "checkpoints", checkpoints.size(), LevelLimits::kMaxCheckpoints, "checkpoints");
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
    if (auto difficulty = doc.find("difficulty"); difficulty != doc.end()) {
        level.difficulty = r.Number(*difficulty, "difficulty");
        if (level.difficulty < 0 || level.difficulty > 1) r.Fail("difficulty", "must be from 0 to 1");
    }
    CheckCourse(r, level);
    return level;
}

LevelData LevelFile::Read(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return Parse(ContentFile::Read(path, name), name);
}

void LevelFile::CheckWater(const LevelData& level, float waterLevel) {
    Reader r(level.file);
    engine::CurveMath course;
    BuildCourse(level, course);
    // The lowest height still accepted: ground exactly at this height passes, since only lower
    // ground is refused.
    const float lowest = waterLevel + LevelLimits::kAboveWater;
    for (std::size_t g = 0; g < level.ground.size(); ++g) {
        const GroundRun& run = level.ground[g];
        // Runs may reach into the margin before the start or past the end, where the course has no
        // height to ask for, so the run is cut to the course. A run wholly outside ends up with
        // from above to and is not sampled. The height is taken once a metre, counted from the
        // clipped start.
        const float from = std::max(run.from, 0.0f), to = std::min(run.to, course.Length());
        for (float d = from; d <= to; d += 1.0f) {
            const float height = course.CalcPositionByDistance(d).y;
            if (height < lowest)
                r.Fail(Index("ground", g), "at " + Metres(d) + " m the ground (height " + Metres(height) +
                                               ") is not above the water (Level.waterLevel " + Metres(waterLevel) + " + " +
                                               Metres(LevelLimits::kAboveWater) + ")");
        }
    }
}

float LevelFile::TightestBend(const LevelData& level, float* at) {
    engine::CurveMath course;
    BuildCourse(level, course);
    return TightestBendOf(course, level.finish, at);
}

std::vector<LevelData> LevelFile::ReadFolder(const std::string& folder) {
    return ReadFolder(folder, Tuning().Float("Level", "waterLevel"));
}

std::vector<LevelData> LevelFile::ReadFolder(const std::string& folder, float waterLevel) {
    std::vector<std::string> files;
    std::error_code ec;
    // The error_code overloads report a failure to list the folder through ec instead of throwing,
    // so it can be turned into an engine::Error below. The extension is compared exactly: "A.JSON"
    // is passed over.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path().string());
    if (ec) throw engine::Error("The level folder " + folder + " cannot be read: " + ec.message());
    // The directory iterator gives no fixed order. Sorting compares character by character, so
    // "level10.json" comes before "level2.json"; names need leading zeros to sort by number.
    std::sort(files.begin(), files.end());
    std::vector<LevelData> levels;
    for (auto& f : files) {
        // The try block sits inside the loop so that a refused file ends only its own turn. A
        // level is added after both checks have passed, and if every file is refused the result is
        // an empty list, not an error.
        try {
            LevelData level = Read(f);
            CheckWater(level, waterLevel);
            levels.push_back(std::move(level));
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
    return levels;
}

}  // namespace content
