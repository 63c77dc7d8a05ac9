#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/framework/StringGetter.h"

namespace engine {
class InputField;
}

namespace game {

// A text input field as a text value: each edit is reported within the frame it is made.
class StringGetterInputField : public StringGetter {
public:
    engine::Ref<engine::InputField> inputField;  // required

    void Set(std::string newValue) override;
    // Reports the field's text when it differs from the last value.
    void Update() override;
};

}  // namespace game
