#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/DelayedEvent.h"

namespace game {

class BoolVariable;

// Combines flags with AND or OR and runs one of two wired reactions by the result, every
// time any of the flags notifies (even when the result did not change).
class BoolEvaluator : public engine::Component {
public:
    enum class ComparatorType : std::int32_t { AND = 0, OR = 1 };

    std::vector<BoolVariable*> variables;  // no empty entries
    ComparatorType comparatorType = ComparatorType::AND;
    DelayedEvent onTrue;
    DelayedEvent onFalse;
    bool evaluateOnStart = false;  // also react once at start, to the values held then

    // Subscribes to every variable in list order; an empty entry is refused before any
    // subscription is made.
    void Start() override;
    void OnDestroy() override;

    // AND: every flag set (true for no flags); OR: at least one set (false for no flags).
    void Evaluate();

private:
    void CheckVariables() const;

    std::vector<BoolVariable*> subscribed_;  // what Start subscribed to, for OnDestroy
};

}  // namespace game
