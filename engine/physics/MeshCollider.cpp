/*
 * Turns vertex and index lists into a Bullet triangle mesh, with the object's scale baked into a
 * flat vertex array. Bullet reads both arrays in place, so they must stay unchanged while the
 * shape is in use; the next MakeShape overwrites them.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() = default;

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vec3& scale) const {
    scaled_.clear();
    triangles_.clear();
    for (const Vec3& p : positions) {
        Vec3 s = (p + center) * scale;
        scaled_.insert(scaled_.end(), {s.x, s.y, s.z});
    }
    // The bound drops an incomplete last triple: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Skip triangles that point past the vertex list rather than reading outside it.
        if (indices[i] >= positions.size() || indices[i + 1] >= positions.size() || indices[i + 2] >= positions.size())
            continue;
        triangles_.insert(triangles_.end(), {static_cast<int>(indices[i]), static_cast<int>(indices[i + 1]),
                                             static_cast<int>(indices[i + 2])});
    }
    // Bullet's tree build needs at least one triangle, so a mesh with none gets an empty shape.
    if (triangles_.empty()) return std::make_unique<btEmptyShape>();
    mesh_ = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(triangles_.size() / 3), triangles_.data(),
                                                         3 * static_cast<int>(sizeof(int)),
                                                         static_cast<int>(scaled_.size() / 3), scaled_.data(),
                                                         3 * static_cast<int>(sizeof(float)));
    return std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
}

}  // namespace engine
