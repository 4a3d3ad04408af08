#pragma once
// The text-bend component of the interface framework as the skin-text helper below it
// reaches it: found on the label's object, given the skin's arc and switched on or off.

namespace game {

class ITextBend {
public:
    virtual ~ITextBend() = default;
    virtual void set_isLowerArc(bool value) = 0;
    // Clamped by the caller.
    virtual void set_bend(float value) = 0;
    // The component's own switch: off, the text stays straight.
    virtual void SetBendEnabled(bool enabled) = 0;
};

}  // namespace game
