/*
 * Writes a randomly picked list entry into a text label at each enabling.
 */
#include "game/framework/RandomStringController.h"

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/framework/ScenePath.h"
#include "game/framework/StringListVariable.h"
#include "game/util/ListExtensions.h"

namespace game {

void RandomStringController::OnEnable() {
    // The label found is stored in textMesh, so later enablings skip the lookup while it stays
    // set.
    if (!textMesh) textMesh = Owner().GetComponent<engine::Text>();
    if (!textMesh) throw engine::Error("No text label found on " + ScenePath(Owner()));
    if (!values) throw engine::Error("No string list found on " + ScenePath(Owner()));
    textMesh->text = ListExtensions::GetRandomItem(*values->Value());
}

}  // namespace game
