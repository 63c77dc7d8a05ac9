#pragma once
#include "engine/camera/CameraBlend.h"
#include "engine/core/Ref.h"

namespace engine {

class VirtualCamera;

// A blend used instead of the brain's default between two cameras. An empty side
// matches any camera; an exact pair wins over one side given, which wins over none.
struct CustomBlend {
    Ref<VirtualCamera> from;
    Ref<VirtualCamera> to;
    CameraBlend blend;
};

}  // namespace engine
