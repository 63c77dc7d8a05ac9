#pragma once
#include "game/spawning/Distribution.h"
#include "game/spawning/DistributionItemPool.h"

namespace game {

// Draws which kind of pooled object a pool spawner takes.
class DistributionPool : public Distribution<ObjectPoolTypeVariable*, DistributionItemPool> {};

}  // namespace game
