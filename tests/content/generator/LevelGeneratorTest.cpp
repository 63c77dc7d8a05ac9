#include <gtest/gtest.h>

#include <algorithm>

#include "content/LevelFile.h"
#include "content/Tuning.h"
#include "content/generator/LevelGenerator.h"
#include "content/generator/LevelWriter.h"

using namespace content;

namespace {

struct Case {
    std::uint64_t seed;
    float difficulty;
};
const Case kCases[] = {{1, 0}, {2, 0.1f}, {3, 0.25f}, {4, 0.4f}, {5, 0.5f}, {6, 0.65f},
                       {7, 0.8f}, {8, 0.9f}, {9, 1}, {1234567, 0.33f}, {~0ull, 0.77f}};

float WidestGap(const LevelData& l) {
    float widest = 0;
    for (std::size_t g = 0; g + 1 < l.ground.size(); ++g) widest = std::max(widest, l.ground[g + 1].from - l.ground[g].to);
    return widest;
}

// The written file, read back by the game's own reader: every check the game makes of a
// level file passes, and what it reads is what was made.
TEST(LevelGeneratorTest, WhatItWritesIsALevelTheGameAccepts) {
    const float water = Tuning().Float("Level", "waterLevel");
    for (const Case& c : kCases) {
        for (int platforms : {0, 2}) {
            SCOPED_TRACE(::testing::Message() << "seed " << c.seed << ", difficulty " << c.difficulty << ", platforms "
                                              << platforms);
            const LevelData made = LevelGenerator::Generate(c.seed, c.difficulty, platforms);
            const std::string text = LevelWriter::ToJson(made);
            LevelData read;
            ASSERT_NO_THROW(read = LevelFile::Parse(text, "generated.json")) << text;
            EXPECT_NO_THROW(LevelFile::CheckWater(read, water));
            EXPECT_EQ(LevelWriter::ToJson(read), text) << "reading loses nothing";
            EXPECT_EQ(read.name, made.name);
            EXPECT_FLOAT_EQ(read.courseLength, made.courseLength);
            EXPECT_GE(read.ground.size(), 4u);
            EXPECT_EQ(read.platforms.size(), static_cast<std::size_t>(platforms));
        }
    }
}

// Asked for platforms, the generator puts them over the widest gaps, reaching onto the islands
// at both ends, and leaves the rest of the level as it was.
TEST(LevelGeneratorTest, PlatformsGoOverTheWidestGapsAndChangeNothingElse) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.seed << ", difficulty " << c.difficulty);
        const LevelData plain = LevelGenerator::Generate(c.seed, c.difficulty);
        LevelData with = LevelGenerator::Generate(c.seed, c.difficulty, 1);
        ASSERT_EQ(with.platforms.size(), 1u);
        const Platform p = with.platforms[0];
        const float widest = WidestGap(plain);
        bool overWidest = false;
        for (std::size_t g = 0; g + 1 < plain.ground.size(); ++g) {
            const float edge = plain.ground[g].to, farEdge = plain.ground[g + 1].from;
            if (farEdge - edge < widest || p.from > farEdge || p.to < edge) continue;
            overWidest = true;
            EXPECT_LT(p.from - p.length / 2, edge) << "it reaches the near island";
            EXPECT_GT(p.to + p.length / 2, farEdge) << "and the far one";
        }
        EXPECT_TRUE(overWidest);
        with.platforms.clear();
        EXPECT_EQ(LevelWriter::ToJson(with), LevelWriter::ToJson(plain));
    }
}

TEST(LevelGeneratorTest, TheSameSeedAndDifficultyMakeTheSameFile) {
    for (const Case& c : kCases)
        EXPECT_EQ(LevelWriter::ToJson(LevelGenerator::Generate(c.seed, c.difficulty)),
                  LevelWriter::ToJson(LevelGenerator::Generate(c.seed, c.difficulty)))
            << "seed " << c.seed;
    EXPECT_NE(LevelWriter::ToJson(LevelGenerator::Generate(1, 0.5f)), LevelWriter::ToJson(LevelGenerator::Generate(2, 0.5f)));
}

// Over many seeds, a harder level is longer, with more and wider water, and thinner food.
TEST(LevelGeneratorTest, DifficultyMakesTheCourseLongerWetterAndLeaner) {
    auto measure = [](float difficulty) {
        struct {
            float length = 0, gaps = 0, widest = 0, food = 0;
        } m;
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            const LevelData l = LevelGenerator::Generate(seed, difficulty);
            m.length += l.finish / 20;
            m.gaps += static_cast<float>(l.ground.size() - 1) / 20;
            m.widest += WidestGap(l) / 20;
            float items = 0;
            for (const ItemRow& r : l.food) items += (std::floor((r.to - r.from) / r.every) + 1) * static_cast<float>(r.lanes.size());
            m.food += items / l.finish / 20;
        }
        return m;
    };
    const auto easy = measure(0), middle = measure(0.5f), hard = measure(1);
    EXPECT_LT(easy.length, middle.length);
    EXPECT_LT(middle.length, hard.length);
    EXPECT_LT(easy.gaps, hard.gaps);
    EXPECT_LT(easy.widest, middle.widest);
    EXPECT_LT(middle.widest, hard.widest);
    EXPECT_GT(easy.food, hard.food) << "bites per metre";
}

// The flight over a gap is fuelled by the bites just before it, whatever the seed.
TEST(LevelGeneratorTest, BitesComeRightBeforeEveryGap) {
    for (const Case& c : kCases) {
        const LevelData l = LevelGenerator::Generate(c.seed, c.difficulty);
        for (std::size_t g = 0; g + 1 < l.ground.size(); ++g) {
            const float edge = l.ground[g].to;
            const bool fed = std::any_of(l.food.begin(), l.food.end(), [&](const ItemRow& r) {
                return r.from < edge - 10 && r.to > edge - 4 && r.to <= edge;
            });
            EXPECT_TRUE(fed) << "seed " << c.seed << ", gap " << g << " at " << edge << " m";
        }
    }
}

}  // namespace
