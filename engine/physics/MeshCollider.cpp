#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/CollisionMesh.h"

namespace engine {

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() = default;

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vec3& scale) const {
    if (sharedMesh) return sharedMesh->MakeShape(center, scale);
    // The fields may have changed since the last shape (ShapeChanged): read them again. The
    // old shape, which points into the old mesh, is replaced before anything uses it again.
    own_ = std::make_unique<CollisionMesh>(positions, indices);
    return own_->MakeShape(center, scale);
}

}  // namespace engine
