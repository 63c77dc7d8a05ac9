#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// A radius with a colour, set in the editor for authors to see; no game code reads it.
class FloatRadius : public engine::Component {
public:
    float radius = 5;                            // world units
    engine::Color radiusColor{0, 1, 0, 1};       // opaque green
};

}  // namespace game
