#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/PayloadedGameEvent.h"

namespace game {

// A horizontal row of pages in a window that the player swipes with a finger or the mouse:
// a drag past a threshold turns one page, the row then settles on it, the page in focus is
// drawn larger, and every change of page raises an int event with the page index.
//
// Paging keeps a count and a side: the page in focus is pageCount - 1 on the "right" side,
// else pageCount.
class CarouselView : public engine::Component {
public:
    static constexpr float kSettleTime = 0.333f;  // s, scaled
    static constexpr float kFocusScale = 1.4f;
    static constexpr float kOtherScale = 0.7f;

    std::vector<engine::Ref<engine::RectTransform>> introImages;  // the pages, in order
    engine::Ref<engine::SceneObject> cartoonWindow;  // the window; its width is the page width
    int spaceBetweenProfileImages = 30;              // UI units between pages
    int swipeThrustHold = 30;                        // drag distance that turns a page, pixels
    GameEventInt* changedIndex = nullptr;            // raised with the page in focus
    int pageCount = 1;                               // paging count at start-up

    const std::string& Side() const { return side; }
    int CurrentIndex() const { return currentIndex; }
    float ScreenPosition() const { return screenPosition; }  // horizontal offset of the row

    // Puts page `index` (held to the pages there are) in focus at once, the row standing on
    // it as a swipe would have left it, and raises the event. Before or after Start.
    void ShowPage(int index);

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    float PageStep() const { return wide + static_cast<float>(spaceBetweenProfileImages); }
    void RestartSettle() { lerpTimer = 0; }
    void CompleteSwipe();
    void Layout();
    void Measure();  // the page width, from the window

    std::string side;
    int currentIndex = 0;
    float scrollZoneYMin = 0;
    float scrollZoneYMax = 0;
    float wide = 0;
    float mousePositionStartX = 0;
    float mousePositionEndX = 0;
    float dragAmount = 0;
    float screenPosition = 0;
    float lastScreenPosition = 0;
    float lerpTimer = 0;
    float lerpPage = 0;
    bool canSwipe = false;
    bool placed = false;  // ShowPage chose the page before Start
};

}  // namespace game
