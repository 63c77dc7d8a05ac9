#pragma once
#include "engine/core/CallbackList.h"

namespace engine {
class Collider;
}

namespace game {

// The inspector-bound event with the other collider of a contact.
using ColliderEvent = engine::Event<engine::Collider&>;

}  // namespace game
