/*
 * Hooks Evaluate to each variable's change notification at start; every notification then
 * recomputes the result from all current values.
 */
#include "game/framework/BoolEvaluator.h"

#include <string>

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/ScenePath.h"

namespace game {

void BoolEvaluator::CheckVariables() const {
    for (std::size_t i = 0; i < variables.size(); ++i)
        if (!variables[i])
            throw engine::Error("No bool variable at index " + std::to_string(i) + " on " + ScenePath(Owner()));
}

void BoolEvaluator::Start() {
    CheckVariables();
    for (BoolVariable* v : variables) v->AddOnChangeCallback(this, &BoolEvaluator::Evaluate);
    // A copy, so that OnDestroy unsubscribes from these same variables even if the public list has
    // been edited since.
    subscribed_ = variables;
    if (evaluateOnStart) Evaluate();
}

void BoolEvaluator::OnDestroy() {
    for (BoolVariable* v : subscribed_) v->RemoveOnChangeCallback(this, &BoolEvaluator::Evaluate);
    subscribed_.clear();
}

void BoolEvaluator::Evaluate() {
    // Checked again because the public list may have changed since Start.
    CheckVariables();
    // Starts from the answer for an empty list, and the loop looks for one flag that overturns it:
    // AND over true, false, true stops at the second with false.
    bool result = comparatorType == ComparatorType::AND;
    for (const BoolVariable* v : variables) {
        if (comparatorType == ComparatorType::AND && !v->Value()) {
            result = false;
            break;
        }
        if (comparatorType == ComparatorType::OR && v->Value()) {
            result = true;
            break;
        }
    }
    if (result)
        onTrue.Invoke();
    else
        onFalse.Invoke();
}

}  // namespace game
