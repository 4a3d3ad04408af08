#pragma once
// A line through stored points. Nothing is drawn; the points, the width and the colour
// are kept for whoever inspects the line.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class LineRenderer : public Component {
public:
    // Growing adds points at the origin; shrinking drops the last ones.
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void set_positionCount(int count);
    // Out-of-range indices are ignored on writes and read as the origin.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    // Replaces every point; the count becomes the list's length.
    void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
    const std::vector<Vector3>& positions() const { return positions_; }

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1, endWidth = 1;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
