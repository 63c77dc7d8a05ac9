/*
 * Turns touches and mouse state into calls on the handler interfaces of scene objects. AfterUpdate
 * lays out the UI, then takes each pointer through a hit test, hover changes, press, release and
 * drag, in the order ProcessTouch and ProcessMouse set. What a press starts (its target, its drag
 * target, whether it may still click) stays in that pointer's PointerEventData between frames
 * until Release clears it. Handlers may destroy objects or move the selection while they run, so
 * several steps hold a Ref across a call and read it again afterwards.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/UiScene.h"

namespace engine {

namespace {

// Null at a root, which is what ends the upward walks below.
SceneObject* ParentOf(SceneObject* o) {
    Transform* p = o->GetTransform().Parent();
    return p ? &p->Owner() : nullptr;
}

// A disabled handler counts as absent, so FindHandler goes on to the parents.
template <class I>
bool HasHandler(const SceneObject& o) {
    for (auto& c : o.Components())
        if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// Calls `call` on every enabled I of the object; true if there was one. Stops if a handler
// destroys the object.
template <class I, class F>
bool Execute(SceneObject* o, F&& call) {
    if (!o) return false;
    Ref<SceneObject> alive(o);
    bool any = false;
    // Goes by index and reads the size again each turn, because a handler may add or remove
    // components, which would invalidate iterators.
    for (std::size_t i = 0; alive && i < o->Components().size(); ++i) {
        Component* c = o->Components()[i].get();
        I* handler = dynamic_cast<I*>(c);
        if (!handler || !c->IsActiveAndEnabled()) continue;
        any = true;
        Ref<Component> keep(c);
        World::Guard([&] { call(*handler); });
        // If the handler destroyed its own component the list may have shifted, so `i` can no
        // longer be relied on.
        if (!keep) break;
    }
    return any;
}

// The object itself or its nearest parent with an enabled I.
template <class I>
SceneObject* FindHandler(SceneObject* o) {
    for (; o; o = ParentOf(o))
        if (HasHandler<I>(*o)) return o;
    return nullptr;
}

// Runs I on the nearest object with one, from `o` up; returns that object.
template <class I, class F>
SceneObject* ExecuteHierarchy(SceneObject* o, F&& call) {
    SceneObject* target = FindHandler<I>(o);
    if (target) Execute<I>(target, call);
    return target;
}

bool IsAncestorOrSelf(SceneObject* ancestor, SceneObject* o) {
    for (; o; o = ParentOf(o))
        if (o == ancestor) return true;
    return false;
}

}  // namespace

EventSystem::EventSystem(World& world)
    : world_(&world), graphicRaycaster_(std::make_unique<GraphicRaycaster>(world.System<UiScene>())) {
    raycasters_.reserve(8);
    // The UI's own raycaster is registered like any other, so RaycastAll needs no special case for
    // it.
    raycasters_.push_back(graphicRaycaster_.get());
    hits_.reserve(64);
    pointers_.reserve(16);
}

EventSystem::~EventSystem() = default;

// A second registration is ignored; otherwise RaycastAll would report each of its hits twice.
void EventSystem::AddRaycaster(IPointerRaycaster& raycaster) {
    if (std::find(raycasters_.begin(), raycasters_.end(), &raycaster) == raycasters_.end())
        raycasters_.push_back(&raycaster);
}

void EventSystem::RemoveRaycaster(IPointerRaycaster& raycaster) { std::erase(raycasters_, &raycaster); }

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
    results.clear();
    for (IPointerRaycaster* r : raycasters_) {
        // Raycasters append, so the hits from `first` on are this one's; they alone get its module
        // and priority.
        const std::size_t first = results.size();
        r->Raycast(data, results);
        for (std::size_t i = first; i < results.size(); ++i) {
            results[i].module = r;
            results[i].modulePriority = r->Priority();
        }
    }
    // std::sort does not keep the order of equal elements, so the original position is noted first
    // and serves as the last tie-break.
    for (std::size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
    // The first field that differs decides. An overlay hit of priority 1000 precedes one of
    // priority 0 at any distance; two hits level in priority, sorting order and depth, at
    // distances 3 and 7, come out with 3 first.
    std::sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.modulePriority != b.modulePriority) return a.modulePriority > b.modulePriority;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.index < b.index;
    });
}

void EventSystem::SetSelected(SceneObject* object) {
    SceneObject* old = selected_.Get();
    if (old == object) return;
    // Stored before the handlers run, so OnDeselect already sees the new selection, and a nested
    // call with the same object returns at once.
    selected_ = Ref<SceneObject>(object);
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // Skipped when OnDeselect selected something else or destroyed the object.
    if (selected_.Get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Answers from the last hover update. Of the mouse's three ids only kMouseLeftId can give true,
// since ProcessMouse hovers with that one alone.
bool EventSystem::IsPointerOverObject(int pointerId) const {
    const PointerEventData* p = FindPointer(pointerId);
    return p && p->pointerEnter;
}

const PointerEventData* EventSystem::FindPointer(int pointerId) const {
    for (const PointerEventData& p : pointers_)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

// The reference holds only until pointers_ grows or loses an element. `created` tells the caller
// that there is no earlier position to measure a delta from.
PointerEventData& EventSystem::GetPointer(int pointerId, bool& created) {
    for (PointerEventData& p : pointers_)
        if (p.pointerId == pointerId) {
            created = false;
            return p;
        }
    created = true;
    PointerEventData& p = pointers_.emplace_back();
    p.pointerId = pointerId;
    return p;
}

void EventSystem::RemovePointer(int pointerId) {
    std::erase_if(pointers_, [pointerId](const PointerEventData& p) { return p.pointerId == pointerId; });
}

SceneObject* EventSystem::RaycastTop(PointerEventData& data) {
    RaycastAll(data, hits_);
    // An empty result is stored too, so a pointer over nothing does not keep last frame's hit.
    data.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
    return data.pointerCurrentRaycast.object.Get();
}

void EventSystem::AfterUpdate() {
    if (!sendPointerEvents) return;
    // Layout comes first, so the hit tests below use this frame's rectangles.
    world_->System<UiScene>().Layout();
    InputSystem& input = world_->System<InputSystem>();
    const int count = input.TouchCount();
    for (int i = 0; i < count; ++i) {
        const Touch touch = input.GetTouch(i);
        if (touch.fingerId != Touch::kMouseFingerId) ProcessTouch(touch);  // the mouse goes as itself
    }
    if (input.MousePresent()) ProcessMouse();
}

void EventSystem::ProcessTouch(const Touch& touch) {
    bool created = false;
    PointerEventData& data = GetPointer(touch.fingerId, created);
    const bool pressed = touch.phase == TouchPhase::BEGAN;
    const bool released = touch.phase == TouchPhase::ENDED || touch.phase == TouchPhase::CANCELED;
    data.button = PointerEventData::InputButton::LEFT;
    // A new touch has no previous position; subtracting the default one would give a false jump.
    data.delta = created || pressed ? Vec2(0) : touch.position - data.position;
    data.position = touch.position;
    SceneObject* current = RaycastTop(data);
    const int id = touch.fingerId;
    if (pressed) {
        // Hover is brought up to date before the press, so an element hears enter before down.
        EnterExit(data, current);
        Press(data, current);
    }
    if (released) {
        // A cancelled touch still sends up and, if dragging, end drag; just the click is held
        // back.
        if (touch.phase == TouchPhase::CANCELED) data.eligibleForClick = false;  // the system took it
        // Release runs while the finger still hovers, so up and click reach the element before
        // exit does.
        Release(data, current);
        EnterExit(data, nullptr);
        RemovePointer(id);  // `data` is gone from here on
        return;
    }
    EnterExit(data, current);
    Drag(data);
}

// Each button has its own pointer record, so each keeps its own press, click count and drag, while
// all three share one position and one hit.
void EventSystem::ProcessMouse() {
    InputSystem& input = world_->System<InputSystem>();
    const Vec2 position = input.MousePosition();
    const int ids[3] = {kMouseLeftId, kMouseRightId, kMouseMiddleId};
    bool created[3];
    for (int b = 0; b < 3; ++b) GetPointer(ids[b], created[b]);  // no insertion moves them below
    SceneObject* current = nullptr;
    RaycastResult hit;
    for (int b = 0; b < 3; ++b) {
        bool unused = false;
        PointerEventData& data = GetPointer(ids[b], unused);
        // The loop index serves as the InputButton value, the input system's button number and the
        // index into `ids`, so the three orders must stay in step.
        data.button = static_cast<PointerEventData::InputButton>(b);
        data.delta = created[b] ? Vec2(0) : position - data.position;
        data.position = position;
        if (b == 0) {
            // One hit test for the three buttons; only the left one hovers.
            current = RaycastTop(data);
            hit = data.pointerCurrentRaycast;
            EnterExit(data, current);
        } else {
            data.pointerCurrentRaycast = hit;
        }
        // Down is handled before up, so a button pressed and released within one frame still makes
        // a full click.
        if (input.GetMouseButtonDown(b)) Press(data, current);
        if (input.GetMouseButtonUp(b)) Release(data, current);
        if (input.GetMouseButton(b)) Drag(data);
    }
}

void EventSystem::Press(PointerEventData& data, SceneObject* current) {
    data.eligibleForClick = true;
    data.delta = Vec2(0);
    data.dragging = false;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // The selection and down handlers may destroy the object; the lookups that read this Ref then
    // start from null and find nothing.
    Ref<SceneObject> hit(current);

    SetSelected(FindHandler<ISelectHandler>(hit.Get()));
    SceneObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that only clicks still takes the press.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit.Get());
    const float now = world_->GetTime().UnscaledTime();
    // Presses on the same object at 1.0 s and 1.2 s are 0.2 s apart, under 0.3, so the count goes
    // to 2; a third at 1.6 s starts again at 1. Time is measured from press to press.
    if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < kDoubleClickTime)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = Ref<SceneObject>(pressed);
    data.rawPointerPress = hit;
    // Looked up apart from the press target: with a button inside a draggable list, the button
    // takes the press and the list becomes the drag target.
    data.pointerDrag = Ref<SceneObject>(FindHandler<IDragHandler>(hit.Get()));
}

void EventSystem::Release(PointerEventData& data, SceneObject* current) {
    Ref<SceneObject> hit(current);
    SceneObject* pressed = data.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    SceneObject* clickTarget = FindHandler<IPointerClickHandler>(hit.Get());
    // pointerPress is read again because OnPointerUp may have destroyed the object or cleared
    // eligibleForClick.
    if (data.eligibleForClick && pressed && data.pointerPress.Get() == clickTarget)
        Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging && data.pointerDrag)
        Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.eligibleForClick = false;
    // Kept for the click count of the next press. It is null when a drag took the press, so that
    // next press counts as 1.
    data.lastPress = data.pointerPress;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.dragging = false;
    data.pointerDrag.Reset();
}

void EventSystem::Drag(PointerEventData& data) {
    if (!data.pointerDrag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        // Measured from where the press began, so slow movement adds up over frames. With the
        // default threshold of 10, a press at (100, 100) moved to (106, 108) has gone exactly 10
        // and begins the drag.
        if (glm::length(data.position - data.pressPosition) < pixelDragThreshold) return;
        Execute<IBeginDragHandler>(data.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // The drag takes the press from whatever else had it: no click follows.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        // The pressed object gets its up now, and clearing pointerPress keeps Release from sending
        // a second one. An object that is both press and drag target keeps its press and can still
        // be clicked.
        Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::EnterExit(PointerEventData& data, SceneObject* newEnter) {
    SceneObject* old = data.pointerEnter.Get();
    if (old == newEnter) {
        if (!old) data.pointerEnter.Reset();  // it may have been destroyed
        return;
    }
    // Objects over both the old and the new one keep the pointer: no exit, no enter.
    SceneObject* common = nullptr;
    // Moving from a label in button A to button B of the same panel finds the panel as common: the
    // label and A get exit, B gets enter. With either end null nothing is common, and the whole
    // chain is told.
    for (SceneObject* o = old; o && newEnter; o = ParentOf(o))
        if (IsAncestorOrSelf(o, newEnter)) {
            common = o;
            break;
        }
    Ref<SceneObject> target(newEnter);
    for (SceneObject* o = old; o && o != common;) {
        SceneObject* parent = ParentOf(o);
        // The parent is taken before the call, since the handler may destroy or reparent `o`.
        Ref<SceneObject> next(parent);
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        o = next.Get();
    }
    // Changed between the two walks: exit handlers still see the old object in pointerEnter, enter
    // handlers the new one. If an exit handler destroyed the new object, `target` is null and no
    // enter follows.
    data.pointerEnter = target;
    for (SceneObject* o = target.Get(); o && o != common;) {
        Ref<SceneObject> next(ParentOf(o));
        Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        o = next.Get();
    }
}

}  // namespace engine
