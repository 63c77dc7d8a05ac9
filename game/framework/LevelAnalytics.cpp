/*
 * Turns a level's start, success and failure into calls on the publisher analytics service. Only
 * the start reads the level variable, so the two endings can be reported without one.
 */
#include "game/framework/LevelAnalytics.h"

#include <string>

#include "engine/core/Error.h"
#include "engine/services/Services.h"
#include "game/framework/IntVariable.h"

namespace game {

void LevelAnalytics::OnLevelStart() {
    if (!currentLevel) throw engine::Error("No current level variable found.");
    engine::Services::PublisherAnalytics().LevelStarted(std::to_string(currentLevel->Value()));
}

void LevelAnalytics::OnLevelComplete() { engine::Services::PublisherAnalytics().LevelFinished(true, 0); }

void LevelAnalytics::OnLevelFail() { engine::Services::PublisherAnalytics().LevelFinished(false, 0); }

}  // namespace game
