#pragma once
#include "engine/core/Component.h"
#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "game/framework/ScenePath.h"
#include "game/playerdata/IPlayerData.h"

namespace game {

// A binding component for one observable variable of class T. It sits on the scene object
// of the PlayerDataController, which finds it when it is created.
template <class T>
class PlayerDataVariable : public engine::Component, public IPlayerData {
public:
    T* variable = nullptr;  // the asset bound to the record's field; always set by the authors

protected:
    // The bound asset; a binding left without one fails the save or load that uses it.
    T& Variable() const {
        if (!variable) throw engine::Error("No variable found on " + ScenePath(Owner()));
        return *variable;
    }
};

}  // namespace game
