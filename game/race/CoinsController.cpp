#include "game/race/CoinsController.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/IntVariable.h"
#include "game/framework/RequiredReference.h"
#include "game/util/TweenUtils.h"

namespace game {

void CoinsController::Start() {
    RequireReference(*this, nbCoins != nullptr, "coin total");
    RequireReference(*this, nbCoinsToClaim != nullptr, "reward variable");
}

void CoinsController::OnFinish() {
    if (!nbCoinsToClaim) return;
    const bool won = playerFinishedFirst && playerFinishedFirst->Value();
    nbCoinsToClaim->SetValue(won ? engine::Random::Range(kWinRewardMin, kWinRewardMax)
                                 : engine::Random::Range(kLossRewardMin, kLossRewardMax));
    unclaimed_ = true;
    kept_ = false;
}

bool CoinsController::KeepUnclaimedReward() {
    if (!unclaimed_ || kept_ || !nbCoins || !nbCoinsToClaim) return false;
    nbCoins->SetValue(SaturatingSum(nbCoins->Value(), nbCoinsToClaim->Value()));
    if (saveOnClaim) saveOnClaim->Raise();
    kept_ = true;
    return true;
}

int CoinsController::SaturatingSum(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void CoinsController::OnClaim() {
    if (!nbCoins || !nbCoinsToClaim) return;
    int from = nbCoins->Value();
    int to = SaturatingSum(from, nbCoinsToClaim->Value());
    if (kept_) {
        // Counted in and saved when the game went out of sight: the count-up shows it.
        to = from;
        from = std::max(0, SaturatingSum(to, -nbCoinsToClaim->Value()));
        nbCoins->SetValue(from);
    } else if (saveOnClaim) {
        nbCoins->SetValue(to);
        saveOnClaim->Raise();
        nbCoins->SetValue(from);
    }
    unclaimed_ = false;
    kept_ = false;
    const float end = static_cast<float>(to);

    TweenUtils::KillTween(claimTween);
    claimTween = GetWorld()
                     .Tweens()
                     .Float(static_cast<float>(from), end, kClaimDuration,
                            [this, to, end](float v) {
                                // Truncated toward zero on the way; the last step is the exact sum,
                                // even for totals a float cannot hold.
                                nbCoins->SetValue(v == end ? to : static_cast<int>(v));
                            })
                     .SetEase(engine::Ease::OutQuad)
                     .SetLink(*this);
}

void CoinsController::OnGetCoin() {
    if (nbCoins) nbCoins->SetValue(SaturatingSum(nbCoins->Value(), 1));
}

// The count-up writes through this component, so it stops with it.
void CoinsController::OnDestroy() { TweenUtils::KillTween(claimTween); }

}  // namespace game
