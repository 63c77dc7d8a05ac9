#pragma once
#include "engine/core/Math.h"

namespace platform {

// The camera and scene-wide settings one frame is drawn with, shared by the passes.
struct FrameView {
    engine::Mat4 view{1};
    engine::Mat4 projection{1};
    engine::Mat4 viewProjection{1};
    engine::Vec3 cameraPosition{0};
    engine::Vec3 cameraRight{1, 0, 0};
    engine::Vec3 cameraUp{0, 1, 0};
    engine::Vec3 cameraForward{0, 0, 1};
    float farClip = 1000;
    unsigned cullingMask = 0xFFFFFFFFu;

    engine::Color skyTop{};      // the camera's clear colour
    engine::Color skyHorizon{};
    bool fog = false;
    engine::Color fogColor{};
    float fogStart = 50, fogEnd = 300;

    engine::Vec3 toLight{0, 1, 0};  // unit, towards the light
    engine::Color lightColor{};     // colour times intensity
    engine::Color ambient{};

    float time = 0;  // unscaled seconds, for animated surfaces
    int width = 1, height = 1;  // the viewport, pixels
};

}  // namespace platform
