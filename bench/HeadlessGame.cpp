#include "HeadlessGame.h"

#include "content/Content.h"
#include "content/scenes/RaceAssets.h"
#include "engine/core/Log.h"
#include "game/framework/GlobalStateVariable.h"

namespace bench {

HeadlessGame::HeadlessGame() : HeadlessGame(content::RaceContent::Load(content::ContentDirectory())) {}

HeadlessGame::HeadlessGame(content::RaceContent content) {
    engine::Log::SetConsoleEnabled(false);
    world_ = std::make_unique<engine::World>();
    world_->SetSeen(false);  // as a headless run without pictures: what only shows rests
    runner_ = std::make_unique<content::RaceRunner>(*world_, std::move(content), kFrameTime);
}

bool HeadlessGame::Racing() {
    return content::RaceScene::Assets(*world_).state->Is(game::GlobalStateType::IN_GAME);
}

bool HeadlessGame::RaceFor(float seconds) {
    // Waits at most 600 frames (10 s at 60 per second); past that the second loop is skipped and
    // the result is false, as when racing ends early.
    for (int i = 0; i < 600 && !Racing(); ++i) runner_->Frame();
    for (float t = 0; t < seconds && Racing(); t += kFrameTime) runner_->Frame();
    return Racing();
}

}  // namespace bench
