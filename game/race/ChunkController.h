#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// Marks a piece of course; its exit point is kept for the level's authors.
class ChunkController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> end;  // exit point of the chunk (its transform)

    const engine::Ref<engine::SceneObject>& End() const { return end; }
};

}  // namespace game
