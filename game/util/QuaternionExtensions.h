#pragma once
#include "engine/core/Math.h"

namespace game {

// Rotation helpers, with the engine's conventions (engine/core/Math.h).
class QuaternionExtensions {
public:
    QuaternionExtensions() = delete;

    // Forward along `to`, world up as the up hint. A direction equal to zero (squared length
    // below 1e-10) gives the identity, so racers steered by a vanishing direction keep a
    // defined rotation.
    static engine::Quat LookRotation(engine::Vec3 to);
    // a * inverse(b): the rotation r with r * b == a.
    static engine::Quat Substract(engine::Quat a, engine::Quat b);
};

}  // namespace game
