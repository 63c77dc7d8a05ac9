#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A light source. A directional light shines along its object's forward axis.
class Light : public Component {
public:
    enum class Type { DIRECTIONAL, POINT, SPOT };

    Type type = Type::DIRECTIONAL;
    Color color{};
    float intensity = 1;    // multiplier of colour
    float range = 10;       // world units, point and spot lights
    float spotAngle = 30;   // degrees, full cone of a spot light
    bool castShadows = true;

    Vec3 Direction() const;  // world space, unit length

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
