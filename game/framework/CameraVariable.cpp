/*
 * Passes the camera pointer, null included, straight to ObjectText for its text.
 */
#include "game/framework/CameraVariable.h"

#include "engine/render/Camera.h"

namespace game {

std::string RefText<engine::Camera>::Of(const engine::Camera* camera) { return ObjectText(camera); }

}  // namespace game
