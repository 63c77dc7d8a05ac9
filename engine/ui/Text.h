#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A text label drawn in the element's rectangle with `color`.
class Text final : public Graphic {
public:
    enum class Alignment {
        UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT,
        MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
        LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT,
    };

    std::string text;                  // UTF-8
    std::string font = "DejaVuSans";   // font name, as the renderer knows it
    float fontSize = 36.0f;            // UI units
    Alignment alignment = Alignment::UPPER_LEFT;
    bool bold = false;
    // A dark edge round the letters, UI units wide (0: none), so a label reads on sky and
    // sea alike. The edge stays dark under any `color`.
    float outlineWidth = 0;
};

}  // namespace engine
