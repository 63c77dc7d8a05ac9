/*
 * Keeps a polyline's points behind bounds-checked access: a write with a bad index is dropped, and
 * a read with one gives the zero vector.
 */
#include "engine/render/LineRenderer.h"

namespace engine {

// A negative count empties the line; shrinking drops points from the end.
void LineRenderer::SetPositionCount(int count) { positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0, Vec3(0)); }

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0 || index >= PositionCount()) return;
    positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return Vec3(0);
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vec3>& positions) { positions_.assign(positions.begin(), positions.end()); }

}  // namespace engine
