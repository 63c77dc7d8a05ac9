#pragma once
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

// Random draws over the engine's shared generator.
class RandomUtils {
public:
    RandomUtils() = delete;

    // A coin flip: true when a draw in [0, 1] is below 0.5.
    static bool Two();
    // A uniform point on a flat unit quad laid along world X and Z, sized by the transform's
    // world scale (x across X, y across Z) and centred on its world position; its rotation
    // is ignored. x is drawn before z; y is the quad's own height.
    static engine::Vec3 RandomPositionOnQuad(const engine::Transform& quad);
};

}  // namespace game
