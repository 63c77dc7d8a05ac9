#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace content {

// The sky, the horizon and the sea of the level it sits on: while the level is out (from its
// enabling), the world is drawn in them. Set from the level's theme when the level is built.
class LevelLook : public engine::Component {
public:
    engine::Color sky{0.55f, 0.8f, 1.0f, 1};      // the clear colour of cameras that clear to a colour
    engine::Color fog{0.78f, 0.9f, 1.0f, 1};      // the fog's colour, where the far course fades
    engine::Color sea{0.15f, 0.55f, 0.8f, 0.9f};  // the water, alpha its opacity

    void OnEnable() override;
};

}  // namespace content
