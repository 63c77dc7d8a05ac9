#include "game/shop/LookShop.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/BasicGameEventListener.h"
#include "game/framework/IntVariable.h"
#include "game/race/CoinsController.h"

namespace game {

void LookShop::Awake() {
    if (keepAlive) GetWorld().DontDestroyOnLoad(Owner());
    file_ = OwnedLooksFile();
    file_.jsonOnly = jsonOnly;
    Load();
    if (saveOn.empty()) return;
    auto& listener = Owner().AddComponent<BasicGameEventListener>();
    for (BasicGameEvent* e : saveOn)
        if (e) listener.AddGameEvent(*e);
    engine::Ref<LookShop> self(this);
    listener.AddCallback([self] {
        if (LookShop* shop = self.Get()) shop->SaveIfPending();
    });
}

void LookShop::Load() {
    owned_ = file_.Load();
    pending_ = false;
    // A look the content no longer has stays in the file (a later version may have it
    // again) and is skipped here.
    for (const std::string& id : owned_.owned)
        if (Find(id) == kNone) engine::Log::Warning("The looks file names a look the game does not have: " + id + "; it is skipped");
    if (!owned_.worn.empty() && (Find(owned_.worn) == kNone || !Owns(Find(owned_.worn)))) {
        engine::Log::Warning("The looks file says the racer wears " + owned_.worn +
                             ", which the game does not have or the player does not own: the default look is worn");
        owned_.worn.clear();
    }
    UnlockReached();
    onChange.Invoke();
}

std::size_t LookShop::Find(const std::string& id) const {
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (looks[i].id == id) return i;
    return kNone;
}

bool LookShop::Owns(std::size_t look) const {
    return look < looks.size() && (looks[look].Free() || owned_.Owns(looks[look].id));
}

std::size_t LookShop::Worn() const {
    if (!owned_.worn.empty())
        if (std::size_t i = Find(owned_.worn); Owns(i)) return i;
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (looks[i].Free()) return i;
    return kNone;
}

int LookShop::LevelReached() const {
    const int level = currentLevel ? currentLevel->Value() : 0;
    return level == std::numeric_limits<int>::max() ? level : level + 1;
}

LookShop::Offer LookShop::OfferFor(std::size_t look) const {
    if (look >= looks.size()) return {OfferKind::LOCKED, 0};
    if (Owns(look)) return {look == Worn() ? OfferKind::WORN : OfferKind::WEAR, 0};
    const ShopLook& l = looks[look];
    if (l.unlockLevel > 0) return {OfferKind::LOCKED, l.unlockLevel};
    const int coins = nbCoins ? nbCoins->Value() : 0;
    if (coins >= l.price) return {OfferKind::BUY, l.price};
    return {OfferKind::NEED_COINS, l.price - coins};
}

LookShop::Purchase LookShop::Buy(std::size_t look) {
    Purchase p;
    const Offer offer = OfferFor(look);
    if (offer.kind != OfferKind::BUY || !nbCoins) {
        p.refusal = "not for sale now";
        return p;
    }
    OwnedLooks next = owned_;
    next.Own(looks[look].id);
    next.worn = looks[look].id;
    // The look first: a kill before the coin total is written costs the player nothing.
    if (!file_.Write(next)) {
        p.refusal = "the looks file could not be written (" + file_.WriteError() + ")";
        return p;
    }
    owned_ = std::move(next);
    pending_ = false;
    p.done = true;
    p.price = offer.amount;
    p.coinsBefore = nbCoins->Value();
    p.coinsAfter = CoinsController::SaturatingSum(p.coinsBefore, -p.price);
    nbCoins->SetValue(p.coinsAfter);
    if (saveCoins) saveCoins->Raise();
    engine::Log::Info("Bought the look " + looks[look].id + " for " + std::to_string(p.price) + " coins: coins " +
                      std::to_string(p.coinsBefore) + " -> " + std::to_string(p.coinsAfter));
    onChange.Invoke();
    return p;
}

bool LookShop::Wear(std::size_t look) {
    if (!Owns(look)) return false;
    if (look == Worn()) return true;
    owned_.worn = looks[look].id;
    Keep();
    onChange.Invoke();
    return true;
}

std::vector<std::size_t> LookShop::UnlockReached() {
    std::vector<std::size_t> given;
    const int reached = LevelReached();
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const ShopLook& l = looks[i];
        if (l.unlockLevel <= 0 || l.unlockLevel > reached || owned_.Owns(l.id)) continue;
        owned_.Own(l.id);
        owned_.newLook = true;
        given.push_back(i);
    }
    if (given.empty()) return given;
    Keep();
    for (std::size_t i : given) {
        engine::Log::Info("Unlocked the look " + looks[i].id + " at level " + std::to_string(reached));
        onUnlocked.Invoke(i, reached);
    }
    onChange.Invoke();
    return given;
}

std::size_t LookShop::CheapestAffordable() const {
    std::size_t best = kNone;
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (OfferFor(i).kind == OfferKind::BUY && (best == kNone || looks[i].price < looks[best].price)) best = i;
    return best;
}

void LookShop::SeenNewLooks() {
    if (!owned_.newLook) return;
    owned_.newLook = false;
    Keep();
    onChange.Invoke();
}

void LookShop::Keep() { pending_ = !file_.Write(owned_); }

void LookShop::SaveIfPending() {
    if (pending_) Keep();
}

}  // namespace game
