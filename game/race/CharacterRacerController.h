#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CharacterMoveController;
class IntVariable;
class RacerController;
class Vector3Variable;

// On every racer: keeps its record's distance to the finish up to date, and gives it the
// next finishing position when it crosses the finish.
class CharacterRacerController : public engine::Component {
public:
    // The racer's locomotion; when left empty, the one on the same object.
    engine::Ref<CharacterMoveController> characterMoveController;
    Vector3Variable* levelEndPosition = nullptr;  // the finish, published by the level
    IntVariable* nbRacersFinished = nullptr;      // racers that have crossed the finish

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void OnFinish();

    engine::Ref<RacerController> racerController;
};

}  // namespace game
