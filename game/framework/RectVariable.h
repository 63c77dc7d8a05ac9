#pragma once
#include "engine/core/Math.h"
#include "game/framework/SimpleRegisterableAsset.h"

namespace game {

// An observable rectangle (x, y, width, height), compared exactly: the size of a UI element.
class RectVariable : public SimpleRegisterableAsset<engine::Rect> {};

}  // namespace game
