#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// Writes texts to the log; bound to events by the authors for tracing.
class StringPrinter : public engine::Component {
public:
    void Print(const std::string& str);
};

}  // namespace game
