#pragma once
#include <memory>

#include "platform/ShaderProgram.h"

namespace platform {

struct FrameView;
struct RenderStats;
class MeshBatcher;

// Shows a renderer marked `showThrough` (the player's racer) through whatever stands in front
// of it: after the opaque scene its meshes are drawn again, flat in their material's colour,
// only where the depth already drawn is nearer than they are, and without writing depth.
// The test is made a little in front of the real surface, so that the racer's own eyes and
// hands, or the ground it stands on, never count as something hiding it.
class SilhouettePass {
public:
    SilhouettePass();
    ~SilhouettePass();
    SilhouettePass(const SilhouettePass&) = delete;
    SilhouettePass& operator=(const SilhouettePass&) = delete;

    // Metres toward the camera at which the hidden test is made.
    static constexpr float kPull = 0.5f;
    // How much of the racer's colour covers what hides it.
    static constexpr float kOpacity = 0.8f;

    // Draws the show-through renderers `batcher` collected this frame.
    void Draw(const FrameView& view, const MeshBatcher& batcher, RenderStats& stats);

private:
    std::unique_ptr<ShaderProgram> program_;
    int uViewProjection_, uCamera_, uPull_, uColor_;
};

}  // namespace platform
