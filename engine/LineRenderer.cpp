/*
 * Keeps a line's points in a vector that only set_positionCount and SetPositions resize;
 * SetPosition fills existing slots.
 */
#include "engine/LineRenderer.h"

#include <algorithm>

namespace engine {

// A negative count becomes 0; cast directly to size_t, -1 would ask for an enormous vector.
void LineRenderer::set_positionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(0, count))); }

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<std::size_t>(index)] = position;
}

}  // namespace engine
