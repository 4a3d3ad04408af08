/*
 * Holds the value and size in 0 to 1, snapping the value to the steps and notifying listeners only
 * when it really changes.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Scrollbar::set_size(float v) { size_ = std::clamp(v, 0.0f, 1.0f); }

void Scrollbar::set_numberOfSteps(int n) {
    steps_ = std::max(0, n);
    Set(value_, true);
}

void Scrollbar::Set(float v, bool notify) {
    float next = std::clamp(v, 0.0f, 1.0f);
    // With 5 steps, 0.3 becomes round(1.2) / 4 = 0.25.
    if (steps_ > 1) next = std::round(next * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    if (next == value_) return;
    value_ = next;
    if (notify) onValueChanged_.Invoke(value_);
}

}  // namespace engine::ui
