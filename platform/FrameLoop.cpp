#include "platform/FrameLoop.h"

#include <memory>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> done;
};

void Step(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    std::unique_ptr<Loop> owned(loop);
    if (owned->done) owned->done();
}

}  // namespace

void FrameLoop::Run(std::function<bool()> frame, std::function<void()> done) {
    auto* loop = new Loop{std::move(frame), std::move(done)};
    // 0 frames a second: at the browser's own pace (requestAnimationFrame), which also
    // stops while the page is hidden. Not an endless loop: main returns.
    emscripten_set_main_loop_arg(Step, loop, 0, false);
}
#else
void FrameLoop::Run(std::function<bool()> frame, std::function<void()> done) {
    while (frame()) {
    }
    if (done) done();
}
#endif

}  // namespace platform
