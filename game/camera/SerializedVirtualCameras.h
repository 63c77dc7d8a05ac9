#pragma once
#include "game/camera/CameraTypeVariable.h"
#include "game/camera/SerializedVirtualCamerasKey.h"
#include "game/framework/SerializedDictionary.h"

namespace game {

// The framing table, in the order the authors filled it.
struct SerializedVirtualCameras : SerializedDictionary<CameraTypeVariable*, SerializedVirtualCamerasKey> {};

}  // namespace game
