#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

// Development aids; no game code calls them.
class DebugUtils {
public:
    DebugUtils() = delete;

    // A cross of three debug lines with arms of 1 world unit, along X, then Z, then Y, kept
    // for `duration` seconds (DebugLines of the current world).
    static void DrawPoint(engine::Vec3 position, engine::Color color, float duration);
    // Logs "not null" when o refers to something, "null" otherwise.
    static void PrintNull(const void* o);
    template <class T>
    static void PrintNull(const engine::Ref<T>& o) {
        PrintNull(static_cast<const void*>(o.Get()));
    }
};

}  // namespace game
