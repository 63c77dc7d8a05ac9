#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"

namespace game {

class CameraVariable;

// Tells whether its object's position is on screen, in front of the game camera, and calls
// back whenever that changes.
class VisibleRendererController : public engine::Component {
public:
    CameraVariable* currentCamera = nullptr;  // the camera the game is seen through
    engine::CallbackList<bool> onVisibilityChange;

    bool IsVisible() const { return isVisible; }

    void Start() override;
    void Update() override;

private:
    void UpdateIsVisible();

    bool isVisible = false;
};

}  // namespace game
