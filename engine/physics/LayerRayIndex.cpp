#include "engine/physics/LayerRayIndex.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"

namespace engine {

void LayerRayIndex::Add(btCollisionObject& object, const SceneObject& owner, const btDbvtVolume& bounds, int& slot) {
    const int layer = owner.Layer();
    const int tree = TreeOf(layer);
    slot = static_cast<int>(entries_.size());
    entries_.push_back({&object, trees_[static_cast<std::size_t>(tree)].insert(bounds, &object), &slot});
    watches_.push_back({&owner, layer});
    filled_ |= std::uint64_t{1} << tree;
}

void LayerRayIndex::Move(int slot, const btDbvtVolume& bounds) {
    const auto i = static_cast<std::size_t>(slot);
    btDbvtVolume copy = bounds;
    trees_[static_cast<std::size_t>(TreeOf(watches_[i].layer))].update(entries_[i].leaf, copy);
}

void LayerRayIndex::Remove(int slot) {
    const auto i = static_cast<std::size_t>(slot);
    btDbvt& tree = trees_[static_cast<std::size_t>(TreeOf(watches_[i].layer))];
    tree.remove(entries_[i].leaf);
    if (tree.empty()) filled_ &= ~(std::uint64_t{1} << TreeOf(watches_[i].layer));
    *entries_[i].slot = -1;
    if (i + 1 != entries_.size()) {
        entries_[i] = entries_.back();
        watches_[i] = watches_.back();
        *entries_[i].slot = slot;
    }
    entries_.pop_back();
    watches_.pop_back();
}

void LayerRayIndex::Refresh() {
    // Entries take their owner's layer when added, so nothing can differ until some object
    // changes layer; then a tight first pass finds the first that did.
    if (SceneObject::LayerChanges() == layerChangesSeen_) return;
    layerChangesSeen_ = SceneObject::LayerChanges();
    const Watch* const begin = watches_.data();
    const Watch* const end = begin + watches_.size();
    const Watch* w = begin;
    while (w != end && w->owner->Layer() == w->layer) ++w;
    if (w != end) Relayer(static_cast<std::size_t>(w - begin));
}

void LayerRayIndex::Relayer(std::size_t first) {
    for (std::size_t i = first; i < watches_.size(); ++i) {
        Watch& w = watches_[i];
        const int now = w.owner->Layer();
        if (now == w.layer) continue;
        Entry& e = entries_[i];
        btDbvt& from = trees_[static_cast<std::size_t>(TreeOf(w.layer))];
        btDbvt& to = trees_[static_cast<std::size_t>(TreeOf(now))];
        if (&from != &to) {
            const btDbvtVolume bounds = e.leaf->volume;
            from.remove(e.leaf);
            if (from.empty()) filled_ &= ~(std::uint64_t{1} << TreeOf(w.layer));
            e.leaf = to.insert(bounds, e.object);
            filled_ |= std::uint64_t{1} << TreeOf(now);
        }
        w.layer = now;
    }
}

void LayerRayIndex::Walk(std::uint32_t layers, const btVector3& from, const btVector3& to,
                         const btVector3& inverseDirection, unsigned signs[3], btScalar length, btDbvt::ICollide& visit) {
    const btVector3 point(0, 0, 0);  // a ray has no extent of its own
    std::uint64_t trees = filled_ & (std::uint64_t{layers} | (std::uint64_t{1} << kOddLayers));
    while (trees) {
        const int t = __builtin_ctzll(trees);
        trees &= trees - 1;
        const btDbvt& tree = trees_[static_cast<std::size_t>(t)];
        tree.rayTestInternal(tree.m_root, from, to, inverseDirection, signs, length, point, point, stack_, visit);
    }
}

}  // namespace engine
