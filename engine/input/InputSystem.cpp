/*
 * Turns injected events into a per-frame snapshot of touches, mouse, keys and text. Events wait in
 * a queue and text in a buffer; the first query after the world's frame count changes ages the old
 * snapshot, then applies the queue in order. An event that can't be shown yet is refused and
 * waits, with everything behind it, for the next frame. Touch, button and key answers therefore
 * stay the same throughout a frame.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/World.h"

namespace engine {

// Starting from the current frame count keeps events injected during this frame queued until the
// count changes.
InputSystem::InputSystem(World& world) : world_(&world), frame_(world.GetTime().FrameCount()) {
    queue_.reserve(64);
    touches_.reserve(16);
    pendingText_.reserve(64);
    inputString_.reserve(64);
}

void InputSystem::BeginFrameIfNeeded() {
    const int frame = world_->GetTime().FrameCount();
    if (frame == frame_) return;
    frame_ = frame;
    AgePreviousFrame();
    // Stopping at the first refused event preserves order. A down and an up of one finger queued
    // together give BEGAN in one queried frame, ENDED in the next and no touch in the one after.
    std::size_t applied = 0;
    while (applied < queue_.size() && Apply(queue_[applied])) ++applied;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
    inputString_.swap(pendingText_);
    pendingText_.clear();
}

void InputSystem::AgePreviousFrame() {
    // Ended touches stay listed for the frame that ended them. Dropping them before new events are
    // applied lets the same finger id press again.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::STATIONARY;
        t.deltaPosition = Vec2(0);
    }
    mouseDelta_ = Vec2(0);
    for (ButtonState& b : buttons_) b.down = b.up = false;
    for (ButtonState& k : keys_) k.down = k.up = false;
    inputString_.clear();
}

Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool InputSystem::TouchDown(int fingerId, Vec2 position) {
    if (Touch* t = FindTouch(fingerId)) {
        // Lifted earlier in this frame: the new press starts next frame.
        if (t->phase == TouchPhase::ENDED || t->phase == TouchPhase::CANCELED) return false;
        return TouchMove(fingerId, position);  // a repeated down is a move
    }
    touches_.push_back(Touch{fingerId, position, Vec2(0), TouchPhase::BEGAN});
    return true;
}

bool InputSystem::TouchMove(int fingerId, Vec2 position) {
    Touch* t = FindTouch(fingerId);
    if (!t || t->phase == TouchPhase::ENDED || t->phase == TouchPhase::CANCELED) return true;  // stray
    // Deltas add up over the frame: moves from x = 10 to 14 and then to 20 leave a delta of 10.
    t->deltaPosition += position - t->position;
    t->position = position;
    // Moves that sum to exactly zero read as STATIONARY, while BEGAN outlasts any move in its
    // frame.
    if (t->phase != TouchPhase::BEGAN)
        t->phase = t->deltaPosition == Vec2(0) ? TouchPhase::STATIONARY : TouchPhase::MOVED;
    return true;
}

bool InputSystem::TouchEnd(int fingerId, Vec2 position, TouchPhase phase) {
    Touch* t = FindTouch(fingerId);
    if (!t || t->phase == TouchPhase::ENDED || t->phase == TouchPhase::CANCELED) return true;  // stray
    if (t->phase == TouchPhase::BEGAN) return false;  // let BEGAN be seen for a frame
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = phase;
    return true;
}

bool InputSystem::Apply(const InputEvent& e) {
    switch (e.kind) {
        case EventKind::TOUCH_DOWN: return TouchDown(e.id, e.position);
        case EventKind::TOUCH_MOVE: return TouchMove(e.id, e.position);
        case EventKind::TOUCH_UP: return TouchEnd(e.id, e.position, TouchPhase::ENDED);
        case EventKind::TOUCH_CANCEL: {
            // A cancel carries no position, so the touch's own is passed and its delta stays
            // unchanged.
            Touch* t = FindTouch(e.id);
            return TouchEnd(e.id, t ? t->position : Vec2(0), TouchPhase::CANCELED);
        }
        case EventKind::KEY: {
            ButtonState& k = keys_[static_cast<std::size_t>(e.id)];
            // A repeat of the current state is consumed without setting down or up again.
            if (k.held == e.down) return true;
            if (Blocks(k, e.down)) return false;
            k.held = e.down;
            (e.down ? k.down : k.up) = true;
            return true;
        }
        case EventKind::MOUSE: {
            // Every button is checked before anything changes, because a refused event must leave
            // no trace: the whole of it is tried again next frame.
            for (int b = 0; b < kButtonCount; ++b) {
                const bool down = (e.buttons >> b) & 1u;
                if (down != buttons_[b].held && Blocks(buttons_[b], down)) return false;
            }
            mouseDelta_ += e.position - mousePosition_;
            mousePosition_ = e.position;
            // Saved before the loop overwrites it, to tell press, drag and release apart below.
            const bool wasLeft = buttons_[0].held;
            for (int b = 0; b < kButtonCount; ++b) {
                const bool down = (e.buttons >> b) & 1u;
                ButtonState& s = buttons_[b];
                if (down == s.held) continue;
                s.held = down;
                (down ? s.down : s.up) = true;
            }
            if (simulateTouchWithMouse) {
                // The button checks above already hold back a press-and-release within a frame.
                const bool left = buttons_[0].held;
                if (left && !wasLeft)
                    TouchDown(Touch::kMouseFingerId, e.position);
                else if (left)
                    TouchMove(Touch::kMouseFingerId, e.position);
                else if (wasLeft)
                    TouchEnd(Touch::kMouseFingerId, e.position, TouchPhase::ENDED);
            }
            return true;
        }
    }
    return true;
}

int InputSystem::TouchCount() {
    BeginFrameIfNeeded();
    return static_cast<int>(touches_.size());
}

Touch InputSystem::GetTouch(int index) {
    BeginFrameIfNeeded();
    if (index < 0 || index >= static_cast<int>(touches_.size())) throw Error("Touch index out of range.");
    return touches_[static_cast<std::size_t>(index)];
}

Vec2 InputSystem::MousePosition() {
    BeginFrameIfNeeded();
    return mousePosition_;
}

Vec2 InputSystem::MouseDelta() {
    BeginFrameIfNeeded();
    return mouseDelta_;
}

bool InputSystem::GetMouseButton(int button) {
    BeginFrameIfNeeded();
    // An out-of-range button reads as not held instead of indexing outside the array.
    return button >= 0 && button < kButtonCount && buttons_[button].held;
}

bool InputSystem::GetMouseButtonDown(int button) {
    BeginFrameIfNeeded();
    return button >= 0 && button < kButtonCount && buttons_[button].down;
}

bool InputSystem::GetMouseButtonUp(int button) {
    BeginFrameIfNeeded();
    return button >= 0 && button < kButtonCount && buttons_[button].up;
}

bool InputSystem::GetKey(KeyCode key) {
    BeginFrameIfNeeded();
    return keys_[static_cast<std::size_t>(key)].held;
}

bool InputSystem::GetKeyDown(KeyCode key) {
    BeginFrameIfNeeded();
    return keys_[static_cast<std::size_t>(key)].down;
}

bool InputSystem::GetKeyUp(KeyCode key) {
    BeginFrameIfNeeded();
    return keys_[static_cast<std::size_t>(key)].up;
}

const std::string& InputSystem::InputString() {
    BeginFrameIfNeeded();
    return inputString_;
}

void InputSystem::InjectTouchDown(int fingerId, Vec2 position) {
    queue_.push_back({EventKind::TOUCH_DOWN, fingerId, position});
}

void InputSystem::InjectTouchMove(int fingerId, Vec2 position) {
    queue_.push_back({EventKind::TOUCH_MOVE, fingerId, position});
}

void InputSystem::InjectTouchUp(int fingerId, Vec2 position) {
    queue_.push_back({EventKind::TOUCH_UP, fingerId, position});
}

void InputSystem::InjectTouchCancel(int fingerId) { queue_.push_back({EventKind::TOUCH_CANCEL, fingerId}); }

void InputSystem::InjectMouse(Vec2 position, unsigned buttons) {
    // Set on injection, without waiting for the event to be applied.
    mousePresent_ = true;
    queue_.push_back({EventKind::MOUSE, 0, position, buttons});
}

void InputSystem::InjectKey(KeyCode key, bool down) {
    // Dropped before queuing, so Apply never uses either value as an index into keys_.
    if (key == KeyCode::NONE || key == KeyCode::KEY_COUNT) return;
    queue_.push_back({EventKind::KEY, static_cast<int>(key), Vec2(0), 0, down});
}

// Text bypasses the event queue, so it appears at the next frame change even if key events are
// held back.
void InputSystem::InjectText(std::string_view utf8) { pendingText_.append(utf8); }

// Updates the touch list first, then queues a cancel for each touch in it, so they read as
// CANCELED only once a later frame applies the events. A touch that had already ended is gone by
// then, and its cancel is ignored as stray.
void InputSystem::CancelAllTouches() {
    BeginFrameIfNeeded();
    for (const Touch& t : touches_) InjectTouchCancel(t.fingerId);
}

}  // namespace engine
