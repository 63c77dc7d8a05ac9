#pragma once
#include <cstdint>

namespace game {

// The phase of a contact.
enum class InteractionType : std::int32_t {
    ENTER = 0,  // the contact begins
    STAY = 1,   // it goes on (reported every physics step while it lasts)
    EXIT = 2,   // it ends
};

}  // namespace game
