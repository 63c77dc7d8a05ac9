#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Opens and closes the settings panel through its animator's bool "isOpen", which holds the
// panel's state: animation events or other components may set it too.
class SettingsController : public engine::Component {
public:
    static constexpr const char* kIsOpen = "isOpen";

    // The panel's state as of the last operation here; false at start-up.
    bool IsOpen() const { return isOpen; }
    engine::Animator* CurrentAnimator() const { return animator.Get(); }

    // The other way from what the animator holds (not from IsOpen, which may be stale).
    void OpenOrClose();
    void Close();

    void Start() override;

private:
    engine::Ref<engine::Animator> animator;
    bool isOpen = false;
};

}  // namespace game
