/*
 * Keeps a toggle and its text value in step in both directions. A change of the toggle reaches Set
 * through the listener added in Start, while a Set from code switches the toggle and can so bring
 * that listener in again.
 */
#include "game/framework/StringGetterToggle.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "game/framework/ScenePath.h"

namespace game {

namespace {
// Folds ASCII letters only and trims nothing: "TRUE" gives true, while "1" and " true" give false.
bool IsTrue(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text == "true";
}
}  // namespace

void StringGetterToggle::Start() {
    if (!inputField) throw engine::Error("No toggle found on " + ScenePath(Owner()));
    inputField->onValueChanged.AddListener(this, &StringGetterToggle::OnToggleChanged);
    subscribed_ = inputField;
}

void StringGetterToggle::OnDestroy() {
    if (subscribed_) subscribed_->onValueChanged.RemoveListener(this, &StringGetterToggle::OnToggleChanged);
    subscribed_.Reset();
}

void StringGetterToggle::OnToggleChanged(bool on) { Set(on ? "True" : "False"); }

void StringGetterToggle::Set(std::string newValue) {
    if (!inputField) throw engine::Error("No toggle found on " + ScenePath(Owner()));
    // Must precede the store: a nested Set from the listener writes "True" into value, then the
    // outer text, say "TRUE", replaces it.
    inputField->SetIsOn(IsTrue(newValue));
    value = newValue;
    onValueChange.Invoke(newValue);  // the local copy: a handler may set the value again
}

}  // namespace game
