#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class BoolVariable;
class IntVariable;

// The coin arithmetic: one coin per coin picked up, the end-of-race reward, and the claim
// that counts the total up to include it.
class CoinsController : public engine::Component {
public:
    IntVariable* nbCoins = nullptr;             // the coin total, kept by the save file
    IntVariable* nbCoinsToClaim = nullptr;      // the end-of-race reward
    BoolVariable* playerFinishedFirst = nullptr;  // written by the player's steering at the finish

    // Rewards, drawn as [min, max) like every integer draw: 40..49 for a win, 10..14 otherwise.
    static constexpr int kWinRewardMin = 40;
    static constexpr int kWinRewardMax = 50;
    static constexpr int kLossRewardMin = 10;
    static constexpr int kLossRewardMax = 15;
    // The count-up of a claim, in seconds of scaled time.
    static constexpr float kClaimDuration = 1.0f;

    // Bound to the end of the race, after playerFinishedFirst is written: draws the reward.
    void OnFinish();
    // Bound to the claim: counts nbCoins up by the reward.
    void OnClaim();
    // Bound to the getCoin event: one more coin.
    void OnGetCoin();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Tween claimTween;
};

}  // namespace game
