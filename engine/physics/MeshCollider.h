#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace engine {

// A static triangle mesh, for ground pieces. Positions are in the object's local space.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;  // three per triangle

    MeshCollider();  // out of line: the Bullet types are only known in the .cpp
    ~MeshCollider() override;
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;

private:
    mutable std::vector<float> scaled_;  // vertex data the mesh shape points into
    mutable std::vector<int> triangles_;
    mutable std::unique_ptr<btTriangleIndexVertexArray> mesh_;
};

}  // namespace engine
