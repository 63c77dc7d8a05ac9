#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/framework/SimpleRegisterableAsset.h"

namespace game {

class ObjectPoolController;

// Defined beside the pool's type, so that users of this header need not see the pool.
template <>
struct RefText<ObjectPoolController> {
    static std::string Of(const ObjectPoolController* pool);
};

// The scene's pool controller, published by the controller itself (may be empty).
class ObjectPoolControllerContainerVariable : public SimpleRegisterableAsset<engine::Ref<ObjectPoolController>> {};

}  // namespace game
