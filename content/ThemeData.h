#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content {

// The look of a level: what its islands are made of, the sea and sky around them, the food
// laid on them. Levels name one (content/themes.json); the values below are the meadow's,
// the theme of a level that names none.
struct ThemeData {
    std::string name = "meadow";
    engine::Color grass{0.45f, 0.8f, 0.3f, 1};    // the islands' tops
    engine::Color earth{0.55f, 0.42f, 0.3f, 1};   // their sides
    engine::Color rock{0.44f, 0.34f, 0.25f, 1};   // their bases
    engine::Color sea{0.15f, 0.55f, 0.8f, 0.9f};  // the water, alpha its opacity
    engine::Color sky{0.55f, 0.8f, 1.0f, 1};      // overhead
    engine::Color fog{0.78f, 0.9f, 1.0f, 1};      // the horizon, where the far course fades
    engine::Color flags{0.3f, 0.75f, 1.0f, 1};    // the checkpoints' banners and the posts' stripes
    // Kinds of food laid along the course, in turn: "burger", "doughnut", "cake", "apple".
    std::vector<std::string> food{"burger", "doughnut", "cake", "apple"};
    // What stands along the islands' edges: "trees", "palms", "lollipops", "lanterns" or "none".
    std::string props = "trees";
};

}  // namespace content
