#pragma once
#include <map>
#include <string>
#include <vector>

#include "content/ScreenData.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class SceneObject;
class World;
}  // namespace engine

namespace content {

class Language;
class Palette;
struct RaceArt;

// The scene objects of a screen file's elements, made under the interface's canvas: each a
// rectangle placed as the file says, a panel, a label in the player's language or a button.
// The game's code then finds them by name and gives them their components' wiring.
struct BuiltScreen {
    std::map<std::string, engine::Ref<engine::SceneObject>> elements;  // by name (the first of a name)
    std::vector<engine::Ref<engine::RectTransform>> keepClear;        // the elements marked so
    std::vector<engine::Ref<engine::SceneObject>> objects;  // one per element, in the file's order
    ScreenData data;  // what it was built from

    // The element called `name`; engine::Error naming the screen when it has none, so that a
    // screen file that lost an element the game wires is refused before the game starts.
    engine::SceneObject& At(const std::string& name) const;
    std::string screen;
};

class ScreenBuilder {
public:
    static BuiltScreen Build(engine::World& world, engine::SceneObject& canvas, const ScreenData& screen,
                             const Language& words, const Palette& colours, const RaceArt& art);
    // Gives the built screen `now`'s places, sizes, words, fonts, colours and sprites, as a
    // designer's edit of its file asks, while the game runs. Only a file of the same elements
    // (names, parents and kinds in the same order) can be restyled in place: false, and
    // nothing changed, for any other. A label the game fills in itself (no text key) keeps
    // its text.
    static bool Restyle(BuiltScreen& built, const ScreenData& now, const Language& words, const Palette& colours,
                        const RaceArt& art);
    // True when `a` and `b` hold the same elements: names, parents and kinds, in order.
    static bool SameElements(const ScreenData& a, const ScreenData& b);
};

}  // namespace content
