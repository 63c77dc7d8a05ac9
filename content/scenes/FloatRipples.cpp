/*
 * Plays and stops the ripples from the mover's two fall events. OnDestroy must remove the same
 * handlers that Start added, or the mover could call a component that is gone.
 */
#include "content/scenes/FloatRipples.h"

#include "engine/render/ParticleSystem.h"
#include "game/race/CharacterMoveController.h"

namespace content {

void FloatRipples::Start() {
    if (!move) return;
    move->onFall.Add(this, &FloatRipples::OnFall);
    move->onEndFall.Add(this, &FloatRipples::OnEndFall);
}

void FloatRipples::OnDestroy() {
    if (!move) return;
    move->onFall.Remove(this, &FloatRipples::OnFall);
    move->onEndFall.Remove(this, &FloatRipples::OnEndFall);
}

void FloatRipples::OnFall() {
    if (ripples) ripples->Play();
}

void FloatRipples::OnEndFall() {
    if (ripples) ripples->Stop();
}

}  // namespace content
