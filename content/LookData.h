#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content {

// One thing a look puts on the player's racer besides its body's colours: a hat, glasses,
// a scarf, a cape, ears, a tail... Its kind names the procedural mesh it is made of.
struct LookPart {
    std::string kind;
    engine::Color colour{1, 1, 1, 1};
};

// A look for the player's racer, as content/looks.json describes it: its body's colours and
// pattern and what it wears. A look is either bought for `price` coins or given free once the
// player reaches `unlockLevel` (1 is the first level); the default look is owned from the start.
struct LookData {
    std::string id;    // stable: the looks save file stores it
    std::string name;  // a string table's key
    int price = 0;        // coins; 0 with unlockLevel 0: owned from the start
    int unlockLevel = 0;  // 0: bought, not given
    engine::Color body{1, 1, 1, 1};
    engine::Color pattern{1, 1, 1, 1};   // the pattern's colour, unused for "plain"
    std::string patternKind = "plain";  // "plain", "stripes", "spots", "belly"
    std::vector<LookPart> parts;

    bool Free() const { return price == 0 && unlockLevel == 0; }
};

}  // namespace content
