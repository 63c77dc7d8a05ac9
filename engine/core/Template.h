#pragma once
#include <functional>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// A scene object stored as content: instantiating it makes a new object named after the
// template, placed as the template's root is, and runs the recipe that adds its components
// and children. Lifecycle calls wait until the whole copy is built, as for a loaded object.
class Template : public Asset {
public:
    using Recipe = std::function<void(SceneObject& root)>;
    using Asset::Asset;

    Recipe recipe;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;  // a template saved inactive makes inactive copies
};

}  // namespace engine
