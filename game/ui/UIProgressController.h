#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class FloatVariable;

// A bar whose horizontal scale follows a ratio variable, from its first change on.
class UIProgressController : public engine::Component {
public:
    FloatVariable* progress = nullptr;  // the ratio shown, 0..1

    engine::RectTransform* CurrentRectTransform() const { return rectTransform.Get(); }

    void Start() override;
    void OnDestroy() override;

private:
    void OnProgressChange();

    engine::Ref<engine::RectTransform> rectTransform;
    FloatVariable* subscribedTo = nullptr;
};

}  // namespace game
