#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasScaler;
}

namespace game {

class CanvasScalerDataVariable;

// Sits on a canvas and sets its width-or-height matching for the current screen class,
// 0.2 s of real time after start (the platform reports the final screen size late).
class CanvasScalerAdapter : public engine::Component {
public:
    CanvasScalerDataVariable* data = nullptr;  // per class: 0 matches the width, 1 the height

    void UpdateValues();

    engine::CanvasScaler* Scaler() const { return canvasScaler_.Get(); }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::CanvasScaler> canvasScaler_;
    engine::Tween pendingUpdate_;
};

}  // namespace game
