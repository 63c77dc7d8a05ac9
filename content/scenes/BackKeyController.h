#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {
class GlobalStateVariable;
class PauseController;
}  // namespace game

namespace content {

class ShopScreen;

// Escape on a keyboard, Back on a phone. In the shop it leaves the shop. During a race it pauses the race, and pressed
// again goes on with it (it never leaves a race: the pause's "Leave race" does); elsewhere it
// closes the settings column if it is open, and in the menu asks the game to quit. At the
// finish it waits for the claim.
class BackKeyController : public engine::Component {
public:
    game::GlobalStateVariable* state = nullptr;
    engine::Ref<game::PauseController> pause;
    engine::Ref<ShopScreen> shop;

    void Update() override;
    // What one press does, for the key and for tests.
    void Back();
};

}  // namespace content
