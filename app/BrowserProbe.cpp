#include "BrowserProbe.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <cmath>
#include <string>

#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"
#include "game/framework/ValueText.h"
#include "game/race/CharacterMoveController.h"
#endif

namespace app {

namespace {
const engine::World* watched = nullptr;
}

void BrowserProbe::Watch(const engine::World* world) { watched = world; }

}  // namespace app

#ifdef __EMSCRIPTEN__
namespace {

// Where a control of the interface is, as fractions of the canvas from its top left.
nlohmann::json ControlAt(engine::World& world, std::string_view name) {
    for (const engine::Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
        const engine::SceneObject* object = scene->Find(name);
        const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        engine::Vec3 corners[4];
        rect->GetWorldCorners(corners);
        const engine::Vec3 middle = (corners[0] + corners[2]) * 0.5f;  // bottom left and top right
        return {middle.x / engine::Screen::Width(), 1.0f - middle.y / engine::Screen::Height()};
    }
    return nullptr;
}

// The race's pause panel, found once per scene (a checked reference: scenes are rebuilt).
bool RacePaused(engine::World& world) {
    static engine::Ref<engine::SceneObject> panel;
    if (!panel.Get()) panel = world.ActiveScene().Find("PausePanel");
    return panel.Get() && panel->ActiveInHierarchy();
}

}  // namespace

// The game's state for the page, read after every frame: the GlobalStateType's number
// (0 Menu, 1 InGame, 2 between sub-levels, 3 Finish, 4 GameOver), -1 before the scene is up.
extern "C" EMSCRIPTEN_KEEPALIVE int snack_state() {
    if (!app::watched) return -1;
    auto& world = const_cast<engine::World&>(*app::watched);
    const game::GlobalStateVariable& state = *content::RaceScene::Assets(world).state;
    for (int type = 0; type <= 4; ++type)
        if (state.Is(static_cast<game::GlobalStateType>(type))) return type;
    return -1;
}

// 1 while the race stands paused (its pause panel up: Back, the settings in a race, or the
// page back from the background), else 0.
extern "C" EMSCRIPTEN_KEEPALIVE int snack_paused() {
    return app::watched && RacePaused(const_cast<engine::World&>(*app::watched)) ? 1 : 0;
}

// The page tells how many widths of the canvas the screen's shorter side is (more than 1
// where the canvas is a column in a wider page), so drags turn by the finger's travel.
extern "C" EMSCRIPTEN_KEEPALIVE void snack_set_drag_span(float widths) { engine::Screen::SetDragSpan(widths); }

extern "C" EMSCRIPTEN_KEEPALIVE const char* snack_probe() {
    static std::string text;  // read by the caller before the next call
    nlohmann::json out = nlohmann::json::object();
    if (auto* world = const_cast<engine::World*>(app::watched)) {
        const content::RaceAssets& a = content::RaceScene::Assets(*world);
        std::string state = game::ValueText(a.state->Value());
        out["state"] = state.substr(0, state.find(' '));  // "InGame (GlobalStateTypeVariable)"
        out["level"] = a.currentLevel->Value();
        out["coins"] = a.nbCoins->Value();
        out["vibration"] = a.vibrationActive->Value();
        out["paused"] = RacePaused(*world);
        out["controls"] = {{"settings", ControlAt(*world, "SettingsButton")},
                           {"vibration", ControlAt(*world, "VibrationSwitch")},
                           {"resume", ControlAt(*world, "ResumeButton")}};
        if (const engine::SceneObject* player = content::RaceScene::Refs(*world).player.Get()) {
            engine::Transform& t = const_cast<engine::SceneObject*>(player)->GetTransform();
            out["heading"] = t.EulerAngles().y;
            out["position"] = {t.Position().x, t.Position().y, t.Position().z};
            // The heading the steering gives, which the body swings round to.
            if (const auto* move = player->GetComponent<game::CharacterMoveController>()) {
                const engine::Vec3 d = move->CurrentDirection();
                out["steering"] = glm::degrees(std::atan2(d.x, d.z));
            }
        }
    }
    text = out.dump();
    return text.c_str();
}
#endif
