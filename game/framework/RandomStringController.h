#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class StringListVariable;

// Shows a random text of a list each time it is enabled (a cheer, a tip).
class RandomStringController : public engine::Component {
public:
    StringListVariable* values = nullptr;  // must not be empty
    engine::Ref<engine::Text> textMesh;    // left empty: the label on this object

    void OnEnable() override;
};

}  // namespace game
