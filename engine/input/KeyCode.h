#pragma once

namespace engine {

// The keys the game reads (the debug panel and desktop shortcuts). KEY_COUNT is not a key.
enum class KeyCode {
    NONE,
    BACKSPACE, TAB, RETURN, ESCAPE, SPACE, DELETE,
    UP_ARROW, DOWN_ARROW, RIGHT_ARROW, LEFT_ARROW,
    ALPHA0, ALPHA1, ALPHA2, ALPHA3, ALPHA4, ALPHA5, ALPHA6, ALPHA7, ALPHA8, ALPHA9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    BACK_QUOTE, MINUS, PERIOD, LEFT_SHIFT, LEFT_CONTROL,
    KEY_COUNT,
};

}  // namespace engine
