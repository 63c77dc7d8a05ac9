/*
 * Shows a switch as one of two sprites and flips it on request. Start and InvertValue both end in
 * UpdateImage, which reads the value afresh.
 */
#include "game/ui/OnOffIconController.h"

#include "engine/core/SceneObject.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/RequiredReference.h"

namespace game {

void OnOffIconController::Start() {
    image = Owner().GetComponent<engine::Image>();
    RequireReference(*this, value != nullptr, "switch variable");
    RequireReference(*this, static_cast<bool>(image), "image");
    UpdateImage();
}

void OnOffIconController::InvertValue() {
    if (value) value->SetValue(!value->Value());
    UpdateImage();
}

void OnOffIconController::UpdateImage() {
    engine::Image* i = image.Get();
    // Before Start the image is empty, so InvertValue then flips the switch without drawing it.
    if (!i || !value) return;
    i->sprite = value->Value() ? onTexture : offTexture;
}

}  // namespace game
