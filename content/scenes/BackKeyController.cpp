/*
 * Turns a press of Escape into one call of Back, which tries the settings column first and the
 * game state second.
 */
#include "content/scenes/BackKeyController.h"

#include "engine/core/QuitRequest.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/ui/SubSettingsController.h"

namespace content {

void BackKeyController::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::ESCAPE)) Back();
}

void BackKeyController::Back() {
    // Returning after Close keeps one press to one step: the race or menu underneath is left alone
    // until the next press.
    if (game::SubSettingsController* s = settings.Get(); s && s->IsOpen()) {
        s->Close();
        return;
    }
    if (!state) return;
    if (state->Is(game::GlobalStateType::IN_GAME))
        state->Fail();
    else if (state->Is(game::GlobalStateType::MENU))
        GetWorld().System<engine::QuitRequest>().Request();
}

}  // namespace content
