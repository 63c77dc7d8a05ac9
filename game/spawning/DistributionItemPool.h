#pragma once
#include "game/spawning/DistributionItem.h"

namespace game {

class ObjectPoolTypeVariable;

// An entry of a DistributionPool: a pool kind.
class DistributionItemPool : public DistributionItem<ObjectPoolTypeVariable*> {};

}  // namespace game
