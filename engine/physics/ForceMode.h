#pragma once

namespace engine {

// How AddForce changes a body's velocity v, for a vector f, mass m and fixed step dt.
enum class ForceMode {
    FORCE,            // v += f * dt / m
    ACCELERATION,     // v += f * dt
    IMPULSE,          // v += f / m
    VELOCITY_CHANGE,  // v += f
};

// How a body is tested against fast motion through thin colliders.
enum class CollisionDetectionMode { DISCRETE, CONTINUOUS, CONTINUOUS_DYNAMIC, CONTINUOUS_SPECULATIVE };

// Whether rays and overlap queries hit trigger colliders.
enum class QueryTriggerInteraction { USE_GLOBAL, IGNORE, COLLIDE };

// Axes a body may not move or turn along; combine with |.
enum RigidbodyConstraints : unsigned {
    NONE = 0,
    FREEZE_POSITION_X = 1 << 1,
    FREEZE_POSITION_Y = 1 << 2,
    FREEZE_POSITION_Z = 1 << 3,
    FREEZE_ROTATION_X = 1 << 4,
    FREEZE_ROTATION_Y = 1 << 5,
    FREEZE_ROTATION_Z = 1 << 6,
    FREEZE_POSITION = FREEZE_POSITION_X | FREEZE_POSITION_Y | FREEZE_POSITION_Z,
    FREEZE_ROTATION = FREEZE_ROTATION_X | FREEZE_ROTATION_Y | FREEZE_ROTATION_Z,
    FREEZE_ALL = FREEZE_POSITION | FREEZE_ROTATION,
};

}  // namespace engine
