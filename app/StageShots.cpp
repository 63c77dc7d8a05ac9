#include "StageShots.h"

#include <filesystem>

#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/Log.h"
#include "game/framework/GlobalStateVariable.h"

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
    };
    static const Stage stages[] = {{game::GlobalStateType::MENU, 0.6f, "menu.png"},
                                   {game::GlobalStateType::IN_GAME, 7.0f, "race.png"},
                                   {game::GlobalStateType::FINISH, 0.5f, "finish.png"}};
    const Stage& next = stages[taken_];
    if (!state.Is(next.type) || inState_ < next.settle) return;
    std::filesystem::create_directories(folder_);
    std::string path = (std::filesystem::path(folder_) / next.file).string();
    if (shoot_(path)) engine::Log::Info("Screenshot: " + path);
    ++taken_;
}

}  // namespace app
