#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/RacerNameLabel.h"
#include "game/ui/RacerNameLabelFrame.h"
#include "game/ui/RacerNameLabelRect.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

// Places the racers' names and keeps them readable: each frame, once the camera has moved
// (after every LateUpdate and the camera brains), every label is placed, then a label that
// would cover the interface (the `keepClear` elements that are showing) or a label nearer to
// the camera is hidden for that frame. Labels flagged `keepAlways` go first and stay, and the
// others keep a little clear of them rather than stack against them. No
// other label covers `keepVisible` either (the player's racer), wherever it is on the screen.
class RacerNameLabels : public engine::Component {
public:
    std::vector<engine::Ref<RacerNameLabel>> labels;
    std::vector<engine::Ref<engine::RectTransform>> keepClear;  // interface the names never cover
    engine::Ref<engine::SkinnedMeshRenderer> keepVisible;        // a body no other label covers

    // One frame's placement; the world does it after the camera has moved.
    void PlaceAll();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The screen rectangle round `keepVisible`'s mesh bounds; false when it is not in front
    // of the camera.
    bool KeepVisibleRect(engine::Rect& out) const;

    std::vector<RacerNameLabel*> order_;  // this frame's shown labels, nearest first
    std::vector<engine::Rect> taken_;     // screen rectangles already used
    std::vector<RacerNameLabelRect> clearRects_;  // keepClear's rectangles, kept while they stay put
    RacerNameLabelFrame frame_;
};

// Runs the name labels' placement after the camera brains (order 0) have moved the camera,
// so that a label sits on its racer in the picture drawn this frame.
class RacerNameLabelsPass final : public engine::WorldSystem {
public:
    explicit RacerNameLabelsPass(engine::World& world) : world_(world) { sets_.reserve(4); }
    int Order() const override { return 100; }
    void Add(RacerNameLabels& set);
    void Remove(RacerNameLabels& set);
    void AfterLateUpdate() override;

private:
    engine::World& world_;
    std::vector<RacerNameLabels*> sets_;
};

// The rectangle an element covers on the screen (its world corners, bottom left to top right).
engine::Rect ScreenRect(const engine::RectTransform& rect);
bool Overlap(const engine::Rect& a, const engine::Rect& b);

}  // namespace game
