#include "engine/animation/AnimatorLatePass.h"

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/World.h"

namespace engine {

void AnimatorLatePass::AfterLateUpdate() {
    if (AnimatorSystem* animators = world_.FindSystem<AnimatorSystem>()) animators->PoseNewlySeen();
}

}  // namespace engine
