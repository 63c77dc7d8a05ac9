#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks the root of a checkpoint: racers look for it above the trigger they touch.
class CheckPointController : public engine::Component {};

}  // namespace game
