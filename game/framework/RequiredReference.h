#pragma once
#include <string_view>

namespace engine {
class Component;
}

namespace game {

// Says that the scene left a required reference of `component` empty: one line at error
// level naming the reference and the object's path ("No racer list found on /UI/Race").
// Components call it when they start, so a miswired scene is reported once, as soon as it
// runs; their own guards then keep them from acting on the missing reference without a
// word every frame. Returns whether the reference is there.
bool RequireReference(const engine::Component& component, bool present, std::string_view what);

}  // namespace game
