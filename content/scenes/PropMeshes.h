#pragma once
#include <vector>

#include "engine/render/Mesh.h"

namespace content {

// The course's props, made in code and coloured per vertex: food of a few kinds (each a few
// hundred triangles at most, centred about 0.4 m across), coins and the gates' parts.
class PropMeshes {
public:
    // LOW: the same shape and colours in a fifth to a third of the triangles, with the small
    // bits (seeds, dollops, the coin's star) left off: what is drawn when it is a few pixels
    // across.
    enum class Detail { FULL, LOW };

    static engine::Mesh Burger(Detail detail = Detail::FULL);
    static engine::Mesh Doughnut(Detail detail = Detail::FULL);
    static engine::Mesh CakeSlice(Detail detail = Detail::FULL);
    static engine::Mesh Apple(Detail detail = Detail::FULL);
    static std::vector<engine::Mesh> Foods(Detail detail = Detail::FULL);  // every kind above, in that order

    // A disc standing up and facing +Z: a raised rim and a star embossed on both faces
    // (LOW: plain faces).
    static engine::Mesh Coin(Detail detail = Detail::FULL);
    // A gate's post: a striped pole on a foot with a ball on top, 4 m tall, base at y = -2.
    static engine::Mesh Post(const engine::Color& stripe);
    // A gate's banner, 1 m wide (stretched along X), with a light border.
    static engine::Mesh Banner(const engine::Color& cloth);
    // The finish's banner: the same with a band of black and white checks across it.
    static engine::Mesh FinishBanner(const engine::Color& cloth);

    // What stands by the course, base at y = 0, about 2.5 m tall: a leafy tree, a palm, a
    // lollipop, a lantern on a post. Kinds by name: "trees", "palms", "lollipops", "lanterns".
    static engine::Mesh Tree();
    static engine::Mesh Palm();
    static engine::Mesh Lollipop();
    static engine::Mesh Lantern();
    // The prop of a kind of ThemeFile::PropKinds(), in that order.
    static engine::Mesh Scenery(std::size_t kind);
};

}  // namespace content
