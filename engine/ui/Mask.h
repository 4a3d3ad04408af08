#pragma once
// Clipping masks. Nothing is clipped when drawing (nothing is drawn); pointers reach
// the graphics below a mask only inside the mask's rectangle.

#include "engine/Component.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Clips to the graphic on its object.
class Mask : public Component, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void set_showMaskGraphic(bool v) { showMaskGraphic_ = v; }
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

private:
    bool showMaskGraphic_ = true;
};

// Clips to its rectangle, less the padding.
class RectMask2D : public Component, public ICanvasRaycastFilter {
public:
    // Left, bottom, right, top, in its own units.
    Vector4 padding() const { return padding_; }
    void set_padding(Vector4 p) { padding_ = p; }
    Vector2 softness() const { return softness_; }
    void set_softness(Vector2 s) { softness_ = s; }
    Rect canvasRect() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

private:
    Vector4 padding_;
    Vector2 softness_;
};

}  // namespace engine::ui
