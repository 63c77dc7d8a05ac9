/*
 * Picks the camera to show and drives the brains of a world. Both lists hold plain pointers, so a
 * camera or brain has to be removed before it dies. Cameras are ordered by priority and then by a
 * serial that grows with each enabling or noticed priority change.
 */
#include "engine/camera/VirtualCameraSystem.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

VirtualCameraSystem::VirtualCameraSystem(World& /*world*/) {
    cameras_.reserve(16);
    brains_.reserve(2);
}

VirtualCamera* VirtualCameraSystem::Best() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras_) {
        // A priority written since the last look counts as newly prioritised.
        if (c->priority != c->seenPriority_) {
            c->seenPriority_ = c->priority;
            c->serial_ = ++serial_;
        }
        // With priorities 10, 10 and 5 and serials 1, 2 and 3, the second camera wins.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->serial_ > best->serial_))
            best = c;
    }
    return best;
}

void VirtualCameraSystem::Add(VirtualCamera& camera) {
    // Adding a listed camera again leaves its serial, and so its place among equals, unchanged.
    if (std::find(cameras_.begin(), cameras_.end(), &camera) != cameras_.end()) return;
    camera.seenPriority_ = camera.priority;
    camera.serial_ = ++serial_;
    cameras_.push_back(&camera);
}

void VirtualCameraSystem::Remove(VirtualCamera& camera) { std::erase(cameras_, &camera); }

void VirtualCameraSystem::Add(CameraBrain& brain) {
    if (std::find(brains_.begin(), brains_.end(), &brain) == brains_.end()) brains_.push_back(&brain);
}

void VirtualCameraSystem::Remove(CameraBrain& brain) { std::erase(brains_, &brain); }

void VirtualCameraSystem::AfterLateUpdate() {
    // Indexing with the size read anew keeps the loop valid if an update adds a brain.
    for (std::size_t i = 0; i < brains_.size(); ++i) brains_[i]->ManualUpdate();
}

}  // namespace engine
