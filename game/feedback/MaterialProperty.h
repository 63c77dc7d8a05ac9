#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace game {

// A shader property of a material and the candidates it may be given at random.
//
//   | record          | T                                 |
//   | MaterialFloat   | float                             |
//   | MaterialInt     | int                               |
//   | MateriaTexture  | std::shared_ptr<engine::Texture>  |
//   | MaterialColor   | engine::Color (adds fullRandom)   |
template <class T>
struct MaterialProperty {
    std::string name;       // the shader property, e.g. "_Color"
    std::vector<T> values;  // the candidates
};

using MaterialFloat = MaterialProperty<float>;
using MaterialInt = MaterialProperty<int>;
// (sic) the name the content knows it by.
using MateriaTexture = MaterialProperty<std::shared_ptr<engine::Texture>>;

}  // namespace game
