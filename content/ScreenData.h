#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace content {

// One element of a screen as its file describes it (content/ui/<screen>.json); the loader
// checks every field, so whoever builds from it trusts it.
struct ScreenElement {
    enum class Kind {
        GROUP,   // an empty box, by default stretched over its parent: holds others
        BOX,     // an empty box of its own size: a place others are measured from
        PANEL,   // a coloured rectangle, maybe with a sprite
        TEXT,    // a label showing a string table's text
        BUTTON,  // a panel that takes taps
    };
    std::string name;
    Kind kind = Kind::GROUP;
    std::string parent;  // empty: the screen's canvas
    engine::Vec2 anchor{0.5f, 0.5f};  // the point of the parent it is placed from, 0 to 1
    engine::Vec2 pivot{0.5f, 0.5f};   // its own point placed there
    engine::Vec2 size{0, 0};          // UI units of the 1080 x 1920 reference canvas
    engine::Vec2 at{0, 0};            // from the anchor to the pivot
    bool fill = false;                // stretched over its parent, size and at ignored
    float rotation = 0;               // degrees
    std::string text;                 // a string table's key
    float fontSize = 0;
    engine::Text::Alignment align = engine::Text::Alignment::MIDDLE_CENTER;
    std::string colour;               // a palette colour's name
    std::string sprite;
    float outline = 0.07f;            // a text's dark edge, times its font size
    std::string animation;            // one of ScreenFile::Animations(); empty: none
    bool active = true;               // false: hidden until the game shows it
    bool takesTaps = false;
    bool keepClear = false;           // the racers' names never cover it
};

struct ScreenData {
    std::string name;  // the file's name without ".json"
    std::vector<ScreenElement> elements;  // each after its parent

    // Null when the screen has no such element.
    const ScreenElement* Find(const std::string& elementName) const;
    // The element called `name` (under `parent` when given); engine::Error naming the file when
    // it has none, so that a screen that lost an element the game needs is refused.
    const ScreenElement& At(const std::string& elementName, const std::string& parent = "") const;
};

}  // namespace content
