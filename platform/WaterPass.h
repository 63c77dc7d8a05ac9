#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "platform/ShaderProgram.h"

namespace platform {

struct FrameView;

// The sea under the islands: a flat plane at a height, following the camera out to its far
// plane, with slow ripples of light and foam and the scene's fog. Drawn after the opaque
// scene, a little see-through, so a racer sinking under it stays visible for a moment.
class WaterPass {
public:
    WaterPass();
    ~WaterPass();
    WaterPass(const WaterPass&) = delete;
    WaterPass& operator=(const WaterPass&) = delete;

    void Draw(const FrameView& view, float height, const engine::Color& color);

private:
    std::unique_ptr<ShaderProgram> program_;
    unsigned vao_ = 0;
    int uViewProjection_, uCentre_, uHalfSize_, uHeight_, uColor_, uTime_, uCamera_, uFogColor_, uFogRange_;
};

}  // namespace platform
