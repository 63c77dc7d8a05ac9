#pragma once
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <array>
#include <cstdint>
#include <vector>

class btCollisionObject;

namespace engine {

class SceneObject;

// The static objects of a physics world in one tree per layer, so that a ray walks only the
// layers its mask lets it hit instead of every food and coin trigger along its path. Each
// entry keeps the bounds its object has in the simulation's own tree (or larger ones) and
// the layer its owner had when last looked at; Refresh moves those whose owner changed
// layer since, so a query that refreshes first sees every object under its present layer.
class LayerRayIndex {
public:
    LayerRayIndex() = default;
    LayerRayIndex(const LayerRayIndex&) = delete;
    LayerRayIndex& operator=(const LayerRayIndex&) = delete;

    // `slot` is where the index writes the entry's place (-1 once removed); it must stay
    // valid while the entry is in the index.
    void Add(btCollisionObject& object, const SceneObject& owner, const btDbvtVolume& bounds, int& slot);
    void Move(int slot, const btDbvtVolume& bounds);
    void Remove(int slot);
    void Refresh();

    // Every object under the layers of `layers` whose bounds the ray meets, to `visit`,
    // with the same test the simulation's own tree makes.
    void Walk(std::uint32_t layers, const btVector3& from, const btVector3& to, const btVector3& inverseDirection,
              unsigned signs[3], btScalar length, btDbvt::ICollide& visit);

    std::size_t Size() const { return entries_.size(); }

private:
    static constexpr int kOddLayers = 32;  // objects whose layer is outside 0..31
    void Relayer(std::size_t first);  // moves the entries from `first` on whose layer changed
    static int TreeOf(int layer) { return layer >= 0 && layer < 32 ? layer : kOddLayers; }

    // Owner and layer side by side, for Refresh's pass over every entry.
    struct Watch {
        const SceneObject* owner;
        int layer;
    };
    struct Entry {
        btCollisionObject* object;
        btDbvtNode* leaf;
        int* slot;
    };
    std::array<btDbvt, kOddLayers + 1> trees_;
    std::uint64_t filled_ = 0;  // bit t: tree t holds something
    unsigned layerChangesSeen_ = 0;  // SceneObject::LayerChanges() at the last Refresh
    std::vector<Watch> watches_;
    std::vector<Entry> entries_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
};

}  // namespace engine
