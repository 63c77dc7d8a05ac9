#pragma once
#include <vector>

#include "engine/render/Mesh.h"

namespace content {

// The course's props, made in code and coloured per vertex: food of a few kinds (each a few
// hundred triangles at most, centred about 0.4 m across), coins and the gates' parts.
class PropMeshes {
public:
    static engine::Mesh Burger();
    static engine::Mesh Doughnut();
    static engine::Mesh CakeSlice();
    static engine::Mesh Apple();
    static std::vector<engine::Mesh> Foods();  // every kind above, in that order

    // A disc standing up and facing +Z: a raised rim and a star embossed on both faces.
    static engine::Mesh Coin();
    // A gate's post: a striped pole on a foot with a ball on top, 4 m tall, base at y = -2.
    static engine::Mesh Post(const engine::Color& stripe);
    // A gate's banner, 1 m wide (stretched along X), with a light border.
    static engine::Mesh Banner(const engine::Color& cloth);
    // The finish's banner: the same with a band of black and white checks across it.
    static engine::Mesh FinishBanner(const engine::Color& cloth);
};

}  // namespace content
