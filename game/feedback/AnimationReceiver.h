#pragma once
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Relays the action names of animation events to listeners that join at run time. The
// events of the animator on this object come in on their own.
class AnimationReceiver : public engine::Component {
public:
    engine::CallbackList<const std::string&> OnAction;

    void InvokeAnimationAction(const std::string& action) { OnAction.Invoke(action); }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Animator> subscribedTo;
};

}  // namespace game
