#include "game/framework/ObjectPoolControllerContainerVariable.h"

// The pool controller may not be in the build yet; until it is, no pool can exist and only
// empty references reach this point.
#if __has_include("game/spawning/ObjectPoolController.h")
#include "game/spawning/ObjectPoolController.h"
#define SNACK_HAS_POOL 1
#endif

namespace game {

std::string RefText<ObjectPoolController>::Of([[maybe_unused]] const ObjectPoolController* pool) {
#ifdef SNACK_HAS_POOL
    return ObjectText(pool);
#else
    return {};
#endif
}

}  // namespace game
