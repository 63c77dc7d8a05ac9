#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Base of scene objects the finger can act on. InputInteractionsController finds it on the
// object its ray hits (or on an ancestor) when a press starts, then tells it every change of
// the press and its end. Every call is empty here.
class InputInteractionController : public engine::Component {
public:
    engine::Vec3 initialTouchPosition{0};  // for subclasses that track where the press began

    // The press starts on this object: the world point hit, and the touch in viewport
    // coordinates as (x, y, 0).
    virtual void OnTouch(engine::Vec3 /*hitPosition*/, engine::Vec3 /*touchPosition*/) {}
    // The press moved or changed; the hit point is whatever the ray hits on the interaction
    // layers now (not necessarily this object), none when it hits nothing.
    virtual void OnInputChange(std::optional<engine::Vec3> /*hitPosition*/, engine::Vec3 /*touchPosition*/) {}
    // The press ended.
    virtual void OnStopTouch() {}

protected:
    InputInteractionController() = default;
};

}  // namespace game
