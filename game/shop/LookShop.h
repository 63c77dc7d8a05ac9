#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "game/playerdata/OwnedLooks.h"
#include "game/playerdata/OwnedLooksFile.h"
#include "game/shop/ShopLook.h"

namespace game {

class BasicGameEvent;
class IntVariable;

// The shop of the racer's looks: what the player owns and wears (kept in the looks file),
// buying with the coin total, wearing, and the looks given free at level milestones with
// the "new look" flag the shop button shows until the shop is opened.
//
// A purchase writes the looks file before the coin total, so a kill between the two leaves
// at worst a look owned and not yet paid, never coins paid for nothing; a purchase whose
// looks file cannot be written does not happen. Any other change that cannot be written
// stays in memory and is written again at the next save trigger.
class LookShop : public engine::Component {
public:
    std::vector<ShopLook> looks;           // the catalogue, in the shop's order
    IntVariable* nbCoins = nullptr;        // the coin total, kept by the save file
    IntVariable* currentLevel = nullptr;   // counted from 0
    BasicGameEvent* saveCoins = nullptr;   // raising it writes the save file
    std::vector<BasicGameEvent*> saveOn;   // raising any of them writes a change not yet written
    bool jsonOnly = false;                 // the looks file as plain JSON
    bool keepAlive = true;                 // survive scene loads

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // What the shop's button offers for a look.
    enum class OfferKind {
        WORN,        // owned and worn
        WEAR,        // owned: wear it
        BUY,         // amount: its price
        NEED_COINS,  // amount: the coins missing
        LOCKED,      // amount: the level that gives it
    };
    struct Offer {
        OfferKind kind;
        int amount = 0;
    };
    Offer OfferFor(std::size_t look) const;

    struct Purchase {
        bool done = false;
        std::string refusal;  // why it did not happen, when it did not
        int price = 0;
        int coinsBefore = 0, coinsAfter = 0;
    };
    // Buys and wears the look when the offer is BUY.
    Purchase Buy(std::size_t look);
    // Wears an owned look; false for one not owned.
    bool Wear(std::size_t look);
    // Gives the looks whose level the player has reached and does not own yet, and raises
    // the new look flag for them; returns them (none most of the time).
    std::vector<std::size_t> UnlockReached();

    bool Owns(std::size_t look) const;
    std::size_t Worn() const;  // the worn look, else the first free one; kNone when there is neither
    std::size_t Find(const std::string& id) const;
    // The cheapest look the coin total buys now; kNone when none.
    std::size_t CheapestAffordable() const;
    bool HasNewLook() const { return owned_.newLook; }
    void SeenNewLooks();

    const OwnedLooks& Owned() const { return owned_; }
    const OwnedLooksFile& File() const { return file_; }
    // Reads the looks file again (the coins are not touched), then gives the looks reached.
    void Load();

    // Every change of what is owned or worn.
    engine::CallbackList<> onChange;
    // A look given: its index and the level (counted from 1) that gave it.
    engine::CallbackList<std::size_t, int> onUnlocked;

    void Awake() override;

private:
    // Writes owned_; on failure it is written again at the next save trigger.
    void Keep();
    void SaveIfPending();
    int LevelReached() const;  // counted from 1

    OwnedLooksFile file_;
    OwnedLooks owned_;
    bool pending_ = false;  // owned_ holds a change the file does not have yet
};

}  // namespace game
