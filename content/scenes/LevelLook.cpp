#include "content/scenes/LevelLook.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"

namespace content {

void LevelLook::OnEnable() {
    engine::RenderScene& scene = GetWorld().System<engine::RenderScene>();
    scene.fogColor = fog;
    scene.waterColor = sea;
    for (engine::Camera* camera : scene.Cameras())
        if (camera->clearFlags == engine::Camera::ClearFlags::SOLID_COLOR) camera->backgroundColor = sky;
}

}  // namespace content
