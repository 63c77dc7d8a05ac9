/*
 * Subscribes the relay to the animator on the same object and remembers that animator, so that
 * destruction unsubscribes from the one it joined.
 */
#include "game/feedback/AnimationReceiver.h"

#include "engine/core/SceneObject.h"

namespace game {

void AnimationReceiver::Awake() {
    if (engine::Animator* a = Owner().GetComponent<engine::Animator>()) {
        a->onAnimationEvent.Add(this, &AnimationReceiver::InvokeAnimationAction);
        subscribedTo = a;
    }
}

void AnimationReceiver::OnDestroy() {
    // Reads null if the animator went first or was never found; then there is nothing to remove.
    if (engine::Animator* a = subscribedTo.Get()) a->onAnimationEvent.Remove(this, &AnimationReceiver::InvokeAnimationAction);
    subscribedTo.Reset();
    OnAction.Clear();
}

}  // namespace game
