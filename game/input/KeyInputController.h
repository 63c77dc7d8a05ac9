#pragma once
#include <map>

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "game/input/KeyEvents.h"

namespace game {

// The editor's key table: which reactions belong to which key. It has no behaviour of its
// own; no code reads the keyboard for it.
class KeyInputController : public engine::Component {
public:
    std::map<engine::KeyCode, KeyEvents> actions;
};

}  // namespace game
