#pragma once
#include <cstdint>

#include "content/LevelData.h"

namespace content {

// Makes a level from a seed and a difficulty, in the shape of the hand-made ones: a course
// of bends (and, further up the scale, a climb or a drop), islands with water gaps, rows of
// food with bites right before every gap, rows of coins, checkpoints and the finish.
//
// Difficulty runs from 0 (a first level: short, gentle bends, three narrow gaps, food
// everywhere) to 1 (long, winding, five wide gaps, sparse food). The same seed and
// difficulty always give the same level, on every machine: the generator draws from its
// own generator, not from the standard library's distributions, whose results differ
// between implementations.
class LevelGenerator {
public:
    // What a difficulty asks of a course, before the seed's variations.
    struct Shape {
        float courseLength;  // metres from the start to the finish line
        int gaps;            // stretches of water between islands
        float gapWidth;      // metres of water a racer flies over
        float groundWidth;   // metres across an island
        float turn;          // largest change of heading between two control points, degrees
        float foodEvery;     // metres between bites in a row
        float climb;         // metres an island may stand above or below the start
    };
    static Shape ShapeFor(float difficulty);

    // `difficulty` is clamped to 0..1. The level's name comes from the seed. With `platforms`,
    // that many of the widest gaps (the later of two alike) get a moving platform across them;
    // the rest of the level is the same as without.
    static LevelData Generate(std::uint64_t seed, float difficulty, int platforms = 0);

    // A platform that shuttles across the gap from `edge` to `farEdge` (metres along the
    // course), reaching 1 m onto the islands at each end, about as wide as `groundWidth`.
    static Platform PlatformAcross(float edge, float farEdge, float groundWidth);
};

}  // namespace content
