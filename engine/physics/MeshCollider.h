#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class CollisionMesh;

// A static triangle mesh, for ground pieces. Positions are in the object's local space.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;  // three per triangle
    // Triangles shared with other colliders (every copy of a level's island), whose Bullet
    // tree is built once for them all; when set, `positions` and `indices` are not read.
    std::shared_ptr<CollisionMesh> sharedMesh;

    MeshCollider();  // out of line: the Bullet types are only known in the .cpp
    ~MeshCollider() override;
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;

private:
    mutable std::unique_ptr<CollisionMesh> own_;  // made anew from the fields for each shape
};

}  // namespace engine
