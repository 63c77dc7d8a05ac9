#pragma once
#include <optional>

#include "engine/core/Asset.h"
#include "engine/tween/Ease.h"

namespace game {

// The shape of one slow-motion cycle: down to a tenth of normal speed, a hold, back to
// normal. Durations are seconds of real time. An unset ease leaves the tween service's
// default ease.
class SlowMotionType : public engine::Asset {
public:
    float InDuration = 0;                   // from the current time scale down to 0.1
    std::optional<engine::Ease> InEaseType;
    float FreezeDuration = 0;               // held at 0.1
    float OutDuration = 0;                  // from 0.1 back to 1
    std::optional<engine::Ease> OutEaseType;
};

}  // namespace game
