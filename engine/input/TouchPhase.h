#pragma once

namespace engine {

// What a touch did in the current frame.
enum class TouchPhase {
    BEGAN,       // went down this frame
    MOVED,       // down since an earlier frame and moved this frame
    STATIONARY,  // down since an earlier frame and did not move
    ENDED,       // lifted this frame; gone from the list next frame
    CANCELED,    // taken away by the system (the app lost focus); gone next frame
};

}  // namespace engine
