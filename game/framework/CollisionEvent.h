#pragma once
#include "engine/core/CallbackList.h"

namespace engine {
struct Collision;
}

namespace game {

// The inspector-bound event with a collision record.
using CollisionEvent = engine::Event<const engine::Collision&>;

}  // namespace game
