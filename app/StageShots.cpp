#include "StageShots.h"

#include <filesystem>

#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/Log.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/ui/SubSettingsController.h"

namespace app {

void StageShots::Update(engine::World& world, float dt) {
    if (folder_.empty() || Done()) return;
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
    if (next.settingsOpen && settings && !settingsOpened_ && state.Is(next.type) && inState_ >= next.settle - 0.5f) {
        settings->Open();
        settingsOpened_ = true;
    }
    if (!state.Is(next.type) || inState_ < next.settle) return;
    std::filesystem::create_directories(folder_);
    std::string path = (std::filesystem::path(folder_) / next.file).string();
    if (shoot_(path)) engine::Log::Info("Screenshot: " + path);
    if (next.settingsOpen && settings) settings->Close();
    ++taken_;
}

}  // namespace app
