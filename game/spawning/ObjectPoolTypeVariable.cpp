/*
 * Gives a pool kind its text by delegating to ObjectText.
 */
#include "game/spawning/ObjectPoolTypeVariable.h"

#include "game/framework/ValueText.h"

namespace game {

std::string ObjectPoolTypeVariable::ToString() const { return ObjectText(this); }

}  // namespace game
