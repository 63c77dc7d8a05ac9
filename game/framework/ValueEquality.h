#pragma once
#include <cmath>

#include "engine/core/Ref.h"

namespace game {

// Whether assigning `b` over `a` leaves an observable value unchanged.

// Exact equality; vectors and rectangles compare every component exactly (no tolerance).
template <class T>
bool SameValue(const T& a, const T& b) {
    return a == b;
}

// Not-a-number equals not-a-number, so re-assigning NaN is not a change.
inline bool SameValue(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Both set and the same object. An empty side is never equal: empty replacing empty is a change.
template <class U>
bool SameValue(const engine::Ref<U>& a, const engine::Ref<U>& b) {
    return a.Get() != nullptr && b.Get() != nullptr && a.Get() == b.Get();
}

}  // namespace game
