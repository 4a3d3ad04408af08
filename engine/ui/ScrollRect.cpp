#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasMarks.h"
#include "engine/ui/CanvasWatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float& AxisRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport_.get()) return v;
    return AsRectTransform(&transform());
}

Rect ScrollRect::viewRect() const {
    RectTransform* v = view();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::contentBounds() const {
    RectTransform* c = content_.get();
    RectTransform* v = view();
    if (!c || !v) return {};
    v->SyncUpwards();
    c->SyncUpwards();
    Vector3 corners[4];
    bool below = false;
    for (const Transform* t = c->parent(); t && !below; t = t->parent()) below = t == v;
    if (below) {
        // Through the transforms between the two, not world space: an ancestor of both
        // scaled to nothing (a popup starting its pop-in) must not collapse the bounds.
        c->GetLocalCorners(corners);
        for (Vector3& p : corners)
            for (const Transform* t = c; t != v; t = t->parent())
                p = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p);
    } else {
        c->GetWorldCorners(corners);
        for (Vector3& p : corners) p = v->InverseTransformPoint(p);
    }
    Vector3 lo = corners[0], hi = lo;
    for (int i = 1; i < 4; ++i) {
        lo = {std::min(lo.x, corners[i].x), std::min(lo.y, corners[i].y), 0};
        hi = {std::max(hi.x, corners[i].x), std::max(hi.y, corners[i].y), 0};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ScrollRect::UpdateBounds() const {
    // A read needs only the content's and the view's rectangles up to date, not every
    // canvas and mesh: it runs every frame for a pager that follows its scroll.
    RectTransform* c = content_.get();
    RectTransform* v = view();
    if (c) Canvas::ForceUpdateBounds(*c);
    if (!v) return;
    for (const Transform* t = c; t; t = t->parent())
        if (t == v) return;  // the view is above the content: brought up to date with it
    Canvas::ForceUpdateBounds(*v);
}

float ScrollRect::NormalizedOnAxis(const Rect& c, const Rect& v, int axis) {
    const float cMin = Axis(c.position(), axis), vMin = Axis(v.position(), axis);
    const float cSize = Axis(c.size(), axis), vSize = Axis(v.size(), axis);
    if (cSize <= vSize + 1e-4f) return vMin > cMin + 1e-4f ? 1.0f : 0.0f;
    return (vMin - cMin) / (cSize - vSize);
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    UpdateBounds();
    return NormalizedOnAxis(contentBounds(), viewRect(), axis);
}

Vector2 ScrollRect::normalizedPosition() const {
    UpdateBounds();
    const Rect c = contentBounds(), v = viewRect();
    return {NormalizedOnAxis(c, v, 0), NormalizedOnAxis(c, v, 1)};
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    Canvas::ForceUpdateCanvases();
    const Rect cb = contentBounds(), v = viewRect();
    const float hidden = Axis(cb.size(), axis) - Axis(v.size(), axis);
    const float wantMin = Axis(v.position(), axis) - value * hidden;
    const float offset = wantMin - Axis(cb.position(), axis);
    if (std::fabs(offset) < 1e-5f) return;
    Vector2 p = c->anchoredPosition();
    AxisRef(p, axis) += offset;
    c->set_anchoredPosition(p);
}

void ScrollRect::set_normalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
    // How far the content, moved by `delta`, must come back to cover the view.
    const Rect c = contentBounds(), v = viewRect();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float cMin = Axis(c.position(), axis) + Axis(delta, axis);
        const float cMax = cMin + Axis(c.size(), axis);
        const float vMin = Axis(v.position(), axis), vMax = vMin + Axis(v.size(), axis);
        float o = 0;
        if (Axis(c.size(), axis) <= Axis(v.size(), axis)) {
            // Smaller than the view: it stays where its top (or left) meets the view's.
            o = axis == 0 ? vMin - cMin : vMax - cMax;
        } else if (cMin > vMin) {
            o = vMin - cMin;
        } else if (cMax < vMax) {
            o = vMax - cMax;
        }
        AxisRef(out, axis) = o;
    }
    return out;
}

bool ScrollRect::LocalCursor(const PointerEventData& e, Vector2& local) const {
    RectTransform* v = view();
    if (!v) return false;
    const Canvas* canvas = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) canvas = c;
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position, canvas ? canvas->eventCamera() : nullptr, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    Wake(*this);
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !content_) return;
    Canvas::ForceUpdateCanvases();
    if (!LocalCursor(e, pointerStart_)) return;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != InputButton::Left || !isActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!LocalCursor(e, local)) return;
    Vector2 delta = local - pointerStart_;
    Vector2 position = contentStart_ + delta;
    if (!horizontal_) position.x = content_->anchoredPosition().x;
    if (!vertical_) position.y = content_->anchoredPosition().y;
    if (movementType_ != MovementType::Unrestricted) {
        Vector2 offset = ClampOffset(position - content_->anchoredPosition());
        if (!horizontal_) offset.x = 0;
        if (!vertical_) offset.y = 0;
        position += offset;
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    Wake(*this);
    if (e.button != InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    Vector2 delta = e.delta * scrollSensitivity_;
    Vector2 position = content_->anchoredPosition();
    if (horizontal_) position.x += delta.x;
    if (vertical_) position.y -= delta.y;
    if (movementType_ != MovementType::Unrestricted) position += ClampOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!content_) return;
    if (!horizontal_) position.x = content_->anchoredPosition().x;
    if (!vertical_) position.y = content_->anchoredPosition().y;
    if (position != content_->anchoredPosition()) content_->set_anchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) {
        SleepUntilWoken(*this);  // until given a content
        return;
    }
    // Clamped content comes back inside its bounds by the frame's end, wherever a
    // position set meanwhile put it (a position set while the content was shorter than
    // the view, before its rows grew, would otherwise leave it beyond its top for good).
    if (movementType_ == MovementType::Clamped && !dragging_) {
        UpdateBounds();
        Vector2 offset = ClampOffset({});
        if (!horizontal_) offset.x = 0;
        if (!vertical_) offset.y = 0;
        if (offset != Vector2{}) SetContentAnchoredPosition(c->anchoredPosition() + offset);
    }
    const Vector2 now{c->localPosition().x, c->localPosition().y};
    const bool moved = !hasLast_ || now != lastPosition_;
    if (hasLast_ && moved) onValueChanged_.Invoke(normalizedPosition());
    lastPosition_ = now;
    hasLast_ = true;
    if (moved) UpdateScrollbars();
    // What moves the content or changes its bounds marks the canvas above (a rectangle
    // set, a layout, the scene's shape, a screen the canvas passes for); a drag and the
    // setters below wake it too.
    if (!dragging_) SleepUntilCanvasesChange(*this);
}

void ScrollRect::UpdateScrollbars() {
    if (!hBar_ && !vBar_) return;
    updatingBars_ = true;
    const Rect cb = contentBounds(), v = viewRect();
    if (Scrollbar* h = hBar_.get()) {
        h->set_size(cb.width > 0 ? std::min(1.0f, v.width / cb.width) : 1.0f);
        h->set_value(horizontalNormalizedPosition());
    }
    if (Scrollbar* b = vBar_.get()) {
        b->set_size(cb.height > 0 ? std::min(1.0f, v.height / cb.height) : 1.0f);
        b->set_value(verticalNormalizedPosition());
    }
    updatingBars_ = false;
}

void ScrollRect::SetScrollbar(Ref<Scrollbar>& slot, Scrollbar* bar, int axis) {
    Wake(*this);
    using Listener = UIEvent<float>::Listener;
    const Listener follow = axis == 0 ? Listener(this, &ScrollRect::OnHorizontalBar) : Listener(this, &ScrollRect::OnVerticalBar);
    if (Scrollbar* old = slot.get()) old->onValueChanged().RemoveListener(follow);
    slot = bar;
    if (bar) bar->onValueChanged().AddListener(follow);
    hasLast_ = false;  // the new bar takes the position at the frame's end
}

void ScrollRect::OnHorizontalBar(float value) {
    if (!updatingBars_) SetNormalizedPosition(value, 0);
}

void ScrollRect::OnVerticalBar(float value) {
    if (!updatingBars_) SetNormalizedPosition(value, 1);
}

void ScrollRect::OnDestroy() {
    set_horizontalScrollbar(nullptr);
    set_verticalScrollbar(nullptr);
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    content_ = map.Map(content_.get());
    viewport_ = map.Map(viewport_.get());
    // A copy listens to its own bars; the original's listeners stay with the original.
    Scrollbar* h = map.Map(hBar_.get());
    Scrollbar* v = map.Map(vBar_.get());
    hBar_ = nullptr;
    vBar_ = nullptr;
    set_horizontalScrollbar(h);
    set_verticalScrollbar(v);
}

}  // namespace engine::ui
