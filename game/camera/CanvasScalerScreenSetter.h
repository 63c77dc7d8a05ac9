#pragma once
#include "engine/core/Component.h"

namespace game {

// Sits on a canvas and makes the screen itself the reference resolution, so that a scaler
// that scales with the screen size keeps a scale of 1 on every screen.
class CanvasScalerScreenSetter : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
