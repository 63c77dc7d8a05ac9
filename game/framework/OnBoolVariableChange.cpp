/*
 * Maps a flag's change notifications to one of two reactions. Start subscribes Evaluate, and
 * OnDestroy removes it from the asset remembered in subscribed_.
 */
#include "game/framework/OnBoolVariableChange.h"

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/ScenePath.h"

namespace game {

void OnBoolVariableChange::Start() {
    if (!variable) throw engine::Error("No bool variable found on " + ScenePath(Owner()));
    variable->AddOnChangeCallback(this, &OnBoolVariableChange::Evaluate);
    // Remembered apart from the public variable, which may be reassigned before OnDestroy.
    subscribed_ = variable;
    if (evaluateOnStart) Evaluate();
}

void OnBoolVariableChange::OnDestroy() {
    if (subscribed_) subscribed_->RemoveOnChangeCallback(this, &OnBoolVariableChange::Evaluate);
    subscribed_ = nullptr;
}

void OnBoolVariableChange::Evaluate() {
    // Checked again, since variable may have been cleared after Start.
    if (!variable) throw engine::Error("No bool variable found on " + ScenePath(Owner()));
    if (variable->Value())
        onTrue.Invoke();
    else
        onFalse.Invoke();
}

}  // namespace game
