#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class btCollisionShape;

namespace engine {

// Triangles for static mesh colliders, shared by every copy of what they belong to (a level's
// islands, in every race on that level): the Bullet mesh and its bounding-volume tree are
// built the first time a collider asks for a shape at an offset and scale, and every later
// shape at the same ones is made over them, without building the tree again.
class CollisionMesh {
public:
    // Positions in the object's local space; three indices per triangle. Triangles that point
    // past the positions are left out rather than read outside them.
    CollisionMesh(std::vector<Vec3> positions, std::vector<std::uint32_t> indices);
    ~CollisionMesh();
    CollisionMesh(const CollisionMesh&) = delete;
    CollisionMesh& operator=(const CollisionMesh&) = delete;

    // A shape of the triangles moved by `offset` and then scaled by `scale` (a collider's
    // centre and world scale). It points into this mesh, which must outlive it.
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& offset, const Vec3& scale);
    // How many trees were built (one for each offset and scale asked for).
    int TreesBuilt() const { return static_cast<int>(built_.size()); }

private:
    struct Built;
    std::vector<Vec3> positions_;
    std::vector<std::uint32_t> indices_;
    std::vector<std::unique_ptr<Built>> built_;
};

}  // namespace engine
