/*
 * Starts position tweens on two world axes and releases tween handles. The three Move functions
 * differ just in the axis indices they give to MoveAxes, which builds the tween on the service of
 * the object's own world.
 */
#include "game/util/TweenUtils.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"

namespace game {

namespace {
// A 2D value tween over world axes a and b of t; the third axis keeps its live value.
engine::Tween MoveAxes(engine::Transform& t, engine::Vec2 end, float duration, int a, int b) {
    const engine::Vec3 position = t.Position();
    // Captured by value below, so the getter keeps returning this point even while the transform
    // moves.
    const engine::Vec2 start{position[a], position[b]};
    engine::Transform* target = &t;
    return t.Owner()
        .GetWorld()
        .Tweens()
        .To([start] { return start; },
            [target, a, b](engine::Vec2 v) {
                // Read afresh at each step: a position saved at the start would undo what other
                // code does to the third axis.
                engine::Vec3 p = target->Position();
                p[a] = v.x;
                p[b] = v.y;
                target->SetPosition(p);
            },
            end, duration)
        .SetLink(t.Owner());
}
}  // namespace

void TweenUtils::KillTween(engine::Tween& tween) {
    if (tween.IsActive()) tween.Kill(false);
    // Emptied whether or not the tween was active, so the caller keeps no handle to a dead tween.
    tween = {};
}

engine::Tween TweenUtils::MoveXZ(engine::Transform& t, engine::Vec2 end, float duration) {
    // Indices 0 and 2 are x and z: from (1, 4, 2), an end of (3, 7) leads to (3, 4, 7).
    return MoveAxes(t, end, duration, 0, 2);
}

engine::Tween TweenUtils::MoveXY(engine::Transform& t, engine::Vec2 end, float duration) {
    return MoveAxes(t, end, duration, 0, 1);
}

engine::Tween TweenUtils::MoveYZ(engine::Transform& t, engine::Vec2 end, float duration) {
    return MoveAxes(t, end, duration, 1, 2);
}

}  // namespace game
