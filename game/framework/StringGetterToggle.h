#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/framework/StringGetter.h"

namespace engine {
class Toggle;
}

namespace game {

// A toggle as a text value: "True" or "False".
class StringGetterToggle : public StringGetter {
public:
    engine::Ref<engine::Toggle> inputField;  // the toggle; required

    void Start() override;
    void OnDestroy() override;

    // On when `newValue` is "true" in any case, off otherwise. Switching the toggle reports
    // "True" or "False" through its own change first, so onValueChange then runs twice:
    // with that text and then with `newValue`.
    void Set(std::string newValue) override;

private:
    void OnToggleChanged(bool on);

    engine::Ref<engine::Toggle> subscribed_;  // the toggle Start listened to
};

}  // namespace game
