#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A morph target of a mesh: per-vertex offsets reached at full weight (100).
struct BlendShape {
    std::string name;
    std::vector<Vec3> deltaVertices;  // same count as the mesh's vertices
    std::vector<Vec3> deltaNormals;   // empty, or same count as the vertices
};

}  // namespace engine
