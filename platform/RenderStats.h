#pragma once

namespace platform {

// What the last drawn frame cost, for benchmarks, the debug panel and the batching tests.
struct RenderStats {
    int drawCalls = 0;        // every glDraw* call of the frame, UI included
    int meshDrawCalls = 0;    // of those, mesh and skinned-mesh draws (instanced runs)
    int uiDrawCalls = 0;      // of those, canvas draws
    int meshInstances = 0;    // mesh renderers drawn (after culling)
    int culledRenderers = 0;  // mesh renderers outside the view
    int triangles = 0;        // mesh triangles drawn, instances counted
    int blendShapeUploads = 0;  // skinned renderers whose deformed vertices were re-uploaded
    int textRenders = 0;        // text labels rasterised again (new or changed text)
    int particles = 0;
    int blobShadows = 0;
};

}  // namespace platform
