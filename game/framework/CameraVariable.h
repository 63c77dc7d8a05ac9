#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/framework/SimpleRegisterableAsset.h"

namespace engine {
class Camera;
}

namespace game {

// The camera's text form is defined beside the camera's type, so that users of this header
// need not see the camera.
template <>
struct RefText<engine::Camera> {
    static std::string Of(const engine::Camera* camera);
};

// An observable reference to a camera (may be empty): the camera the game is seen through.
class CameraVariable : public SimpleRegisterableAsset<engine::Ref<engine::Camera>> {};

}  // namespace game
