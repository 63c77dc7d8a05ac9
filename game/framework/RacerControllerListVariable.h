#pragma once
#include "engine/core/Ref.h"
#include "game/framework/RegisterableListVariable.h"

namespace game {

class RacerController;

// The racers of the race, by identity: each racer adds itself before its first frame update
// and removes itself when destroyed.
class RacerControllerListVariable : public RegisterableListVariable<engine::Ref<RacerController>> {};

}  // namespace game
