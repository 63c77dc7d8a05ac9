#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Pins its object's world position (per axis) and/or rotation to values captured at
// start-up or given outright, so that its parent's motion does not carry it along. It pins
// after every other frame update, just before drawing.
class KeepTransform : public engine::Component {
public:
    bool keepPosition = false;
    bool keepPositionX = true;           // pinned axes; the others move with the parent
    bool keepPositionY = true;
    bool keepPositionZ = true;
    bool specificPositionValue = false;  // pin all three axes to specificPosition instead
    engine::Vec3 specificPosition{0};    // world position
    bool keepRotation = false;
    bool specificRotationValue = false;  // pin to specificRotation instead of the captured one
    engine::Vec3 specificRotation{0};    // world Euler angles, degrees
    bool recomputeOnEnable = false;      // capture again at every enabling

    engine::Vec3 InitialPosition() const { return initialPosition; }
    engine::Quat InitialRotation() const { return initialRotation; }

    void OnEnable() override;
    void Start() override { Compute(); }
    void LateUpdate() override;

private:
    void Compute();

    engine::Vec3 initialPosition{0};
    engine::Quat initialRotation{1, 0, 0, 0};
};

}  // namespace game
