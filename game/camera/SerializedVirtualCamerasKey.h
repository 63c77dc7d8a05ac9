#pragma once
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "game/camera/CameraTypeVariable.h"
#include "game/framework/SerializedDictionaryValue.h"

namespace game {

// One row of the framing table: the framing (Key) and the virtual camera that shows it.
struct SerializedVirtualCamerasKey : SerializedDictionaryValue<CameraTypeVariable*> {
    engine::Ref<engine::VirtualCamera> vCam;
};

}  // namespace game
