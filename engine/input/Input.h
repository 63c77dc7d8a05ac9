/*
 * Gives game code static access to input, for reading it and for feeding events in. Each call
 * looks up the system again and forwards to it, so no state is kept here and a change of the
 * current world shows on the next call.
 */
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// Input of the current world (World::Current()), for game code: touches, mouse, keys.
// The state changes once per frame; InputSystem explains when.
class Input {
public:
    static InputSystem& System();

    static int TouchCount() { return System().TouchCount(); }
    // Throws Error when the index is outside [0, TouchCount()).
    static Touch GetTouch(int index) { return System().GetTouch(index); }
    static Vec2 MousePosition() { return System().MousePosition(); }
    static bool GetMouseButton(int button) { return System().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return System().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return System().GetMouseButtonUp(button); }
    static bool GetKey(KeyCode key) { return System().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }
    // The reference is to the system's own buffer, refilled when the frame changes; copy the text
    // to keep it.
    static const std::string& InputString() { return System().InputString(); }
    static bool MousePresent() { return System().MousePresent(); }
    static bool SimulateTouchWithMouse() { return System().simulateTouchWithMouse; }
    // Also governs mouse events already queued, since the flag is read when they are applied.
    static void SetSimulateTouchWithMouse(bool on) { System().simulateTouchWithMouse = on; }

    // Injected events are queued, so the getters don't reflect them until the frame count changes.
    static void InjectTouchDown(int fingerId, Vec2 position) { System().InjectTouchDown(fingerId, position); }
    static void InjectTouchMove(int fingerId, Vec2 position) { System().InjectTouchMove(fingerId, position); }
    static void InjectTouchUp(int fingerId, Vec2 position) { System().InjectTouchUp(fingerId, position); }
    static void InjectMouse(Vec2 position, unsigned buttons) { System().InjectMouse(position, buttons); }
    static void InjectKey(KeyCode key, bool down) { System().InjectKey(key, down); }
    static void InjectText(std::string_view utf8) { System().InjectText(utf8); }
};

}  // namespace engine
