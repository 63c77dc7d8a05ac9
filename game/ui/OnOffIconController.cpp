#include "game/ui/OnOffIconController.h"

#include "engine/core/SceneObject.h"
#include "game/framework/BoolVariable.h"

namespace game {

void OnOffIconController::Start() {
    image = Owner().GetComponent<engine::Image>();
    UpdateImage();
}

void OnOffIconController::InvertValue() {
    if (value) value->SetValue(!value->Value());
    UpdateImage();
}

void OnOffIconController::UpdateImage() {
    engine::Image* i = image.Get();
    if (!i || !value) return;
    i->sprite = value->Value() ? onTexture : offTexture;
}

}  // namespace game
