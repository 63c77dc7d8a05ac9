#pragma once

namespace engine {

// How the brain moves from one virtual camera to the next.
struct CameraBlend {
    enum class Style { CUT, LINEAR, EASE_IN, EASE_OUT, EASE_IN_OUT };

    Style style = Style::EASE_IN_OUT;
    float time = 2;  // seconds; 0 cuts

    // The blend weight (0..1) at progress t (0..1).
    float Weight(float t) const;
};

inline float CameraBlend::Weight(float t) const {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    switch (style) {
        case Style::CUT: return 1;
        case Style::LINEAR: return t;
        case Style::EASE_IN: return t * t;
        case Style::EASE_OUT: return 1 - (1 - t) * (1 - t);
        case Style::EASE_IN_OUT: return t * t * (3 - 2 * t);
    }
    return t;
}

}  // namespace engine
