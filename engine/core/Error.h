#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A content or usage error with a fixed message. It ends the current call only: the world
// catches it at the boundary of every call it makes into game code, logs it and goes on.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
