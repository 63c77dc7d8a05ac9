#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class MaterialPropertyType { COLOR, FLOAT, INT, VECTOR, TEXTURE };

// One named shader input of a material. Only the member of its type is meaningful;
// a texture also carries its offset and scale in uv units.
struct MaterialProperty {
    std::string name;
    MaterialPropertyType type = MaterialPropertyType::FLOAT;
    Color color{};
    Vec4 vector{0};
    float floatValue = 0;
    int intValue = 0;
    std::shared_ptr<Texture> texture;
    Vec2 textureOffset{0};
    Vec2 textureScale{1};
};

}  // namespace engine
