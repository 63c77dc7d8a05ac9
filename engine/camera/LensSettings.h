#pragma once

namespace engine {

// What a virtual camera gives the real camera's lens.
struct LensSettings {
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;  // world units
    float farClipPlane = 1000;   // world units
};

}  // namespace engine
