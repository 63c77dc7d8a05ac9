/*
 * Plays the claim animation over a set of icons. The first enabling gathers the icons and their
 * positions. Each enabling then stops the old sequences, puts the icons back, and builds one new
 * sequence per icon that scatters it, flies it to the target and hides it.
 */
#include "game/race/CoinsClaimController.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "game/util/TweenUtils.h"

namespace game {

void CoinsClaimController::Gather() {
    // Only the icons active now take part, the container's own rectangle first.
    for (engine::RectTransform* rect : Owner().GetComponentsInChildren<engine::RectTransform>(false)) {
        coins.emplace_back(rect);
        // A world position, so later runs start from here even if the container has moved since.
        initialPositions.push_back(rect->GetTransform().Position());
    }
    sequences.clear();
    isInitialized = true;
}

void CoinsClaimController::KillSequences() {
    for (engine::Tween& sequence : sequences) TweenUtils::KillTween(sequence);
}

void CoinsClaimController::OnEnable() {
    if (!isInitialized) Gather();
    // An animation still running from the last enabling would fight the new one over the icons.
    KillSequences();

    // Both lists share one index, so an icon that is gone is skipped and keeps its slot. All icons
    // are put back before a sequence is built, since the scatter target is computed from the
    // current position.
    for (std::size_t i = 0; i < coins.size(); ++i) {
        engine::RectTransform* icon = coins[i].Get();
        if (!icon) continue;
        icon->GetTransform().SetPosition(initialPositions[i]);
        icon->Owner().SetActive(true);
    }

    engine::TweenService& tweens = GetWorld().Tweens();
    for (const auto& ref : coins) {
        engine::RectTransform* icon = ref.Get();
        if (!icon) continue;
        engine::Transform* t = &icon->GetTransform();
        engine::SceneObject* object = &icon->Owner();
        auto get = [t] { return t->Position(); };
        auto set = [t](engine::Vec3 p) { t->SetPosition(p); };

        // a before b, then the duration.
        const float a = static_cast<float>(engine::Random::Range(kScatterMin, kScatterMax));
        const float b = static_cast<float>(engine::Random::Range(kScatterMin, kScatterMax));
        const float scatterDuration = engine::Random::Range(durationRangeFirstStep.x, durationRangeFirstStep.y);

        engine::Tween sequence = tweens.Sequence();
        // An icon at (200, 300) that draws 40 and -25 scatters to (240, 275).
        sequence.Append(tweens.To(get, set, t->Position() + engine::Vec3(a, b, 0), scatterDuration)
                            .SetEase(engine::Ease::OutQuart));
        // The target's position is read now, so an icon does not follow a target that moves later.
        // Without a target the icon disappears after the scatter. At the default durations an icon
        // is done after 2.0 to 2.2 s.
        if (to)
            sequence.Append(tweens.To(get, set, to->GetTransform().Position(), durationSecondStep)
                                .SetEase(engine::Ease::OutExpo));
        // The callbacks hold raw pointers into the icon, hence the link to the icon's own object.
        sequence.OnComplete([object] { object->SetActive(false); }).SetLink(*object);
        sequences.push_back(sequence);
    }
}

void CoinsClaimController::OnDestroy() { KillSequences(); }

}  // namespace game
