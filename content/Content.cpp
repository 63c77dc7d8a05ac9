#include "content/Content.h"

#include <cstdlib>

namespace content {

std::string ContentDirectory() {
    if (const char* dir = std::getenv("SNACK_CONTENT_DIR"); dir && *dir) return dir;
    return SNACK_CONTENT_DIR;
}

}  // namespace content
