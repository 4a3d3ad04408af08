#pragma once
// A scroll view: a content rectangle moved inside a viewport by drags or by setting
// its normalised position (0 is the left or bottom end, 1 the right or top end).
// Headless choices: drags move the content by the pointer's movement in the viewport
// and, unless Unrestricted, are held inside the content's range (Elastic behaves as
// Clamped); there is no inertia. `onValueChanged` fires in LateUpdate of a frame in
// which the content moved. The drag handlers are virtual, so a scroll view inside
// another can hand drags to its parents. Its scrollbars take the normalised position
// at the same time (their value event follows), and setting a scrollbar's value moves
// the content.

#include "engine/Object.h"
#include "engine/Sleep.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.get(); }
    void set_content(RectTransform* r) {
        content_ = r;
        Wake(*this);
    }
    // Null: the scroll view's own rectangle.
    RectTransform* viewport() const { return viewport_.get(); }
    void set_viewport(RectTransform* r) { viewport_ = r; }
    bool horizontal() const { return horizontal_; }
    void set_horizontal(bool v) {
        horizontal_ = v;
        Wake(*this);
    }
    bool vertical() const { return vertical_; }
    void set_vertical(bool v) {
        vertical_ = v;
        Wake(*this);
    }
    MovementType movementType() const { return movementType_; }
    void set_movementType(MovementType m) {
        movementType_ = m;
        Wake(*this);
    }
    bool inertia() const { return inertia_; }
    void set_inertia(bool v) { inertia_ = v; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void set_scrollSensitivity(float v) { scrollSensitivity_ = v; }
    Vector2 velocity() const { return {}; }
    void StopMovement() {}
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void set_normalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    UIEvent<Vector2>& onValueChanged() { return onValueChanged_; }
    Scrollbar* horizontalScrollbar() const { return hBar_.get(); }
    void set_horizontalScrollbar(Scrollbar* bar) { SetScrollbar(hBar_, bar, 0); }
    Scrollbar* verticalScrollbar() const { return vBar_.get(); }
    void set_verticalScrollbar(Scrollbar* bar) { SetScrollbar(vBar_, bar, 1); }

    // The viewport's rectangle and the content's bounds in the viewport's space.
    Rect viewRect() const;
    Rect contentBounds() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void LateUpdate() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

protected:
    virtual void SetContentAnchoredPosition(Vector2 position);

private:
    // Reads bring only the content's and the view's rectangles up to date; writes and
    // drags update every canvas.
    void UpdateBounds() const;
    float NormalizedOnAxis(int axis) const;
    static float NormalizedOnAxis(const Rect& content, const Rect& view, int axis);
    void SetNormalizedPosition(float value, int axis);
    Vector2 ClampOffset(Vector2 delta) const;
    bool LocalCursor(const PointerEventData& e, Vector2& local) const;
    RectTransform* view() const;
    void SetScrollbar(Ref<Scrollbar>& slot, Scrollbar* bar, int axis);
    void OnHorizontalBar(float value);
    void OnVerticalBar(float value);
    void UpdateScrollbars();

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = true, vertical_ = true, inertia_ = true, dragging_ = false;
    MovementType movementType_ = MovementType::Elastic;
    float scrollSensitivity_ = 1;
    Vector2 pointerStart_, contentStart_, lastPosition_;
    bool hasLast_ = false;
    UIEvent<Vector2> onValueChanged_;
    Ref<Scrollbar> hBar_, vBar_;
    bool updatingBars_ = false;
};

}  // namespace engine::ui
