#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class BasicGameEvent;
class BoolVariable;
class IntVariable;

// The coin arithmetic: one coin per coin picked up, the end-of-race reward, and the claim
// that counts the total up to include it.
class CoinsController : public engine::Component {
public:
    IntVariable* nbCoins = nullptr;             // the coin total, kept by the save file
    IntVariable* nbCoinsToClaim = nullptr;      // the end-of-race reward
    BoolVariable* playerFinishedFirst = nullptr;  // written by the player's steering at the finish
    // Raised at the claim with the claimed total in nbCoins, before the count-up starts, so
    // that the reward is on disk at once and a game closed during the count-up keeps it.
    BasicGameEvent* saveOnClaim = nullptr;

    // Rewards, drawn as [min, max) like every integer draw: 40..49 for a win, 10..14 otherwise.
    static constexpr int kWinRewardMin = 40;
    static constexpr int kWinRewardMax = 50;
    static constexpr int kLossRewardMin = 10;
    static constexpr int kLossRewardMax = 15;
    // The count-up of a claim, in seconds of scaled time.
    static constexpr float kClaimDuration = 1.0f;

    // Bound to the end of the race, after playerFinishedFirst is written: draws the reward.
    void OnFinish();
    // Bound to the claim: saves the new total, then counts nbCoins up to it.
    void OnClaim();
    // Bound to the game closing or going out of sight (a quit, a signal, the page hidden):
    // a reward drawn at the finish and not claimed yet is counted in at once and saved as
    // the claim would. A claim after that (the page shown again) still counts up to the
    // same total without adding the reward twice. False when there was nothing to keep.
    bool KeepUnclaimedReward();
    // Bound to the getCoin event: one more coin.
    void OnGetCoin();

    // a + b, held at the largest or smallest int instead of wrapping round.
    static int SaturatingSum(int a, int b);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Tween claimTween;
    bool unclaimed_ = false;  // a reward drawn at the finish waits for its claim
    bool kept_ = false;       // ... and is already counted in and saved
};

}  // namespace game
