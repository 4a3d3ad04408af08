#pragma once
// A scrollbar: a value from 0 to 1 with the visible share as its size, and the event
// its scroll view and other listeners hear when the value changes. A scroll view that
// names it as one of its scrollbars sets the value whenever its content moves, and
// follows the value when someone else sets it.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value() const { return value_; }
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The share of the content the view shows, 0 to 1.
    float size() const { return size_; }
    void set_size(float v);
    // 0: continuous; otherwise the value snaps to this many steps.
    int numberOfSteps() const { return steps_; }
    void set_numberOfSteps(int n);
    Direction direction() const { return direction_; }
    void set_direction(Direction d) { direction_ = d; }
    UIEvent<float>& onValueChanged() { return onValueChanged_; }

private:
    void Set(float v, bool notify);
    float value_ = 0, size_ = 0.2f;
    int steps_ = 0;
    Direction direction_ = Direction::LeftToRight;
    UIEvent<float> onValueChanged_;
};

}  // namespace engine::ui
