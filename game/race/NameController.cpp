/*
 * Restart picks the source of the name and SetName writes it to the label; when both flags are
 * set, the random name wins.
 */
#include "game/race/NameController.h"

#include "engine/services/Services.h"

namespace game {

void NameController::Restart() {
    if (useRandomName)
        SetRandomName(nbCharacters);
    else if (useDefaultName)
        SetName(defaultName);
}

void NameController::SetRandomName(int maxCharacters) {
    SetName(engine::Services::RandomNames().GetRandomName(maxCharacters));
}

void NameController::SetName(const std::string& newName) {
    if (text) text->text = newName;
}

}  // namespace game
