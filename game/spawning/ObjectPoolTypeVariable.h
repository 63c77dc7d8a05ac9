#pragma once
#include <string>

#include "engine/core/Asset.h"

namespace game {

// A kind of pooled object: a key by identity, with no fields.
class ObjectPoolTypeVariable : public engine::Asset {
public:
    // "<name> (ObjectPoolTypeVariable)": the name of the kind's container and of its copies.
    std::string ToString() const;
};

}  // namespace game
