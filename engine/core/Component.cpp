/*
 * Numbers components in order of creation and passes their requests on to the world, reached
 * through the owning object. The transform, world and routine calls dereference that owner, so
 * they need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::uint64_t nextSerial = 1;
}

Component::Component() : serial_(nextSerial++) {}
Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
World& Component::GetWorld() const { return owner_->GetWorld(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the world is told, so it reads the new value; without an owner only the flag
    // changes.
    enabled_ = enabled;
    if (owner_) owner_->GetWorld().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return GetWorld().Routines().Start(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }
void Component::StopAllRoutines() { GetWorld().Routines().StopAll(*this); }

}  // namespace engine
