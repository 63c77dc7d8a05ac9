#pragma once
#include "engine/core/Object.h"

namespace engine {

// A data asset: a named object outside any scene, shared by every component that points at
// it, alive for the whole process. The world enables it once its editor values are in place.
class Asset : public Object {
public:
    using Object::Object;
    virtual void OnEnable() {}
    virtual void OnDisable() {}
};

}  // namespace engine
