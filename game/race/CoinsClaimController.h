#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The claim animation: each time its container is enabled, its coin icons start from where
// they first stood, scatter, then fly to a target element and disappear.
class CoinsClaimController : public engine::Component {
public:
    engine::Vec2 durationRangeFirstStep{0.8f, 1.0f};  // s, scatter step drawn in [x, y]
    float durationSecondStep = 1.2f;                  // s, flight to `to`
    engine::Ref<engine::RectTransform> to;            // the flight target

    // Gathered once, at the first enabling.
    bool isInitialized = false;                          // the icons below have been gathered
    std::vector<engine::Ref<engine::RectTransform>> coins;  // the icons, in hierarchy order
    std::vector<engine::Tween> sequences;                // every sequence started here
    std::vector<engine::Vec3> initialPositions;          // each icon's world position when gathered

    // Scatter offsets are whole units in [kScatterMin, kScatterMax), in world units of the
    // icon (pixels on an overlay canvas).
    static constexpr int kScatterMin = -130;
    static constexpr int kScatterMax = 130;

    void OnEnable() override;
    void OnDestroy() override;

private:
    void Gather();
    void KillSequences();
};

}  // namespace game
