/*
 * Passes both capacities to the world's tween service when the component starts.
 */
#include "game/util/TweenConfig.h"

#include "engine/core/World.h"
#include "engine/tween/TweenService.h"

namespace game {

void TweenConfig::Start() { GetWorld().Tweens().SetCapacity(tweenersCapacity, sequencesCapacity); }

}  // namespace game
