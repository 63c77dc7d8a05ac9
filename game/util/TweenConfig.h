#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// Sizes the tween service's pools once, at scene start, so that the many short tweens of
// the race and the interface do not make them grow during play.
class TweenConfig : public engine::Component {
public:
    std::int32_t tweenersCapacity = 200;  // simple tweens pre-allocated
    std::int32_t sequencesCapacity = 50;  // sequences pre-allocated

    void Start() override;
};

}  // namespace game
