#pragma once
#include "engine/core/Asset.h"

namespace game {

// Names a camera framing. It has no fields: its identity is the key.
class CameraTypeVariable : public engine::Asset {};

}  // namespace game
