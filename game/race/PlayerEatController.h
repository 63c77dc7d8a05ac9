#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BasicGameEvent;
class BoolVariable;
class CharacterEatController;
class CharacterMoveController;

// On the player's racer only: tells the rest of the game when the player eats and whether
// it is farting (camera, haptics and the interface listen to these assets).
class PlayerEatController : public engine::Component {
public:
    BoolVariable* playerIsFarting = nullptr;
    BasicGameEvent* playerEat = nullptr;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnEat();

    engine::Ref<CharacterMoveController> characterMoveController;
    engine::Ref<CharacterEatController> characterEatController;
};

}  // namespace game
