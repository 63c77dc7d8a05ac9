#include "game/ui/CarouselView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace game {

void CarouselView::OnEnable() {
    if (changedIndex) changedIndex->Raise(currentIndex);
}

void CarouselView::Measure() {
    wide = 0;
    if (cartoonWindow)
        if (const auto* window = cartoonWindow->GetComponent<engine::RectTransform>()) wide = window->Rect().width;
}

void CarouselView::Start() {
    scrollZoneYMin = 0;
    scrollZoneYMax = static_cast<float>(engine::Screen::Height());
    Measure();
    if (placed) {
        ShowPage(currentIndex);
        return;
    }
    for (std::size_t k = 1; k < introImages.size(); ++k)
        if (engine::RectTransform* page = introImages[k].Get())
            page->SetAnchoredPosition({PageStep() * static_cast<float>(k), 0});
    currentIndex = 0;
    side = "left";
}

void CarouselView::ShowPage(int index) {
    Measure();
    const int last = std::max(0, static_cast<int>(introImages.size()) - 1);
    index = std::clamp(index, 0, last);
    // Page 0 as a swipe back leaves it, any other as a swipe on does: so the last page, too,
    // only turns back.
    side = index == 0 ? "left" : "right";
    pageCount = index == 0 ? 0 : index + 1;
    currentIndex = index;
    lerpPage = PageStep() * static_cast<float>(index);
    screenPosition = lastScreenPosition = -lerpPage;
    lerpTimer = kSettleTime;
    dragAmount = 0;
    canSwipe = false;
    placed = true;
    Layout();
    if (changedIndex) changedIndex->Raise(currentIndex);
}

void CarouselView::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();

    // Settling: each restart eases the row from where it stands toward the page to settle on.
    lerpTimer += dt;
    if (lerpTimer < kSettleTime)
        screenPosition = lastScreenPosition = engine::math::Lerp(lastScreenPosition, -lerpPage, 3 * lerpTimer);

    const bool touching = engine::Input::TouchCount() > 0;
    const engine::Touch touch = touching ? engine::Input::GetTouch(0) : engine::Touch{};
    const engine::Vec2 pointer = touching ? touch.position : engine::Input::MousePosition();
    const bool pressed = engine::Input::GetMouseButtonDown(0) || (touching && touch.phase == engine::TouchPhase::BEGAN);
    const bool held = engine::Input::GetMouseButton(0) || (touching && touch.phase == engine::TouchPhase::MOVED);
    const bool released = engine::Input::GetMouseButtonUp(0) || (touching && touch.phase == engine::TouchPhase::ENDED);

    if (pressed && pointer.y > scrollZoneYMin && pointer.y < scrollZoneYMax) {
        canSwipe = true;
        mousePositionStartX = pointer.x;
        // A new drag starts from nothing. Left as it was, a touch press (which is not yet a
        // move) would meet the last swipe's amount and turn a page without any drag.
        dragAmount = 0;
    }
    if (held && canSwipe) {
        mousePositionEndX = pointer.x;
        dragAmount = pointer.x - mousePositionStartX;
        screenPosition = lastScreenPosition + dragAmount;  // the row follows the finger
    }
    if (std::fabs(dragAmount) > static_cast<float>(swipeThrustHold) && canSwipe) {
        canSwipe = false;
        lastScreenPosition = screenPosition;
        const int pages = static_cast<int>(introImages.size());
        if (pageCount < pages) {
            CompleteSwipe();
        } else if (pageCount == pages) {
            // At the last page only a drag back turns; a drag on springs back.
            if (dragAmount < 0)
                RestartSettle();
            else
                CompleteSwipe();
        }
    }
    if (released && std::fabs(dragAmount) < static_cast<float>(swipeThrustHold)) RestartSettle();

    Layout();
}

void CarouselView::CompleteSwipe() {
    if (dragAmount > 0) {  // toward the previous page
        if (pageCount == 0) {
            lerpPage = 0;
            RestartSettle();
        } else {
            if (side == "right") --pageCount;
            --pageCount;
            side = "left";
            RestartSettle();
            pageCount = std::max(pageCount, 0);
            lerpPage = PageStep() * static_cast<float>(pageCount);
        }
    } else {  // toward the next page
        if (side == "left") ++pageCount;
        lerpPage = PageStep() * static_cast<float>(pageCount);
        ++pageCount;
        side = "right";
        RestartSettle();
    }
    currentIndex = side == "right" ? pageCount - 1 : pageCount;
    if (changedIndex) changedIndex->Raise(currentIndex);
}

void CarouselView::Layout() {
    const float blend = 5 * GetWorld().GetTime().DeltaTime();
    for (std::size_t k = 0; k < introImages.size(); ++k) {
        engine::RectTransform* page = introImages[k].Get();
        if (!page) continue;
        page->SetAnchoredPosition({screenPosition + PageStep() * static_cast<float>(k), 0});
        const float s = static_cast<int>(k) == currentIndex ? kFocusScale : kOtherScale;
        engine::Transform& t = page->GetTransform();
        t.SetLocalScale(engine::math::Lerp(t.LocalScale(), engine::Vec3(s), blend));
    }
}

}  // namespace game
