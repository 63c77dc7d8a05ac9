#pragma once
#include "engine/core/Component.h"

namespace game {

class RectVariable;

// Publishes its UI element's screen rectangle into a variable at every enabling.
class UIRectSizeController : public engine::Component {
public:
    RectVariable* rectVariable = nullptr;

    void OnEnable() override;
};

}  // namespace game
