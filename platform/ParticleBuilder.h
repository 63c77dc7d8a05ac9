#pragma once
#include "engine/render/RenderScene.h"

namespace platform {

struct FrameView;
class SpriteBatch;
class TextureCache;

// Live particles as quads facing the camera, tinted by their colour and their system's
// material; without a texture each is a soft round dot.
class ParticleBuilder {
public:
    // Adds the particles of every system the camera sees; returns how many.
    static int Build(const engine::RenderScene& scene, const FrameView& view, TextureCache& textures,
                     SpriteBatch& batch);
};

}  // namespace platform
