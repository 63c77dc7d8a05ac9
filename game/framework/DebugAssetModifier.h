#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Error.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/framework/ScenePath.h"
#include "game/framework/StringGetter.h"

namespace game {

// One row of the debug panel: a label with a variable's name and a text control with its
// value; editing the control writes the variable. T is the value type, V the variable.
//
// Each enabling shows the current value and then subscribes (so the row does not react to
// its own refresh); only destruction unsubscribes, once. A row enabled again therefore
// handles an edit once per enabling, which is harmless: an unchanged value notifies nobody.
template <class T, class V>
class DebugAssetModifier : public engine::Component {
public:
    engine::Ref<engine::Text> labelText;      // shows the variable's name
    engine::Ref<StringGetter> stringGetter;   // the control
    V* variable = nullptr;

    void OnEnable() override {
        StringGetter& control = Control();
        if (!variable) throw engine::Error("No variable found on " + ScenePath(Owner()));
        control.Set(ValueText(variable->Value()));
        control.onValueChange.Add(this, &DebugAssetModifier::OnValueChange);
        subscribed_ = &control;
    }
    void Start() override {
        if (!labelText) throw engine::Error("No label found on " + ScenePath(Owner()));
        if (!variable) throw engine::Error("No variable found on " + ScenePath(Owner()));
        labelText->text = variable->Name();
    }
    void OnDestroy() override {
        if (subscribed_) subscribed_->onValueChange.Remove(this, &DebugAssetModifier::OnValueChange);
        subscribed_.Reset();
    }

protected:
    // Writes the control's text into the variable; a text that does not read as a T is
    // logged as an error and leaves the variable as it is.
    virtual void OnValueChange(const std::string& value) = 0;
    // The value's default text form, shown on the control.
    virtual std::string ValueText(const T& value) const = 0;

private:
    StringGetter& Control() const {
        if (!stringGetter) throw engine::Error("No string getter found on " + ScenePath(Owner()));
        return *stringGetter;
    }

    engine::Ref<StringGetter> subscribed_;  // the control the row listens to
};

}  // namespace game
