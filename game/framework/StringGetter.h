#pragma once
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"

namespace game {

// A control seen as a text value with a change callback list: the debug panel's rows read
// and write their variables through it, whatever the control is.
class StringGetter : public engine::Component {
public:
    std::string value;                                      // the last value set
    engine::CallbackList<const std::string&> onValueChange;  // told every value set

    // Shows `newValue` on the control, stores it and tells onValueChange. By value: a
    // handler may set the control again while the outer call still needs its own text.
    virtual void Set(std::string newValue) = 0;
};

}  // namespace game
