#pragma once
#include <string>

namespace game {

// A look as the shop sees it: what it costs, or the level that gives it. A look with
// neither is owned from the start.
struct ShopLook {
    std::string id;
    int price = 0;        // coins
    int unlockLevel = 0;  // > 0: given free on reaching this level (1 is the first), never sold

    bool Free() const { return price <= 0 && unlockLevel <= 0; }
};

}  // namespace game
