#pragma once
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class Animator;
class World;

// Steps every enabled animator once per frame, after Update and the tweens, before
// LateUpdate, in the order they were enabled.
class AnimatorSystem : public WorldSystem {
public:
    explicit AnimatorSystem(World& world);
    void AfterUpdate() override;

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    const std::vector<Animator*>& Animators() const { return animators_; }

private:
    World& world_;
    std::vector<Animator*> animators_;
};

}  // namespace engine
