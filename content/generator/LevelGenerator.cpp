#include "content/generator/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/curve/CurveMath.h"

namespace content {

namespace {

// splitmix64: a small generator whose every draw is defined here, so that a seed makes the
// same level with any compiler and standard library.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // From 0 to 1, both ends included.
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }
    float Between(float low, float high) { return low + (high - low) * Unit(); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

constexpr std::array kFirstWords{"Biscuit", "Mango",   "Pretzel", "Waffle", "Toffee",  "Muffin", "Cherry", "Nacho",
                                 "Bagel",   "Truffle", "Crumble", "Sorbet", "Popcorn", "Peach",  "Fudge",  "Pickle",
                                 "Custard", "Melon",   "Cookie",  "Gummy",  "Donut",   "Plum",   "Taffy",  "Brownie"};
constexpr std::array kSecondWords{"Bay",   "Ridge",  "Run",  "Reef",  "Isles", "Cove",  "Bluff",  "Shoals",
                                  "Hops",  "Strand", "Keys", "Spits", "Dash",  "Falls", "Lagoon", "Trail",
                                  "Point", "Sands",  "Arch", "Steps", "Gulf",  "Crest", "Bend",   "Skerries"};

constexpr float kSegment = 50;      // metres between control points
constexpr float kStraightStart = 50;  // the line-up stands on a straight
constexpr float kRunOut = 14;       // course past the finish line, for the racers to stop on
constexpr float kFirstGapAt = 60;   // the first island gives room to eat before the first flight
constexpr float kLastIsland = 45;   // metres of the last island before the finish

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

float Round(float v, float step) { return std::round(v / step) * step; }

std::vector<engine::Vec3> CoursePoints(Draws& draws, const LevelGenerator::Shape& shape, float length) {
    std::vector<engine::Vec3> points{{0, 0, 0}, {0, 0, kStraightStart}};
    float heading = 0, travelled = kStraightStart;
    engine::Vec3 at = points.back();
    while (travelled < length + kRunOut) {
        // Bends swing both ways about the start's heading, so that the course never turns
        // back across itself.
        heading = std::clamp(heading + draws.Between(-shape.turn, shape.turn), -75.0f, 75.0f);
        const float radians = heading * 3.14159265f / 180.0f;
        at += engine::Vec3{std::sin(radians), 0, std::cos(radians)} * kSegment;
        points.push_back({Round(at.x, 0.5f), 0, Round(at.z, 0.5f)});
        travelled += kSegment;
    }
    // A climb or a drop in the middle of the course, back to the start's height before the end.
    if (shape.climb > 0.5f && points.size() > 5) {
        const float height = Round(draws.Unit() < 0.6f ? shape.climb : -std::min(shape.climb, 2.0f), 0.5f);
        const std::size_t first = 2 + static_cast<std::size_t>(draws.Below(2));
        const std::size_t last = std::max(first, points.size() - 3);
        for (std::size_t i = first; i <= last; ++i) points[i].y = (i == first || i == last) ? height / 2 : height;
    }
    return points;
}

float Length(const std::vector<engine::Vec3>& points) {
    std::vector<engine::CurvePoint> pts;
    for (const engine::Vec3& p : points) pts.push_back({p, {}, {}});
    engine::CurveMath math;
    math.Build(pts, false);
    return math.Length();
}

}  // namespace

LevelGenerator::Shape LevelGenerator::ShapeFor(float difficulty) {
    const float d = std::clamp(difficulty, 0.0f, 1.0f);
    return {
        .courseLength = Lerp(320, 480, d),
        .gaps = 3 + static_cast<int>(std::lround(2 * d)),
        .gapWidth = Lerp(5.5f, 9.5f, d),
        .groundWidth = Lerp(12, 10, d),
        .turn = Lerp(8, 24, d),
        .foodEvery = Lerp(4, 5.5f, d),
        .climb = d < 0.3f ? 0 : Lerp(0, 4, d),
    };
}

LevelData LevelGenerator::Generate(std::uint64_t seed, float difficulty) {
    difficulty = std::clamp(difficulty, 0.0f, 1.0f);
    const Shape shape = ShapeFor(difficulty);
    Draws draws(seed);
    LevelData level;
    level.name = std::string(kFirstWords[draws.Below(kFirstWords.size())]) + kSecondWords[draws.Below(kSecondWords.size())];
    level.difficulty = Round(difficulty, 0.01f);
    const float wanted = shape.courseLength * draws.Between(0.95f, 1.05f);
    level.curves.push_back(CoursePoints(draws, shape, wanted));
    const float length = Length(level.curves[0]);
    level.finish = Round(std::min(wanted, length - kRunOut), 0.5f);

    // Islands: gaps spread evenly between the first island's room to eat and the last
    // island's run to the finish, each moved a little and widened or narrowed a little.
    const float spread = (level.finish - kLastIsland - kFirstGapAt) / static_cast<float>(std::max(1, shape.gaps - 1));
    float from = -6;
    for (int g = 0; g < shape.gaps; ++g) {
        const float edge = Round(kFirstGapAt + spread * static_cast<float>(g) + draws.Between(-4, 4), 0.5f);
        const float width = Round(shape.gapWidth + draws.Between(-0.75f, 0.75f), 0.5f);
        level.ground.push_back({from, edge, Round(shape.groundWidth + draws.Between(-0.5f, 0.5f), 0.5f), 3});
        from = edge + width;
    }
    level.ground.push_back({from, Round(length + 4, 0.5f), Round(shape.groundWidth + 1, 0.5f), 3});

    // Food over every island, alternately in three lanes and in two, with a line of bites in
    // the middle over the last 20 m before each gap, the fuel of the flight.
    for (std::size_t i = 0; i < level.ground.size(); ++i) {
        const GroundRun& run = level.ground[i];
        const float start = std::max(run.from + 6, 6.0f), end = run.to - 1.5f;
        const float side = std::min(2.5f, run.width / 2 - 2);
        ItemRow row{start, std::min(end, level.finish + 10), shape.foodEvery, {}, 0.8f};
        row.lanes = i % 2 == 0 ? std::vector<float>{-side, 0, side} : std::vector<float>{-side * 0.6f, side * 0.6f};
        level.food.push_back(row);
        if (i + 1 < level.ground.size()) level.food.push_back({std::max(start, end - 20), end, 4, {0}, 0.8f});
    }
    // Coins: a short row in the middle of each island, on a side lane where the island allows.
    for (std::size_t i = 0; i < level.ground.size(); ++i) {
        const GroundRun& run = level.ground[i];
        const float middle = Round((std::max(run.from, 0.0f) + std::min(run.to, level.finish)) / 2, 0.5f);
        const float lane = std::array{0.0f, 1.0f, -1.0f}[i % 3] * std::min(2.5f, run.width / 2 - 2);
        level.coins.push_back({middle - 8, middle + 8, 2, {lane}, 0.8f});
    }
    // A checkpoint in the middle of every island but the last, and one halfway up the last.
    for (std::size_t i = 0; i + 1 < level.ground.size(); ++i)
        level.checkpoints.push_back(Round((std::max(level.ground[i].from, 0.0f) + level.ground[i].to) / 2, 0.5f));
    level.checkpoints.push_back(Round((level.ground.back().from + level.finish) / 2, 0.5f));
    level.courseLength = length;
    return level;
}

}  // namespace content
