/*
 * Keeps the light in its world's RenderScene while enabled, and points it along its transform's
 * forward axis.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

Vec3 Light::Direction() const { return GetTransform().Forward(); }

void Light::OnEnable() { GetWorld().System<RenderScene>().Add(*this); }
void Light::OnDisable() { GetWorld().System<RenderScene>().Remove(*this); }

}  // namespace engine
