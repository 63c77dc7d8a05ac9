#pragma once
#include "engine/core/Math.h"
#include "game/framework/SimpleRegisterableAsset.h"

namespace game {

// An observable 3D vector, compared component by component with no tolerance: positions
// shared between the level and the racers.
class Vector3Variable : public SimpleRegisterableAsset<engine::Vec3> {};

}  // namespace game
