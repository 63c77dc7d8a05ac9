/*
 * Looks up the number for the screen class measured at the moment of the call, so results can
 * differ after a resize.
 */
#include "game/camera/CanvasScalerDataVariable.h"

#include "engine/core/Error.h"
#include "game/camera/ScalerDataUtils.h"

namespace game {

float CanvasScalerDataVariable::GetCurrentValue() const {
    auto it = value.find(ScalerDataUtils::GetCurrentScalerType());
    if (it == value.end()) throw engine::Error("No value for the current screen in " + Name() + ".");
    return it->second;
}

}  // namespace game
