/*
 * Logs and does not throw: the caller gets `present` back unchanged and must itself stay off a
 * missing reference.
 */
#include "game/framework/RequiredReference.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/framework/ScenePath.h"

namespace game {

bool RequireReference(const engine::Component& component, bool present, std::string_view what) {
    if (!present) engine::Log::Error("No " + std::string(what) + " found on " + ScenePath(component.Owner()));
    return present;
}

}  // namespace game
