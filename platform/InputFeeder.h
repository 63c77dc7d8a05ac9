#pragma once
#include <SDL.h>

#include <array>

#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"

namespace platform {

// Turns SDL's input events into the world's input: fingers on a touch screen into touches,
// the mouse into the mouse (and so, by the input system's choice, the first touch), keys and
// typed text. Positions become drawable pixels with the origin at the bottom left.
// Mouse events SDL makes up from touches are dropped, so a finger is never seen twice.
class InputFeeder {
public:
    static constexpr int kMaxFingers = 10;

    // The window's size in SDL's units and its drawable size in pixels (they differ on
    // high-density screens).
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // True when the event was input and went to `input`.
    bool Feed(const SDL_Event& event, engine::InputSystem& input);
    // Forgets the fingers down (after the app lost focus and its touches were cancelled).
    void ReleaseAll();

    static engine::KeyCode MapKey(SDL_Keycode key);

private:
    engine::Vec2 FromWindow(float x, float y) const;
    engine::Vec2 FromNormalised(float x, float y) const;
    int Finger(SDL_FingerID id, bool allocate);
    void FeedMouse(engine::InputSystem& input, int x, int y);

    float windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
    std::array<SDL_FingerID, kMaxFingers> fingers_{};
    std::array<bool, kMaxFingers> down_{};
    unsigned buttons_ = 0;
};

}  // namespace platform
