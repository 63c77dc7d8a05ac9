/*
 * Rolls once at start-up and, on success, places a randomly varied copy of a random template under
 * its object. Spread makes the draws for offset and rotation around 0 and for scale around 1.
 */
#include "game/spawning/RandomGenerator.h"

#include <cmath>

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/framework/ScenePath.h"
#include "game/util/ListExtensions.h"

namespace game {

namespace {
// U(-|h|, |h|) per axis, drawn x, then y, then z.
engine::Vec3 Spread(engine::Vec3 half, float around) {
    // A negative half-width would reverse the range's ends; its absolute value gives the same
    // spread.
    const engine::Vec3 h = glm::abs(half);
    const float x = engine::Random::Range(around - h.x, around + h.x);
    const float y = engine::Random::Range(around - h.y, around + h.y);
    const float z = engine::Random::Range(around - h.z, around + h.z);
    return {x, y, z};
}
}  // namespace

void RandomGenerator::Start() {
    // A draw of exactly `percentage` still spawns.
    if (engine::Random::Value() > percentage) return;
    const engine::Ref<engine::SceneObject>& original = ListExtensions::GetRandomItem(templates);
    if (!original) throw engine::Error("No template to copy on " + ScenePath(Owner()));
    engine::Transform& t = GetWorld().Instantiate(*original).GetTransform();
    t.SetParent(&GetTransform(), true);
    // Drops the position kept from before the parenting, so the offset counts from this object's
    // origin.
    t.SetLocalPosition(engine::Vec3(0));
    t.SetLocalPosition(t.LocalPosition() + Spread(ranges, 0));
    t.SetLocalRotation(engine::math::Euler(Spread(rotationBounds, 0)));
    // An offset of 0.2 gives a scale from 0.8 to 1.2, drawn separately per axis, so proportions
    // can change.
    t.SetLocalScale(Spread(scaleOffsets, 1));  // replaces the template's scale
}

}  // namespace game
