#include "StageShots.h"

#include <filesystem>

#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/ui/PauseController.h"
#include "game/ui/SubSettingsController.h"

namespace app {

namespace {

// A racer's splash well under way and in view.
bool SplashInView(engine::World& world) {
    const content::RaceSceneRefs& refs = content::RaceScene::Refs(world);
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    auto splashing = [&](const engine::SceneObject* racer) {
        if (!racer) return false;
        const engine::Transform* fx = racer->GetTransform().Find("SplashFX");
        const auto* splash = fx ? fx->Owner().GetComponent<engine::ParticleSystem>() : nullptr;
        if (!splash || splash->ParticleCount() < 15) return false;
        const engine::Vec3 s = camera->WorldToScreenPoint(fx->Position());
        const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
        return s.z > 2 && s.x > w * 0.1f && s.x < w * 0.9f && s.y > h * 0.1f && s.y < h * 0.85f;
    };
    if (splashing(refs.player.Get())) return true;
    for (const auto& c : refs.computers)
        if (splashing(c.Get())) return true;
    return false;
}

}  // namespace

bool StageShots::Prepare(std::string* error) const {
    if (folder_.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (!ec && !std::filesystem::is_directory(folder_, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (!ec) return true;
    if (error) *error = "cannot make the folder: " + ec.message();
    return false;
}

bool StageShots::Done() const {
    if (failed_) return true;
    if (taken_ < kStages) return false;
    for (bool t : momentTaken_)
        if (!t) return false;
    return true;
}

void StageShots::UpdateMoments(engine::World& world, float dt) {
    content::RaceAssets& a = content::RaceScene::Assets(world);
    const auto& state = *a.state;
    const auto& claim = content::RaceScene::Refs(world).claimButton;
    const bool racing = state.Is(game::GlobalStateType::IN_GAME);
    const bool claimed = state.Is(game::GlobalStateType::FINISH) && claim && !claim->Owner().ActiveInHierarchy();
    struct Moment {
        const char* file;
        bool now;      // the moment is on screen this frame
        float settle;  // seconds it must last before the picture
    };
    const Moment moments[kMoments] = {
        {"flight.png", racing && a.playerIsFarting && a.playerIsFarting->Value(), 0.35f},
        {"splash.png", racing && SplashInView(world), 0.3f},
        {"claim.png", claimed, 0.45f},
    };
    for (int i = 0; i < kMoments; ++i) {
        held_[i] = moments[i].now ? held_[i] + dt : 0;
        if (momentTaken_[i] || !moments[i].now || held_[i] < moments[i].settle) continue;
        std::string path = (std::filesystem::path(folder_) / moments[i].file).string();
        if (!shoot_(path)) {
            failed_ = true;
            return;
        }
        engine::Log::Info("Screenshot: " + path);
        momentTaken_[i] = true;
    }
}

void StageShots::Update(engine::World& world, float dt) {
    if (folder_.empty() || Done()) return;
    // Not while the settings column is opened for its picture.
    if (taken_ != 1) UpdateMoments(world, dt);
    if (failed_ || taken_ == kStages) return;
    auto& state = *content::RaceScene::Assets(world).state;
    if (state.Value().Get() != state_) {
        state_ = state.Value().Get();
        inState_ = 0;
    }
    inState_ += dt;
    struct Stage {
        game::GlobalStateType type;
        float settle;  // seconds in the stage before the picture
        const char* file;
        bool settingsOpen;  // the settings column opened (for its 0.3 s slide) before the picture
    };
    static const Stage stages[kStages] = {{game::GlobalStateType::MENU, 0.6f, "menu.png", false},
                                          {game::GlobalStateType::IN_GAME, 3.0f, "settings.png", true},
                                          {game::GlobalStateType::IN_GAME, 7.0f, "race.png", false},
                                          {game::GlobalStateType::FINISH, 0.5f, "finish.png", false}};
    const Stage& next = stages[taken_];
    game::SubSettingsController* settings = content::RaceScene::Refs(world).ui.settings.Get();
    // Opened during a race, the column is the pause.
    game::PauseController* pause = content::RaceScene::Refs(world).ui.pause.Get();
    if (next.settingsOpen && settings && !settingsOpened_ && state.Is(next.type) && inState_ >= next.settle - 0.5f) {
        if (pause)
            pause->OpenOrCloseSettings();
        else
            settings->Open();
        settingsOpened_ = true;
    }
    if (!state.Is(next.type) || inState_ < next.settle) return;
    std::string path = (std::filesystem::path(folder_) / next.file).string();
    const bool shot = shoot_(path);
    if (next.settingsOpen && pause)
        pause->CloseSettings();
    else if (next.settingsOpen && settings)
        settings->Close();
    if (!shot) {
        failed_ = true;
        return;
    }
    engine::Log::Info("Screenshot: " + path);
    ++taken_;
}

}  // namespace app
