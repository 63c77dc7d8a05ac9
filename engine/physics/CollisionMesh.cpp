#include "engine/physics/CollisionMesh.h"

#include <btBulletCollisionCommon.h>

namespace engine {

struct CollisionMesh::Built {
    Vec3 offset, scale;
    std::vector<float> vertices;  // what the Bullet mesh points into
    std::vector<int> triangles;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;  // none: no triangle to collide with
    std::unique_ptr<btOptimizedBvh> tree;
};

CollisionMesh::CollisionMesh(std::vector<Vec3> positions, std::vector<std::uint32_t> indices)
    : positions_(std::move(positions)), indices_(std::move(indices)) {}

CollisionMesh::~CollisionMesh() = default;

std::unique_ptr<btCollisionShape> CollisionMesh::MakeShape(const Vec3& offset, const Vec3& scale) {
    for (const auto& b : built_) {
        if (b->offset != offset || b->scale != scale) continue;
        if (!b->mesh) return std::make_unique<btEmptyShape>();
        auto shape = std::make_unique<btBvhTriangleMeshShape>(b->mesh.get(), true, false);
        shape->setOptimizedBvh(b->tree.get());
        return shape;
    }
    auto b = std::make_unique<Built>();
    b->offset = offset;
    b->scale = scale;
    b->vertices.reserve(positions_.size() * 3);
    for (const Vec3& p : positions_) {
        Vec3 s = (p + offset) * scale;
        b->vertices.insert(b->vertices.end(), {s.x, s.y, s.z});
    }
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        if (indices_[i] >= positions_.size() || indices_[i + 1] >= positions_.size() || indices_[i + 2] >= positions_.size())
            continue;
        b->triangles.insert(b->triangles.end(), {static_cast<int>(indices_[i]), static_cast<int>(indices_[i + 1]),
                                                 static_cast<int>(indices_[i + 2])});
    }
    Built& built = *built_.emplace_back(std::move(b));
    if (built.triangles.empty()) return std::make_unique<btEmptyShape>();
    built.mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(built.triangles.size() / 3), built.triangles.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(built.vertices.size() / 3), built.vertices.data(), 3 * static_cast<int>(sizeof(float)));
    // The first shape works out the mesh's bounds; the tree is built over them, as the shape
    // would build its own, and the bounds are kept for the shapes that follow.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(built.mesh.get(), true, false);
    built.tree = std::make_unique<btOptimizedBvh>();
    built.tree->build(built.mesh.get(), true, shape->getLocalAabbMin(), shape->getLocalAabbMax());
    built.mesh->setPremadeAabb(shape->getLocalAabbMin(), shape->getLocalAabbMax());
    shape->setOptimizedBvh(built.tree.get());
    return shape;
}

}  // namespace engine
