#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class CameraVariable;
class InputVariable;

// Writes the first touch into the shared input asset: the press itself comes from the
// interface element wired to Touch and StopTouch, the finger's movement is sampled here
// every frame while a press is recorded.
class InputController : public engine::Component {
public:
    InputVariable* playerInput = nullptr;     // the asset written
    CameraVariable* currentCamera = nullptr;  // the camera whose viewport the position is in

    // Start of a press: the position first (a notification if it moved), then the press
    // (a second notification, if it was not already down).
    void Touch();
    // End of a press; the position is left where the finger last was.
    void StopTouch();

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // The first touch in viewport coordinates; false when there is no touch to read or no
    // camera to read it through, and then the position is left alone.
    bool GetCurrentTouchPosition(engine::Vec2& position);
    static engine::Vec2 ToVector2(engine::Vec3 v) { return {v.x, v.y}; }
};

}  // namespace game
