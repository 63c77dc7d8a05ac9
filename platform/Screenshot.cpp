#include "platform/Screenshot.h"

#include <stdexcept>

#include "engine/input/Screen.h"
#include "engine/ui/UiScene.h"
#include "platform/HeadlessContext.h"
#include "platform/OffscreenTarget.h"
#include "platform/Renderer.h"

namespace platform {

bool Screenshot::Write(engine::World& world, Renderer& renderer, int width, int height, const std::string& path,
                       std::string* error) {
    const int savedWidth = engine::Screen::Width(), savedHeight = engine::Screen::Height();
    auto layout = [&world] {
        if (engine::UiScene* ui = world.FindSystem<engine::UiScene>()) ui->Layout();
    };
    bool written = false;
    try {
        engine::Screen::SetSize(width, height);
        layout();
        // The picture is what a window of its size shows: where the renderer draws the scene
        // into a target of its own, it multisamples (within its budget) and the output has
        // no samples; else the picture is multisampled as a whole.
        OffscreenTarget target(width, height, renderer.UsesSceneTarget() ? 0 : 4);
        target.Bind();
        renderer.Render(world, width, height);
        written = target.WritePng(path);
        if (!written && error) *error = "cannot write " + path;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    engine::Screen::SetSize(savedWidth, savedHeight);
    layout();
    return written;
}

bool Screenshot::WriteHeadless(engine::World& world, int width, int height, const std::string& path,
                               std::string* error) {
    std::string why;
    auto context = HeadlessContext::Create(&why);
    if (!context) {
        if (error) *error = "no headless OpenGL ES 3 context: " + why;
        return false;
    }
    // Declared after the context, so it is destroyed first, while its GL objects can still be
    // deleted.
    Renderer renderer;
    return Write(world, renderer, width, height, path, error);
}

}  // namespace platform
