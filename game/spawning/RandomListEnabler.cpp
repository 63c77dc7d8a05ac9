/*
 * Start clears the whole list, then ActivateRandom remembers its pick in currentActivated so that
 * Change has just one object to switch off.
 */
#include "game/spawning/RandomListEnabler.h"

#include "game/util/ListExtensions.h"

namespace game {

void RandomListEnabler::Start() {
    for (const auto& o : objects)
        if (o) o->SetActive(false);
    ActivateRandom();
}

void RandomListEnabler::Change() {
    // Switched off before the draw, so that an object drawn twice running ends up on.
    if (currentActivated) currentActivated->SetActive(false);
    ActivateRandom();
}

void RandomListEnabler::ActivateRandom() {
    currentActivated = ListExtensions::GetRandomItem(objects);
    if (currentActivated) currentActivated->SetActive(true);  // a destroyed entry stays empty
}

}  // namespace game
