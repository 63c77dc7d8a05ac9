#include "content/scenes/BackKeyController.h"

#include "content/scenes/ShopScreen.h"
#include "engine/core/QuitRequest.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/ui/PauseController.h"
#include "game/ui/SubSettingsController.h"

namespace content {

void BackKeyController::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::ESCAPE)) Back();
}

void BackKeyController::Back() {
    if (ShopScreen* s = shop.Get(); s && s->IsOpen()) {
        s->Close();
        return;
    }
    game::PauseController* p = pause.Get();
    if (p && p->IsPaused()) {
        p->Resume();
        return;
    }
    if (game::SubSettingsController* s = p ? p->settings.Get() : nullptr; s && s->IsOpen()) {
        p->CloseSettings();
        return;
    }
    if (!state) return;
    if (state->Is(game::GlobalStateType::IN_GAME)) {
        if (p) p->Pause();
    } else if (state->Is(game::GlobalStateType::MENU)) {
        GetWorld().System<engine::QuitRequest>().Request();
    }
}

}  // namespace content
