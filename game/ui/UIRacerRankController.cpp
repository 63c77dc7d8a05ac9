#include "game/ui/UIRacerRankController.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Text.h"
#include "game/framework/RacerControllerListVariable.h"
#include "game/race/RacerController.h"
#include "game/util/TweenUtils.h"

namespace game {

std::string UIRacerRankController::Ordinal(int place) {
    const int n = place + 1;
    const char* suffix = "th";
    if (n % 100 < 11 || n % 100 > 13) {
        if (n % 10 == 1) suffix = "st";
        if (n % 10 == 2) suffix = "nd";
        if (n % 10 == 3) suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

void UIRacerRankController::OnEnable() {
    // A new race starts unranked: nothing to pop from.
    shown_ = -1;
    TweenUtils::KillTween(pop_);
    if (engine::Text* t = label.Get()) {
        t->text.clear();
        t->GetTransform().SetLocalScale(engine::Vec3(1));
    }
}

void UIRacerRankController::Update() {
    if (!racers) return;
    for (const auto& r : *racers->Value())
        if (r && r->IsPlayer()) {
            if (r->Position() != shown_) Show(r->Position());
            return;
        }
}

void UIRacerRankController::OnDestroy() { TweenUtils::KillTween(pop_); }

void UIRacerRankController::Show(int place) {
    const bool better = shown_ >= 0 && place >= 0 && place < shown_;
    shown_ = place < 0 ? -1 : place;
    if (engine::Text* t = label.Get()) {
        if (place < 0)
            t->text.clear();
        else
            t->text = static_cast<std::size_t>(place) < placeTexts.size() ? placeTexts[static_cast<std::size_t>(place)]
                                                                          : Ordinal(place);
    }
    if (better) Pop();
}

void UIRacerRankController::Pop() {
    engine::Text* t = label.Get();
    if (!t) return;
    engine::Transform* transform = &t->GetTransform();
    TweenUtils::KillTween(pop_);
    transform->SetLocalScale(engine::Vec3(popScale));
    pop_ = GetWorld()
               .Tweens()
               .To([transform] { return transform->LocalScale(); },
                   [transform](engine::Vec3 s) { transform->SetLocalScale(s); }, engine::Vec3(1), popDuration)
               .SetEase(engine::Ease::OutBack)
               .SetUpdate(true)
               .SetLink(t->Owner());
}

}  // namespace game
