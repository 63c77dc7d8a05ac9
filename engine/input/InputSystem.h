#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class World;

// The world's touch, mouse and keyboard state, one frame at a time. The platform layer,
// tests and the headless autopilot feed it through the Inject calls; game code reads it
// through the static Input facade.
//
// Frame bookkeeping: injected events wait in a queue. A frame's state is made at the first
// read during that frame (or, if nobody reads, in this system's AfterLateUpdate): the
// previous frame's ended touches go, the others turn STATIONARY, one-frame flags clear, and
// the queue is applied. So `InjectTouchDown(...); world.Tick(dt)` shows BEGAN to every
// component during that frame, and reads between two ticks see the last frame's state.
// Events that would undo a change already made in the same frame (a finger that goes down
// and up between two frames, a click within one frame) are held back to the next frame,
// so that every BEGAN, button-down and key-down is seen for one whole frame.
class InputSystem final : public WorldSystem {
public:
    explicit InputSystem(World& world);

    // On a desktop the left mouse button acts as a touch (finger Touch::kMouseFingerId).
    bool simulateTouchWithMouse = true;

    // Reading the current frame.
    int TouchCount();
    Touch GetTouch(int index);  // throws engine::Error when out of range
    Vec2 MousePosition();       // pixels, origin at the bottom left
    Vec2 MouseDelta();          // pixels moved since the previous frame
    bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle: held
    bool GetMouseButtonDown(int button);  // pressed this frame
    bool GetMouseButtonUp(int button);    // released this frame
    bool GetKey(KeyCode key);
    bool GetKeyDown(KeyCode key);
    bool GetKeyUp(KeyCode key);
    // Characters typed this frame, UTF-8.
    const std::string& InputString();
    // True once the platform says so or a mouse event has been injected.
    bool MousePresent() const { return mousePresent_; }
    void SetMousePresent(bool present) { mousePresent_ = present; }

    // Feeding input. Positions in screen pixels, origin at the bottom left.
    void InjectTouchDown(int fingerId, Vec2 position);
    void InjectTouchMove(int fingerId, Vec2 position);
    void InjectTouchUp(int fingerId, Vec2 position);
    void InjectTouchCancel(int fingerId);
    // The whole mouse state: position and the held buttons (bit 0 left, 1 right, 2 middle).
    void InjectMouse(Vec2 position, unsigned buttons);
    void InjectKey(KeyCode key, bool down);
    void InjectText(std::string_view utf8);
    // Cancels every touch down now (the platform calls it when the app loses focus).
    void CancelAllTouches();

    void AfterLateUpdate() override { BeginFrameIfNeeded(); }

    static constexpr unsigned kLeftButton = 1u, kRightButton = 2u, kMiddleButton = 4u;
    static constexpr int kButtonCount = 3;

private:
    enum class EventKind { TOUCH_DOWN, TOUCH_MOVE, TOUCH_UP, TOUCH_CANCEL, MOUSE, KEY };
    struct InputEvent {
        EventKind kind;
        int id = 0;  // finger id, or key code
        Vec2 position{0};
        unsigned buttons = 0;
        bool down = false;
    };
    struct ButtonState {
        bool held = false, down = false, up = false;
    };

    void BeginFrameIfNeeded();
    void AgePreviousFrame();
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const InputEvent& e);
    bool TouchDown(int fingerId, Vec2 position);
    bool TouchMove(int fingerId, Vec2 position);
    bool TouchEnd(int fingerId, Vec2 position, TouchPhase phase);
    Touch* FindTouch(int fingerId);
    static bool Blocks(const ButtonState& s, bool down) { return down ? s.up : s.down; }

    World* world_;
    int frame_ = 0;  // the world frame whose state is current
    std::vector<InputEvent> queue_;
    std::vector<Touch> touches_;
    Vec2 mousePosition_{0};
    Vec2 mouseDelta_{0};
    std::array<ButtonState, kButtonCount> buttons_{};
    std::array<ButtonState, static_cast<int>(KeyCode::KEY_COUNT)> keys_{};
    std::string pendingText_;
    std::string inputString_;
    bool mousePresent_ = false;
};

}  // namespace engine
