#pragma once
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture for the UI: a rectangle of a texture. The renderer loads `texture` by name.
class Sprite final : public Asset {
public:
    using Asset::Asset;

    std::string texture;  // texture file or name, as the renderer knows it
    // A picture the game drew itself; when set, it is drawn instead of `texture`.
    std::shared_ptr<Texture> image;
    Rect rect{0, 0, 100, 100};  // the picture's part of the texture, pixels
    Vec2 pivot{0.5f};           // 0..1 of the picture

    Vec2 Size() const { return {rect.width, rect.height}; }
};

}  // namespace engine
