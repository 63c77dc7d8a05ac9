#pragma once
#include "game/framework/BetterEvent.h"

namespace game {

// What the editor wires to one key: reactions for down, up and held. Nothing polls the
// keyboard for them yet; the table is kept so that desktop shortcuts can be wired later.
class KeyEvents {
public:
    BetterEvent onKeyDown;
    BetterEvent onKeyUp;
    BetterEvent onKeyPressed;

    const BetterEvent& OnKeyDown() const { return onKeyDown; }
    const BetterEvent& OnKeyUp() const { return onKeyUp; }
    const BetterEvent& OnKeyPressed() const { return onKeyPressed; }
};

}  // namespace game
