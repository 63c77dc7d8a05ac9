/*
 * Resolves the current world's input system afresh on each call.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

namespace engine {

InputSystem& Input::System() { return World::Current().System<InputSystem>(); }

}  // namespace engine
