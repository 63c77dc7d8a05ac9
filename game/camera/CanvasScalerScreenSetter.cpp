/*
 * Reads the screen size once, at start, and writes it to the scaler on the same object. A missing
 * scaler is an error, so the two components must sit together.
 */
#include "game/camera/CanvasScalerScreenSetter.h"

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace game {

void CanvasScalerScreenSetter::Start() {
    engine::CanvasScaler* scaler = Owner().GetComponent<engine::CanvasScaler>();
    if (!scaler) throw engine::Error("No canvas scaler found on " + Owner().Name() + ".");
    scaler->referenceResolution = {static_cast<float>(engine::Screen::Width()),
                                   static_cast<float>(engine::Screen::Height())};
}

}  // namespace game
