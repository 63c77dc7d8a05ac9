#pragma once
#include <memory>

#include "platform/ShaderProgram.h"

namespace platform {

struct FrameView;

// The sky behind everything: the camera's clear colour overhead, fading to a paler horizon
// (the fog colour when there is fog, so the far course melts into it). One full-screen
// triangle on the far plane, drawn after the opaque scene so that it shades only the
// pixels nothing else covers.
class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    void Draw(const FrameView& view);

private:
    std::unique_ptr<ShaderProgram> program_;
    unsigned vao_ = 0;
    int uInverseViewProjection_, uTop_, uHorizon_;
};

}  // namespace platform
