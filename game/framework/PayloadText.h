#pragma once
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/ValueText.h"

namespace game {

// The text a raised event writes after "| value = ", or nothing for an empty value.
inline std::optional<std::string> PayloadText(int value) { return ValueText(value); }

// A scene object reads as "name (SceneObject)"; an empty or destroyed one as nothing.
inline std::optional<std::string> PayloadText(const engine::Ref<engine::SceneObject>& value) {
    if (!value) return std::nullopt;
    return ValueText(value);
}

}  // namespace game
