#pragma once
#include <string>

#include "engine/core/Error.h"

namespace testing_support {

// The message of the engine::Error that `call` raises, or "(no error)" when it raises none.
template <class F>
std::string ErrorOf(F&& call) {
    try {
        call();
    } catch (const engine::Error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace testing_support
