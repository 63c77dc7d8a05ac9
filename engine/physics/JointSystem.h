#pragma once
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class World;
class Joint;

// Keeps the enabled joints' constraints in step with their bodies: right before each physics
// step (after every FixedUpdate, so nothing can change the bodies in between) it brings the
// physics world's bodies up to date, then lets every joint remake what a rebuilt body broke.
class JointSystem : public WorldSystem {
public:
    explicit JointSystem(World& world);

    int Order() const override { return -101; }  // just before the physics step (-100)
    void FixedStep(float dt) override;

    void Add(Joint& joint);
    void Remove(Joint& joint);
    int JointCount() const { return static_cast<int>(joints_.size()); }

private:
    World* world_;
    std::vector<Joint*> joints_;
};

}  // namespace engine
