#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

class TweenUtils {
public:
    TweenUtils() = delete;

    // Kills the held tween without completing it (the value stays where it is), then empties
    // the handle. Safe on an empty handle and on a tween that has already finished.
    static void KillTween(engine::Tween& tween);

    // Tweens t in world x and z from where it is now to end (end.x is x, end.y is z); world y
    // is read at every step and written back unchanged. MoveXY and MoveYZ do the same on
    // their two axes (end.x is the first, end.y the second). The start is taken now. The
    // tweens use the service's default settings and are linked to t's object, so they die
    // quietly once it is destroyed.
    static engine::Tween MoveXZ(engine::Transform& t, engine::Vec2 end, float duration);
    static engine::Tween MoveXY(engine::Transform& t, engine::Vec2 end, float duration);
    static engine::Tween MoveYZ(engine::Transform& t, engine::Vec2 end, float duration);
};

}  // namespace game
