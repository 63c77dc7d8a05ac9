#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "game/race/RaceRestartable.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class SceneObject;
}

namespace game {

class CharacterEatController;
class CharacterMoveController;
class ObjectPoolControllerContainerVariable;
class ObjectPoolTypeVariable;

// A racer's effects: a pop and a pooled eat effect at each bite, a splash when it starts
// floating, the fart trail while it farts and the running dust while it is not flying.
class CharacterFXController : public engine::Component, public RaceRestartable {
public:
    engine::Ref<CharacterEatController> characterEatController;
    engine::Ref<CharacterMoveController> characterMoveController;
    engine::Ref<engine::Animator> containerAnimator;  // trigger "pop", on the visual container
    ObjectPoolControllerContainerVariable* currentPool = nullptr;
    ObjectPoolTypeVariable* eatFXType = nullptr;      // pooled kind of the eat effect
    engine::Ref<engine::SceneObject> eatFXParent;     // where the eat effect shows
    engine::Ref<engine::ParticleSystem> fartFX;
    engine::Ref<engine::ParticleSystem> splashFX;
    engine::Ref<engine::ParticleSystem> moveFX;

    // The scene binds it to the race restart.
    void Restart() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnEat();
    void OnFall();

    // Which looping effects this component has started.
    bool isPlayingFartAnim = false;
    bool isPlayingMoveFX = false;
};

}  // namespace game
