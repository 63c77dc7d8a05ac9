#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {
class GlobalStateVariable;
class SubSettingsController;
}  // namespace game

namespace content {

// Escape on a keyboard, Back on a phone: closes the settings column if it is open, else
// leaves a race for the menu (the race counts as lost and the level is played again), and
// in the menu asks the game to quit. At the finish it waits for the claim.
class BackKeyController : public engine::Component {
public:
    game::GlobalStateVariable* state = nullptr;
    engine::Ref<game::SubSettingsController> settings;

    void Update() override;
    // What one press does, for the key and for tests.
    void Back();
};

}  // namespace content
