#include "game/framework/CameraVariable.h"

// The camera component may not be in the build yet; until it is, no camera can exist and
// only empty references reach this point.
#if __has_include("engine/render/Camera.h")
#include "engine/render/Camera.h"
#define SNACK_HAS_CAMERA 1
#endif

namespace game {

std::string RefText<engine::Camera>::Of([[maybe_unused]] const engine::Camera* camera) {
#ifdef SNACK_HAS_CAMERA
    return ObjectText(camera);
#else
    return {};
#endif
}

}  // namespace game
