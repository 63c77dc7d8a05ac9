#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace content {

// Opens and closes the debug panel: F1 (or the key left of 1) on a keyboard, three fingers
// down at once on a touch screen.
class DebugPanelToggle : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;
    void Update() override;

private:
    bool threeFingers_ = false;  // the gesture fires once per touch-down of the third finger
};

}  // namespace content
