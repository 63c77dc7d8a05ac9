/*
 * Sorts SDL events by type, converts their positions and injects them into the input system.
 * Touches arrive as fractions of the window and the mouse in window units; both end up in
 * FromNormalised, so SetSizes has to be called first and again after a resize. Two things are
 * remembered between events: which slot each finger holds, from its down to its up, and the mask
 * of mouse buttons held.
 */
#include "platform/InputFeeder.h"

#include <algorithm>

namespace platform {

using engine::KeyCode;

// At least 1 for each size, so FromWindow never divides by zero when a window reports no area.
void InputFeeder::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth_ = static_cast<float>(std::max(windowWidth, 1));
    windowHeight_ = static_cast<float>(std::max(windowHeight, 1));
    drawableWidth_ = static_cast<float>(std::max(drawableWidth, 1));
    drawableHeight_ = static_cast<float>(std::max(drawableHeight, 1));
}

engine::Vec2 InputFeeder::FromWindow(float x, float y) const {
    return FromNormalised(x / windowWidth_, y / windowHeight_);
}

// On a 1080 x 1920 drawable, (0.25, 0.1) becomes (270, 1728).
engine::Vec2 InputFeeder::FromNormalised(float x, float y) const {
    return {x * drawableWidth_, (1.0f - y) * drawableHeight_};  // SDL counts y from the top
}

// Gives a finger a small stable index, or -1. The search for a known id comes first, so a second
// down for the same finger keeps its slot. A slot's id counts only while `down_` is set, as old
// ids are left in place.
int InputFeeder::Finger(SDL_FingerID id, bool allocate) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (down_[i] && fingers_[i] == id) return i;
    if (!allocate) return -1;
    for (int i = 0; i < kMaxFingers; ++i)
        if (!down_[i]) {
            down_[i] = true;
            fingers_[i] = id;
            return i;
        }
    return -1;  // more fingers than we follow
}

// Clears the mouse buttons too, and tells the input system nothing. Later moves and ups of the
// forgotten fingers find no slot and are ignored.
void InputFeeder::ReleaseAll() {
    down_.fill(false);
    buttons_ = 0;
}

// Sends the button mask along with the position, so `buttons_` must be updated before the call.
void InputFeeder::FeedMouse(engine::InputSystem& input, int x, int y) {
    input.SetMousePresent(true);
    input.InjectMouse(FromWindow(static_cast<float>(x), static_cast<float>(y)), buttons_);
}

bool InputFeeder::Feed(const SDL_Event& e, engine::InputSystem& input) {
    switch (e.type) {
        case SDL_FINGERDOWN: {
            const int finger = Finger(e.tfinger.fingerId, true);
            // An eleventh finger gets no slot: its down, moves and up are consumed without
            // reaching the input system, even if another finger lifts meanwhile.
            if (finger >= 0) input.InjectTouchDown(finger, FromNormalised(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION: {
            const int finger = Finger(e.tfinger.fingerId, false);
            if (finger >= 0) input.InjectTouchMove(finger, FromNormalised(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERUP: {
            const int finger = Finger(e.tfinger.fingerId, false);
            if (finger >= 0) {
                input.InjectTouchUp(finger, FromNormalised(e.tfinger.x, e.tfinger.y));
                down_[finger] = false;
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            FeedMouse(input, e.motion.x, e.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            // Stays 0 for other buttons, which leaves the mask as it was; the position is still
            // fed.
            unsigned bit = 0;
            if (e.button.button == SDL_BUTTON_LEFT) bit = engine::InputSystem::kLeftButton;
            if (e.button.button == SDL_BUTTON_RIGHT) bit = engine::InputSystem::kRightButton;
            if (e.button.button == SDL_BUTTON_MIDDLE) bit = engine::InputSystem::kMiddleButton;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                buttons_ |= bit;
            else
                buttons_ &= ~bit;
            FeedMouse(input, e.button.x, e.button.y);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is swallowed, so a held key gives a single down. Like an unmapped key,
            // it still counts as handled.
            if (e.key.repeat) return true;
            const KeyCode key = MapKey(e.key.keysym.sym);
            if (key != KeyCode::NONE) input.InjectKey(key, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_TEXTINPUT:
            input.InjectText(e.text.text);
            return true;
        default: return false;
    }
}

KeyCode InputFeeder::MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::ALPHA0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::BACKSPACE;
        case SDLK_TAB: return KeyCode::TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::RETURN;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::ESCAPE;  // a phone's back button
        case SDLK_SPACE: return KeyCode::SPACE;
        case SDLK_DELETE: return KeyCode::DELETE;
        case SDLK_UP: return KeyCode::UP_ARROW;
        case SDLK_DOWN: return KeyCode::DOWN_ARROW;
        case SDLK_RIGHT: return KeyCode::RIGHT_ARROW;
        case SDLK_LEFT: return KeyCode::LEFT_ARROW;
        case SDLK_BACKQUOTE: return KeyCode::BACK_QUOTE;
        case SDLK_MINUS: return KeyCode::MINUS;
        case SDLK_PERIOD: return KeyCode::PERIOD;
        case SDLK_LSHIFT: return KeyCode::LEFT_SHIFT;
        case SDLK_LCTRL: return KeyCode::LEFT_CONTROL;
        default: return KeyCode::NONE;
    }
}

}  // namespace platform
