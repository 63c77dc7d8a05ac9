#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace game {

class BoolVariable;

// A toggle button of the settings column: one picture while its switch is on, another while
// it is off; pressing it flips the switch. It shows the switch as of start-up and of its own
// presses only.
class OnOffIconController : public engine::Component {
public:
    BoolVariable* value = nullptr;              // the switch shown and flipped
    const engine::Sprite* onTexture = nullptr;  // shown while the switch is on
    const engine::Sprite* offTexture = nullptr; // shown while it is off

    engine::Image* CurrentImage() const { return image.Get(); }

    // Flips the switch (its listeners are told, the save among them), then the picture.
    void InvertValue();

    void Start() override;

private:
    void UpdateImage();

    engine::Ref<engine::Image> image;
};

}  // namespace game
