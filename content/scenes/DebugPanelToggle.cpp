/*
 * Compares the touch count with the flag kept from the last update, so the panel flips as the
 * third finger lands and not while it stays down.
 */
#include "content/scenes/DebugPanelToggle.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace content {

void DebugPanelToggle::Update() {
    bool key = engine::Input::GetKeyDown(engine::KeyCode::F1) || engine::Input::GetKeyDown(engine::KeyCode::BACK_QUOTE);
    bool three = engine::Input::TouchCount() >= 3;
    bool gesture = three && !threeFingers_;
    threeFingers_ = three;
    if ((key || gesture) && panel) panel->SetActive(!panel->ActiveSelf());
}

}  // namespace content
