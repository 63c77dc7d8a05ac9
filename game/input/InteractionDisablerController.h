#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"

namespace game {

// Tells its subscribers when its object begins touching a trigger tagged "Disabler"; a
// pooled object's return listens to it.
class InteractionDisablerController : public engine::Component {
public:
    static constexpr const char* kDisablerTag = "Disabler";

    engine::CallbackList<> DisableRequested;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
