#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Error.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/framework/ScenePath.h"
#include "game/util/ListExtensions.h"

namespace game {

// A text label showing an observable number between a prefix and a suffix, following its
// changes from the first frame update until it is destroyed (also while disabled) and
// refreshing at every enabling. The twins DisplayIntVariable and DisplayFloatVariable give
// the variable type and the number's format.
template <class V>
class DisplayVariable : public engine::Component {
public:
    using Number = typename V::ValueType;

    std::string prefix;                     // put before the number
    std::string suffix;                     // put after the number
    int toAdd = 0;                          // added before display (a level counted from 0 shown from 1)
    bool onlyOnStart = false;               // show once and do not follow changes
    V* variable = nullptr;                  // the value shown
    bool adjustScale = false;               // pick the font size by the value's length
    std::vector<float> fontSizePerNbDigits; // font sizes, by the value's number of characters
    engine::Ref<engine::Text> textMesh;     // the label on this object, found on creation

    void Awake() override { textMesh = Owner().template GetComponent<engine::Text>(); }
    void OnEnable() override { UpdateText(); }
    void Start() override {
        if (!onlyOnStart) Subscribe();
        UpdateText();
    }
    void OnDestroy() override { Unsubscribe(); }

    void UpdateText() {
        engine::Text* label = textMesh.Get();
        if (!label) throw engine::Error("No text label found on " + ScenePath(Owner()));
        if (!variable) throw engine::Error("No variable found on " + ScenePath(Owner()));
        label->text = prefix + ShownText(variable->Value()) + suffix;
        if (!adjustScale) return;
        // Entry n - 1 for n characters, except that lengths from the entry before the last
        // on take the last one.
        const int n = static_cast<int>(LengthText(variable->Value()).size());
        const int c = static_cast<int>(fontSizePerNbDigits.size());
        label->fontSize = n < c - 1 ? fontSizePerNbDigits[static_cast<std::size_t>(n - 1)]
                                    : ListExtensions::Last(fontSizePerNbDigits);
    }

    // Points the label at another variable. Before the first frame update it only replaces
    // the reference; afterwards it also moves the subscription, so the label follows the
    // variable it shows and nothing is left behind in the old one.
    void SetVariable(V* newVariable) {
        const bool following = subscribed_ != nullptr;
        Unsubscribe();
        variable = newVariable;
        if (following) Subscribe();
    }

protected:
    // The number as the label shows it, toAdd added.
    virtual std::string ShownText(Number value) const = 0;
    // The value's default text form, whose length picks the font size.
    virtual std::string LengthText(Number value) const = 0;

private:
    void Subscribe() {
        if (!variable) return;
        variable->AddOnChangeCallback(this, &DisplayVariable::UpdateText);
        subscribed_ = variable;
    }
    void Unsubscribe() {
        if (subscribed_) subscribed_->RemoveOnChangeCallback(this, &DisplayVariable::UpdateText);
        subscribed_ = nullptr;
    }

    V* subscribed_ = nullptr;  // the variable this label follows, if any
};

}  // namespace game
