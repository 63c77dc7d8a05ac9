#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline drawn as a camera-facing strip. Positions are in world space, or in the
// object's space when useWorldSpace is off.
class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;         // join the last point back to the first
    float startWidth = 0.1f;   // world units
    float endWidth = 0.1f;     // world units
    Color startColor{};
    Color endColor{};

    Kind GetKind() const override { return Kind::LINE; }

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; existing ones keep their place.
    void SetPositionCount(int count);
    // Indices outside 0..PositionCount()-1 are ignored.
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& positions);
    const std::vector<Vec3>& Positions() const { return positions_; }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(const Color& c) { startColor = endColor = c; }

private:
    std::vector<Vec3> positions_;
};

}  // namespace engine
