#pragma once
#include "engine/render/Mesh.h"

namespace engine {

// Simple shapes, centred on the origin, with normals, uvs, white colours and bounds.
class MeshFactory {
public:
    static Mesh Box(const Vec3& size = Vec3(1));
    static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Along Y; `height` is the whole length, caps included.
    static Mesh Cylinder(float radius = 0.5f, float height = 2, int segments = 24);
    static Mesh Capsule(float radius = 0.5f, float height = 2, int segments = 24, int rings = 16);
    // In the XZ plane, facing +Y.
    static Mesh Plane(float width = 10, float depth = 10, int subdivisions = 1);
    // A racer's round body: a capsule with a blend shape "fat" (index 0) that widens the
    // middle by `fatness` times the radius at weight 100.
    static Mesh RoundedBody(float radius = 0.5f, float height = 1.4f, float fatness = 0.6f);
};

}  // namespace engine
