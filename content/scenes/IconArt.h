#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace content {

// The interface's pictures, painted in code with smooth (anti-aliased) edges: textures with
// clear surroundings, row 0 at the bottom, for UI sprites.
class IconArt {
public:
    // A gold coin seen face on: a rim, a face with a shine and an embossed star.
    static std::shared_ptr<engine::Texture> Coin(int size = 128);
    // A round white button with a slate gear on it, and a soft shadow below.
    static std::shared_ptr<engine::Texture> Gear(int size = 128);
    // A rounded white rectangle on a soft shadow, its lower lip a little darker: tinted by
    // the image's colour, a button or a panel. `radius` and `lip` in texels.
    static std::shared_ptr<engine::Texture> RoundedButton(int width, int height, float radius, float lip);
};

}  // namespace content
