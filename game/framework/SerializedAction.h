#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "game/framework/DelayedEvent.h"

namespace game {

// One wired reaction with a delay that several events can start: the authors bind Do().
class SerializedAction : public engine::Component {
public:
    std::optional<DelayedEvent> action;  // must be set

    void Do();
};

}  // namespace game
