#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

RectTransform* RectTransform::parentRectTransform() const { return AsRectTransform(parent()); }

bool RectTransform::PartsCurrent() const {
    // No component was added or removed anywhere since the last look.
    const std::uint64_t version = GameObject::hierarchyVersion();
    if (cache_.version == version) return true;
    // Components are only appended or erased (the transform, first, is this one), and no
    // id comes twice, so a list of the same length whose last id is the same is the same.
    const auto& components = gameObject().components();
    const std::vector<int>& ids = cache_.parts.ids;
    if (ids.size() != components.size() || (!ids.empty() && components.back()->GetInstanceID() != ids.back()))
        return false;
    cache_.version = version;
    return true;
}

void RectTransform::FindParts() const {
    LayoutParts& p = cache_.parts;
    p = LayoutParts{};
    for (const auto& owned : gameObject().components()) {
        Component* c = owned.get();
        p.ids.push_back(c->GetInstanceID());
        if (auto* canvas = ComponentCast<Canvas>(c); canvas && !p.canvas) p.canvas = canvas;
        if (auto* scaler = ComponentCast<CanvasScaler>(c); scaler && !p.scaler) p.scaler = scaler;
        if (auto* e = ComponentCast<ILayoutElement>(c)) p.elements.push_back({e, ComponentCast<ILayoutIgnorer>(c), c});
        if (auto* lc = ComponentCast<ILayoutController>(c)) {
            // Zeroed first: the entry's padding would otherwise keep whatever bytes the
            // stack held, which a scan of a copy's memory reads as stale addresses.
            LayoutParts::Controller entry;
            std::memset(static_cast<void*>(&entry), 0, sizeof entry);
            entry.controller = lc;
            entry.component = c;
            entry.sizesItself = ComponentCast<ILayoutSelfController>(c) != nullptr;
            p.controllers.push_back(entry);
        }
        if (auto* i = ComponentCast<ILayoutIgnorer>(c)) p.ignorers.push_back({i, c});
        if (ComponentCast<LayoutGroup>(c)) p.groups.push_back(c);
        if (auto* root = ComponentCast<LayoutController>(c)) p.roots.push_back(root);
    }
    cache_.version = GameObject::hierarchyVersion();
}

const RectTransform::LayoutParts& RectTransform::layoutParts() const {
    if (!PartsCurrent()) FindParts();
    return cache_.parts;
}

Rect RectTransform::parentRect() const {
    RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::sizeDelta() const {
    // A root canvas is as large as the screen in canvas units.
    if (const Canvas* canvas = layoutParts().canvas; canvas && canvas->rendersToScreen()) return canvas->canvasSize();
    return sizeDelta_;
}

namespace {
// Stores `value`, marking the canvas above when it differs.
template <class T>
void StoreIn(RectTransform& rect, T& field, const T& value) {
    const bool changed = field != value;
    field = value;
    if (changed) Canvas::MarkChanged(rect);
}
}  // namespace

void RectTransform::OnMoved() { Canvas::MarkChanged(*this); }

void RectTransform::set_sizeDelta(Vector2 v) { StoreIn(*this, sizeDelta_, v); }

Rect RectTransform::rect() const { return RectIn(parentRect()); }

Rect RectTransform::RectIn(const Rect& outer) const {
    Vector2 sd = sizeDelta();
    float w = outer.width * (anchorMax_.x - anchorMin_.x) + sd.x;
    float h = outer.height * (anchorMax_.y - anchorMin_.y) + sd.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::AnchorReference(const Rect& outer) const {
    const Rect& p = outer;
    return {p.x + p.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
            p.y + p.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

Vector2 RectTransform::Sync() const { return SyncIn(parentRect()); }

Vector2 RectTransform::SyncIn(const Rect& outer) const {
    const Vector2 ref = AnchorReference(outer);
    const Vector3 local = localPosition();
    if (!synced_ || local != lastLocal_) {
        // First seen, or moved through the Transform: the local position decides.
        anchored_ = Vector2{local.x, local.y} - ref;
    } else if (ref != lastRef_ || parent() != lastParent_) {
        // The parent was resized or changed with local values kept: the anchored
        // position decides. Only the cached local position changes, so reading stays const.
        const_cast<RectTransform*>(this)->set_localPosition({ref.x + anchored_.x, ref.y + anchored_.y, local.z});
    }
    lastLocal_ = localPosition();
    lastRef_ = ref;
    lastParent_ = parent();
    synced_ = true;
    return ref;
}

void RectTransform::Place(Vector2 anchored) { PlaceIn(parentRect(), anchored); }

void RectTransform::PlaceIn(const Rect& outer, Vector2 anchored) {
    // Reconciling moves only this rectangle, so its reference point stays.
    const Vector2 ref = SyncIn(outer);
    anchored_ = anchored;
    set_localPosition({ref.x + anchored.x, ref.y + anchored.y, localPosition().z});
    lastLocal_ = localPosition();
    lastRef_ = ref;
}

void RectTransform::ForceUpdateRectTransforms() { SyncBelow(parentRect()); }

void RectTransform::SyncBelow(const Rect& outer) {
    // Each rectangle once, handed its parent's: asking every rectangle for its own would
    // walk up to the canvas from each.
    SyncIn(outer);
    const Rect mine = RectIn(outer);
    for (Transform* child : children())
        if (auto* r = AsRectTransform(child)) r->SyncBelow(mine);
}

void RectTransform::SyncUpwards() const {
    // Top down, each rectangle handed its parent's (a rectangle's size does not depend on
    // its place): each asking for its own would walk up to the canvas from every level.
    // Gives the rectangle of `t` when it is one, as parentRect() reads it for its children.
    auto sync = [](auto& self, const Transform* t) -> std::optional<Rect> {
        const std::optional<Rect> above = t->parent() ? self(self, t->parent()) : std::nullopt;
        const RectTransform* r = AsRectTransform(t);
        if (!r) return std::nullopt;
        const Rect outer = above.value_or(Rect{});
        r->SyncIn(outer);
        return r->RectIn(outer);
    };
    sync(sync, this);
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

Vector2 RectTransform::AnchoredPositionIn(const Rect& parentRect) const {
    SyncIn(parentRect);
    return anchored_;
}

void RectTransform::set_anchoredPosition(Vector2 v) { Place(v); }

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::set_anchoredPosition3D(Vector3 v) {
    Place({v.x, v.y});
    set_localPosition({localPosition().x, localPosition().y, v.z});
    lastLocal_ = localPosition();
}

void RectTransform::set_anchorMin(Vector2 v) {
    Vector2 a = anchoredPosition();
    StoreIn(*this, anchorMin_, v);
    Place(a);
}

void RectTransform::set_anchorMax(Vector2 v) {
    Vector2 a = anchoredPosition();
    StoreIn(*this, anchorMax_, v);
    Place(a);
}

void RectTransform::set_pivot(Vector2 v) {
    Vector2 a = anchoredPosition();
    StoreIn(*this, pivot_, v);
    Place(a);
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition(), sd = sizeDelta();
    return {a.x - sd.x * pivot_.x, a.y - sd.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition(), sd = sizeDelta();
    return {a.x + sd.x * (1 - pivot_.x), a.y + sd.y * (1 - pivot_.y)};
}

void RectTransform::set_offsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    Vector2 sd = sizeDelta_ - offset;
    Vector2 a = anchoredPosition() + Vector2::Scale(offset, Vector2::one() - pivot_);
    StoreIn(*this, sizeDelta_, sd);
    set_anchoredPosition(a);
}

void RectTransform::set_offsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    Vector2 sd = sizeDelta_ + offset;
    Vector2 a = anchoredPosition() + Vector2::Scale(offset, pivot_);
    StoreIn(*this, sizeDelta_, sd);
    set_anchoredPosition(a);
}

void RectTransform::GetLocalCorners(Vector3 c[4]) const {
    Rect r = rect();
    c[0] = {r.x, r.y, 0};
    c[1] = {r.x, r.yMax(), 0};
    c[2] = {r.xMax(), r.yMax(), 0};
    c[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 c[4]) const {
    SyncUpwards();
    GetLocalCorners(c);
    for (int i = 0; i < 4; ++i) c[i] = TransformPoint(c[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect p = parentRect();
    Vector2 sd = sizeDelta_;
    if (axis == Axis::Horizontal)
        sd.x = size - p.width * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - p.height * (anchorMax_.y - anchorMin_.y);
    Vector2 a = anchoredPosition();
    StoreIn(*this, sizeDelta_, sd);
    set_anchoredPosition(a);
}

void RectTransform::SetAnchorsSizeAndPosition(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                                              Vector2 anchoredPosition) {
    SetAnchorsSizeAndPositionIn(parentRect(), anchorMin, anchorMax, sizeDelta, anchoredPosition);
}

void RectTransform::SetAnchorsSizeAndPositionIn(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                                                Vector2 sizeDelta, Vector2 anchoredPosition) {
    // Each setter keeps the anchored position and ends reconciled, so only the last
    // anchors and position decide what is left. None of them changes the parent's
    // rectangle, so it is read once.
    SyncIn(parentRect);
    StoreIn(*this, anchorMin_, anchorMin);
    StoreIn(*this, anchorMax_, anchorMax);
    StoreIn(*this, sizeDelta_, sizeDelta);
    PlaceIn(parentRect, anchoredPosition);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 a = anchoredPosition();
    Vector2 amin = anchorMin_, amax = anchorMax_;
    if (vertical)
        amin.y = amax.y = anchor;
    else
        amin.x = amax.x = anchor;
    StoreIn(*this, anchorMin_, amin);
    StoreIn(*this, anchorMax_, amax);
    Vector2 sd = sizeDelta_;
    if (vertical) {
        sd.y = size;
        a.y = end ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    } else {
        sd.x = size;
        a.x = end ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    }
    StoreIn(*this, sizeDelta_, sd);
    set_anchoredPosition(a);
}

// ---- RectTransformUtility ----

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 sp, const Camera* camera,
                                                              Vector3& world) {
    rect.SyncUpwards();
    Ray ray = camera ? camera->ScreenPointToRay({sp.x, sp.y, 0}) : Ray{{sp.x, sp.y, -1e6f}, Vector3::forward()};
    Vector3 normal = rect.rotation() * Vector3::forward();
    float denom = Vector3::Dot(normal, ray.direction);
    if (std::fabs(denom) < 1e-9f) return false;
    float t = Vector3::Dot(rect.position() - ray.origin, normal) / denom;
    if (t < 0) return false;
    world = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 sp, const Camera* camera,
                                                              Vector2& local) {
    // The world point's search syncs the rectangles above first.
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, sp, camera, world)) return false;
    Vector3 l = rect.InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 sp, const Camera* camera) {
    // Scaled to nothing, a rectangle covers no point: its inverse would take every point
    // of the screen to its pivot, so a popup that opens from scale 0 would catch them all.
    const Vector3 scale = rect.lossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, sp, camera, local)) return false;
    Rect r = rect.rect();
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine::ui
