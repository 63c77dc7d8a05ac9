/*
 * Copies the level's scene data into shared assets once, on start, and raises the event last so
 * that listeners read this level's values. A null asset is skipped.
 */
#include "game/race/LevelController.h"

#include <vector>

#include "game/framework/BasicGameEvent.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/SceneObjectListVariable.h"
#include "game/framework/Vector3Variable.h"
#include "game/util/TransformExtensions.h"

namespace game {

void LevelController::Start() {
    // Every assignment notifies at once, so when levelGenerated goes out all four are in place.
    if (levelCurves) levelCurves->Set(curves);
    if (end) {
        const engine::Vec3 endPosition = end->GetTransform().Position();
        // The length is the straight line from this object to the finish, not the distance along
        // the curves.
        if (raceTotalDistance) raceTotalDistance->SetValue(glm::distance(GetTransform().Position(), endPosition));
        if (levelEndPosition) levelEndPosition->SetValue(endPosition);
    }
    if (checkPoints) {
        std::vector<engine::Ref<engine::SceneObject>> list;
        // Without a parent an empty list is still published, which clears the checkpoints of an
        // earlier level.
        if (checkPointsParent)
            for (engine::Transform* child : TransformExtensions::GetFirstChildren(checkPointsParent->GetTransform(), false))
                list.emplace_back(&child->Owner());
        checkPoints->SetValue(std::move(list));
    }
    if (levelGenerated) levelGenerated->Raise();
}

}  // namespace game
