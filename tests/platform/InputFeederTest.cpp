/*
 * Feeds hand-made SDL events through the input feeder and checks what the engine's input system
 * reports. The helpers Finger, MouseButton and Key fill in one event and pass it on at once; Tick
 * then runs a frame, after which the touches, buttons and keys are read. Pressed and released
 * states belong to a single frame, so the order of feeding and ticking is part of what a test
 * says.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "platform/InputFeeder.h"

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// A window of 540 x 960 units on a screen of double density: 1080 x 1920 pixels.
class InputFeederTest : public ::testing::Test {
protected:
    // input_ refers to a system inside world_, so world_ must stay declared before it. The two
    // sizes give a factor of 2 from window units to pixels.
    InputFeederTest() : input_(world_.System<engine::InputSystem>()) { feeder_.SetSizes(540, 960, 1080, 1920); }

    // SDL gives finger positions as fractions of the window, with y running down from the top.
    // Feed must report the event as handled, even the motion of a finger it does not know.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        EXPECT_TRUE(feeder_.Feed(e, input_));
    }
    // Positions are in window units from the top left, unlike the fractions used for fingers.
    // SDL_TOUCH_MOUSEID as which marks a mouse event that SDL made from a touch.
    void MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        feeder_.Feed(e, input_);
    }
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        feeder_.Feed(e, input_);
    }
    void Tick() { world_.Tick(1.0f / 60.0f); }

    engine::World world_;
    engine::InputSystem& input_;
    platform::InputFeeder feeder_;
};

TEST_F(InputFeederTest, FingersBecomeTouchesInPixelsFromTheBottomLeft) {
    // Keeps the mouse from adding a touch of its own, so the counts below are of fingers alone.
    input_.simulateTouchWithMouse = false;
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f);
    Tick();
    ASSERT_EQ(input_.TouchCount(), 2);
    EXPECT_EQ(input_.GetTouch(0).fingerId, 0) << "SDL's ids become small ones";
    // x is 0.25 * 1080 = 270; y is flipped, (1 - 0.25) * 1920 = 1440.
    EXPECT_EQ(input_.GetTouch(0).position, Vec2(270, 1440));
    EXPECT_EQ(input_.GetTouch(1).fingerId, 1);
    // A y of 1 is the bottom edge in SDL and so 0 here.
    EXPECT_EQ(input_.GetTouch(1).position, Vec2(540, 0));

    Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 42, 0.5f, 1.0f);
    Tick();
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::MOVED);
    EXPECT_EQ(input_.GetTouch(0).position, Vec2(540, 960));
    // The lifted finger is still listed for the frame in which it ends; its id is free for the
    // next one.
    EXPECT_EQ(input_.GetTouch(1).phase, TouchPhase::ENDED);

    // The freed id goes to the next finger; an unknown finger's motion is ignored.
    Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 12345, 0.9f, 0.9f);
    Tick();
    // The finger that stayed and the new one; the stray motion must not have added a third.
    ASSERT_EQ(input_.TouchCount(), 2);
    EXPECT_EQ(input_.GetTouch(1).fingerId, 1);
}

TEST_F(InputFeederTest, MouseIsTheFirstTouchAndMouseMadeFromFingersIsDropped) {
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 135, 240);
    Tick();
    EXPECT_TRUE(input_.MousePresent());
    EXPECT_TRUE(input_.GetMouseButtonDown(0));
    // 135 * 2 = 270 across, and 1920 - 240 * 2 = 1440 up from the bottom.
    EXPECT_EQ(input_.MousePosition(), Vec2(270, 1440));
    ASSERT_EQ(input_.TouchCount(), 1);
    // The mouse's touch carries an id of its own, by which it can be told from a real finger.
    EXPECT_EQ(input_.GetTouch(0).fingerId, engine::Touch::kMouseFingerId);

    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 135, 240);
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 135, 240, SDL_TOUCH_MOUSEID);  // made from a finger
    Tick();
    EXPECT_TRUE(input_.GetMouseButton(0)) << "a made-up release does not lift the real button";
    EXPECT_TRUE(input_.GetMouseButton(1));
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 135, 240);
    Tick();
    EXPECT_TRUE(input_.GetMouseButtonUp(0));
}

TEST_F(InputFeederTest, KeysAndText) {
    Key(SDL_KEYDOWN, SDLK_d);
    Key(SDL_KEYDOWN, SDLK_BACKQUOTE);
    Tick();
    EXPECT_TRUE(input_.GetKeyDown(KeyCode::D));
    EXPECT_TRUE(input_.GetKey(KeyCode::BACK_QUOTE));
    // SDL sends further key-down events while a key is held, marked as repeats.
    Key(SDL_KEYDOWN, SDLK_d, /*repeat=*/true);
    Tick();
    EXPECT_FALSE(input_.GetKeyDown(KeyCode::D)) << "held keys do not press again";
    Key(SDL_KEYUP, SDLK_d);
    Tick();
    EXPECT_TRUE(input_.GetKeyUp(KeyCode::D));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event stores its text in a fixed array, hence the bounded copy. The accented letter
    // takes more than one byte in UTF-8 and must come through whole.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "é1");
    feeder_.Feed(text, input_);
    Tick();
    EXPECT_EQ(input_.InputString(), "é1");
}

TEST(InputFeederKeysTest, KeyTableCoversTheDebugPanelKeys) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Samples the ends of the letter, digit and function key ranges, where a slip in a range would
    // show. The back key shares ESCAPE, and a key without a mapping must give NONE.
    const Case cases[] = {{SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},         {SDLK_0, KeyCode::ALPHA0},
                          {SDLK_9, KeyCode::ALPHA9},      {SDLK_F1, KeyCode::F1},       {SDLK_F12, KeyCode::F12},
                          {SDLK_ESCAPE, KeyCode::ESCAPE}, {SDLK_AC_BACK, KeyCode::ESCAPE}, {SDLK_RETURN, KeyCode::RETURN},
                          {SDLK_LEFT, KeyCode::LEFT_ARROW}, {SDLK_LSHIFT, KeyCode::LEFT_SHIFT},
                          {SDLK_CAPSLOCK, KeyCode::NONE}};
    for (const Case& c : cases) EXPECT_EQ(platform::InputFeeder::MapKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

}  // namespace
