#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "platform/ShaderProgram.h"

namespace platform {

struct FrameView;

// The lit meshes' program: vertex colours times the material's colour (and its main texture,
// when it has one), half-Lambert light, a rim light and fog. A program without the texture
// serves the materials that have none, which is every one the game ships: a software
// rasteriser filters a texture for every pixel, even a white one.
class LitProgram {
public:
    explicit LitProgram(bool textured);
    ~LitProgram();
    LitProgram(const LitProgram&) = delete;
    LitProgram& operator=(const LitProgram&) = delete;

    // Uses the program and gives it the frame's camera, light and fog.
    void Begin(const FrameView& view) const;
    // The material's colour, texture placement (offset, scale) and whether it is unlit.
    void SetMaterial(const engine::Color& color, const engine::Vec2& offset, const engine::Vec2& scale,
                     bool unlit) const;

private:
    std::unique_ptr<ShaderProgram> program_;
    int uViewProjection_, uUvTransform_, uColor_, uTexture_, uUnlit_, uToLight_, uLightColor_, uAmbient_, uCamera_,
        uFogColor_, uFogRange_;
};

}  // namespace platform
