#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace game {

class CanvasScalerDataVariable;

// Sits on the settings button and slides its child buttons out into a column below it, and
// back in. Which children belong to the column is decided once, before the first frame
// update: a child whose condition component says no never shows, and leaves no gap.
class SubSettingsController : public engine::Component {
public:
    static constexpr float kSlideDuration = 0.3f;  // s of real time: the column opens in a paused race

    CanvasScalerDataVariable* distanceBetweenEach = nullptr;  // UI units between two slots, per screen class

    bool IsOpen() const { return isOpen; }
    // The buttons of the column, in child order.
    const std::vector<engine::Ref<engine::RectTransform>>& Children() const { return children; }

    // Activates the kept children and slides child k (from 1) to (0, -k * spacing, 0).
    void Open();
    // Slides every kept child back to the button and deactivates it once there.
    void Close();
    void OpenOrClose();

    void Start() override;
    void OnDestroy() override;

private:
    void Slide(std::size_t child, engine::Vec3 to, bool deactivateAtEnd);

    std::vector<engine::Ref<engine::RectTransform>> children;
    // One slide per child; a new slide of a child replaces its running one, so a reopen
    // during a close keeps the child out instead of hiding it at the close's end.
    std::vector<engine::Tween> slides;
    bool isOpen = false;
};

}  // namespace game
