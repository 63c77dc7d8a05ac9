#pragma once
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/HumanBone.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// Collects the bone objects of a humanoid rig through its animator, in a fixed order.
class RagdollBones : public engine::Component {
public:
    using HB = engine::HumanBone;

    // The bones found by the last ParseBones, in the order of ragdollBones; an empty entry
    // where the rig lacks the bone.
    std::vector<engine::Ref<engine::SceneObject>> bones;
    std::vector<engine::HumanBone> ragdollBones = {
        HB::HIPS,           HB::LEFT_UPPER_LEG,  HB::LEFT_LOWER_LEG,  HB::LEFT_FOOT, HB::RIGHT_UPPER_LEG,
        HB::RIGHT_LOWER_LEG, HB::RIGHT_FOOT,     HB::LEFT_UPPER_ARM,  HB::LEFT_LOWER_ARM,
        HB::RIGHT_UPPER_ARM, HB::RIGHT_LOWER_ARM, HB::SPINE,          HB::HEAD,
    };

    engine::Animator* CurrentAnimator();

    void ParseBones();

private:
    engine::Ref<engine::Animator> animator;
};

}  // namespace game
