/*
 * Flips or clears the animator's open flag and mirrors the result in isOpen.
 */
#include "game/ui/SettingsController.h"

#include "engine/core/SceneObject.h"

namespace game {

void SettingsController::Start() { animator = Owner().GetComponent<engine::Animator>(); }

void SettingsController::OpenOrClose() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    const bool open = !a->GetBool(kIsOpen);
    a->SetBool(kIsOpen, open);
    isOpen = open;
}

void SettingsController::Close() {
    if (engine::Animator* a = animator.Get()) a->SetBool(kIsOpen, false);
    // Recorded even without an animator, whereas OpenOrClose then changes nothing.
    isOpen = false;
}

}  // namespace game
