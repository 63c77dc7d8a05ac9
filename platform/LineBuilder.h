#pragma once
#include "engine/render/RenderScene.h"

namespace platform {

struct FrameView;
class SpriteBatch;
class TextureCache;

// Line renderers as strips facing the camera, their width and colour running from start to
// end along the points.
class LineBuilder {
public:
    static void Build(const engine::RenderScene& scene, const FrameView& view, TextureCache& textures,
                      SpriteBatch& batch);
};

}  // namespace platform
