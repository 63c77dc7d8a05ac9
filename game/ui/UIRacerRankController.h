#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

namespace game {

class RacerControllerListVariable;

// The player's place during the race ("3rd"), following the ranking; the label pops (grows
// and eases back) when the place gets better. Empty until the player is ranked.
class UIRacerRankController : public engine::Component {
public:
    RacerControllerListVariable* racers = nullptr;  // every racer of the race
    engine::Ref<engine::Text> label;
    float popScale = 1.4f;      // the label's scale at the start of a pop
    float popDuration = 0.35f;  // s of unscaled time back to its own size
    // The places as the player's language writes them, from the first; a place beyond them
    // is written as Ordinal writes it.
    std::vector<std::string> placeTexts;

    // "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th", "21st" for places 0, 1, 2 ...
    static std::string Ordinal(int place);

    int ShownPlace() const { return shown_; }  // -1: none shown

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(int place);
    void Pop();

    int shown_ = -1;
    engine::Tween pop_;
};

}  // namespace game
