#pragma once
#include <string>

namespace platform {

// The versions of the libraries the platform layer runs on, for the start-up log line.
std::string PlatformInfo();

}  // namespace platform
