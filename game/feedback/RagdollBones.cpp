/*
 * Looks up each listed human bone through the animator and stores its object. Every listed bone
 * gets an entry, so both lists keep matching indices; with no animator all entries are empty.
 */
#include "game/feedback/RagdollBones.h"

#include "engine/core/Transform.h"
#include "game/util/TransformExtensions.h"

namespace game {

engine::Animator* RagdollBones::CurrentAnimator() {
    return TransformExtensions::CachedComponent(GetTransform(), animator);
}

void RagdollBones::ParseBones() {
    bones.clear();
    engine::Animator* a = CurrentAnimator();
    for (engine::HumanBone bone : ragdollBones) {
        engine::Transform* t = a ? a->GetBoneTransform(bone) : nullptr;
        bones.emplace_back(t ? &t->Owner() : nullptr);
    }
}

}  // namespace game
