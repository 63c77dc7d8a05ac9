#pragma once
#include "engine/core/Math.h"
#include "game/feedback/MaterialProperty.h"

namespace game {

// A colour property; with fullRandom the candidates are ignored for any opaque colour.
struct MaterialColor : MaterialProperty<engine::Color> {
    bool fullRandom = false;
};

}  // namespace game
