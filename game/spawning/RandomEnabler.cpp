/*
 * Compares a fresh random draw with the threshold at each enabling; 0.25 switches off about one in
 * four.
 */
#include "game/spawning/RandomEnabler.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace game {

void RandomEnabler::OnEnable() {
    if (engine::Random::Value() < percentageDisabling) Owner().SetActive(false);
}

}  // namespace game
