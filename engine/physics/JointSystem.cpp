/*
 * Runs registered joints' Refresh after SyncTransforms, which may replace Bullet bodies; in the
 * other order a joint would check bodies about to be rebuilt. Add lists a joint at most once, so
 * it refreshes once per step.
 */
#include "engine/physics/JointSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

JointSystem::JointSystem(World& world) : world_(&world) { joints_.reserve(64); }

void JointSystem::FixedStep(float) {
    if (joints_.empty()) return;
    world_->System<PhysicsWorld>().SyncTransforms();
    for (Joint* j : joints_) World::Guard([j] { j->Refresh(); });
}

void JointSystem::Add(Joint& joint) {
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

void JointSystem::Remove(Joint& joint) { joints_.erase(std::remove(joints_.begin(), joints_.end(), &joint), joints_.end()); }

}  // namespace engine
