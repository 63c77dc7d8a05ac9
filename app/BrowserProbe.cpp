/*
 * Keeps one pointer to the world being watched and, in a web build, exports a C function that
 * turns that world's state into JSON text at each call. Nothing is cached between calls, so the
 * answer is as fresh as the last finished frame.
 */
#include "BrowserProbe.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"
#include "game/framework/ValueText.h"
#endif

namespace app {

namespace {
const engine::World* watched = nullptr;
}

void BrowserProbe::Watch(const engine::World* world) { watched = world; }

}  // namespace app

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE const char* snack_probe() {
    static std::string text;  // read by the caller before the next call
    nlohmann::json out = nlohmann::json::object();
    // With no world watched the object stays empty and the caller gets "{}".
    if (auto* world = const_cast<engine::World*>(app::watched)) {
        const content::RaceAssets& a = content::RaceScene::Assets(*world);
        std::string state = game::ValueText(a.state->Value());
        // Cuts at the first space; without one, find gives npos and substr keeps the whole text.
        out["state"] = state.substr(0, state.find(' '));  // "InGame (GlobalStateTypeVariable)"
        out["level"] = a.currentLevel->Value();
        out["coins"] = a.nbCoins->Value();
        // Without a player, heading and position are left out while the other keys stay.
        if (const engine::SceneObject* player = content::RaceScene::Refs(*world).player.Get()) {
            engine::Transform& t = const_cast<engine::SceneObject*>(player)->GetTransform();
            out["heading"] = t.EulerAngles().y;
            out["position"] = {t.Position().x, t.Position().y, t.Position().z};
        }
    }
    // Assigning here may move the buffer, which ends the life of the pointer returned by the
    // previous call.
    text = out.dump();
    return text.c_str();
}
#endif
