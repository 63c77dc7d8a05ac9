#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "game/camera/CanvasScalerType.h"

namespace game {

// Tells when the screen changes class (a window resized, a phone turned), so that the
// scene can ask its camera and canvas adapters for the new class's values. The class at
// start-up is the one the adapters begin with, and is not announced.
class ScreenClassWatcher : public engine::Component {
public:
    engine::Event<> onChange;

    CanvasScalerType Current() const { return current_; }

    void Start() override;
    void Update() override;

private:
    CanvasScalerType current_ = CanvasScalerType::IPHONE_5x5;
};

}  // namespace game
