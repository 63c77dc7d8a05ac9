#include "game/framework/StringGetterInputField.h"

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "game/framework/ScenePath.h"

namespace game {

void StringGetterInputField::Set(std::string newValue) {
    if (!inputField) throw engine::Error("No input field found on " + ScenePath(Owner()));
    inputField->SetText(newValue);
    value = newValue;
    onValueChange.Invoke(newValue);  // the local copy: a handler may set the value again
}

void StringGetterInputField::Update() {
    if (!inputField) return;
    if (inputField->Text() != value) Set(inputField->Text());
}

}  // namespace game
