/*
 * Builds the quad meshes of UI elements, keeps them, and decides when a kept mesh is stale. The
 * setters store a value and mark the graphic dirty; the rebuild comes later, for one graphic when
 * mesh() is read or for a whole subtree in RebuildChanged. Both apply the same test: the dirty
 * flag, the rectangle's size and the canvas scale against those of the last build. Rebuild empties
 * the vertex buffer, lets the virtual OnPopulateMesh fill it, runs the enabled mesh modifiers over
 * it and records that size and scale. Image and RawImage supply their own quads through
 * OnPopulateMesh.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasMarks.h"
#include "engine/ui/ComponentScan.h"
#include "engine/ui/GraphicSetters.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Color32 ToColor32(Color c) {
    // Clamped before the cast, since a value past 255 would wrap in eight bits: 1.5 gives 255, and
    // 0.5 gives 127.5, rounded to 128.
    auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Converting the result back with ToColor32 returns the same bytes, because that one rounds
// instead of truncating.
Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// ---- VertexHelper ----

void VertexHelper::Clear() {
    verts_.clear();
    indices_.clear();
}

// The second UV, the normal and the tangent keep the defaults of UIVertex.
void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    verts_.push_back(v);
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
    // Read before the vertices go in, so the triangles name the new ones: with 8 vertices present
    // they are (8, 9, 10) and (10, 11, 8).
    int start = currentVertCount();
    for (int i = 0; i < 4; ++i) verts_.push_back(quad[i]);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& out) const {
    out.clear();
    // Shared corners are written out again for each triangle, so a quad's four vertices become
    // six. The bounds test is needed because AddTriangle takes any numbers.
    for (int i : indices_)
        if (i >= 0 && static_cast<std::size_t>(i) < verts_.size()) out.push_back(verts_[static_cast<std::size_t>(i)]);
}

void VertexHelper::AddQuad(Vector2 min, Vector2 max, Color32 color, Vector2 uvMin, Vector2 uvMax) {
    const int start = currentVertCount();
    AddVert({min.x, min.y, 0}, color, {uvMin.x, uvMin.y});
    AddVert({min.x, max.y, 0}, color, {uvMin.x, uvMax.y});
    AddVert({max.x, max.y, 0}, color, {uvMax.x, uvMax.y});
    AddVert({max.x, min.y, 0}, color, {uvMax.x, uvMin.y});
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

// ---- Graphic ----

Graphic::Graphic(const Graphic& o)
    : Component(o), color_(o.color_), raycastTarget_(o.raycastTarget_), material_(o.material_) {}

void Graphic::MarkDirty() {
    dirty_ = true;
    // Hidden, disabled or not yet attached, it is counted when it comes back (as any
    // activity or enabling is), and the pass then rebuilds it.
    if (isActiveAndEnabled()) MarkGraphicChanged(*this);
}

void Graphic::set_color(Color c) {
    // Setting the same colour again, as an animation at rest may do each frame, costs no rebuild.
    if (c == color_) return;
    SetDrawnProperty(*this, color_, c);
}

void Graphic::set_material(std::shared_ptr<assets::Material> m) { SetDrawnProperty(*this, material_, std::move(m)); }

RectTransform* Graphic::rectTransform() const { return AsRectTransform(&transform()); }

// Climbs from this object to the root and passes over disabled canvases, so a graphic under a
// disabled nested canvas gets the enabled one further up, or null when there is none.
Canvas* Graphic::canvas() const {
    // Asked for every graphic at each canvas update: most objects above hold no canvas,
    // and their rectangles know it without a type test.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (!MayHoldCanvas(*t)) continue;
        // Without a list for the usual object of one canvas, enabled.
        Canvas* first = t->gameObject().GetComponent<Canvas>();
        if (!first) continue;
        if (first->enabled()) return first;
        // The first canvas is disabled, but another on the same object may be enabled, so here the
        // full list is needed.
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->enabled()) return c;
    }
    return nullptr;
}

// A colour alpha of 0.5 under groups that come to 0.5 gives 0.25. The base quad carries only the
// colour's own alpha, so a group's fade is not part of the staleness test.
float Graphic::effectiveAlpha() const { return color_.a * CanvasGroup::EffectiveAlpha(gameObject()); }

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    vh.AddQuad({r.x, r.y}, {r.xMax(), r.yMax()}, ToColor32(color_), {0, 0}, {1, 1});
}

void Graphic::Rebuild() {
    // OnPopulateMesh appends, so without this the previous build's quads would stay in the mesh.
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    // The list is fetched and measured again at each step, so a modifier that adds a component
    // leaves no dangling iterator here. Modifiers run in component order, each working on the
    // result of the one before.
    for (std::size_t i = 0; i < gameObject().components().size(); ++i) {
        Component* c = gameObject().components()[i].get();
        if (auto* m = ComponentCast<IMeshModifier>(c); m && c->enabled()) m->ModifyMesh(mesh_);
    }
    // Cleared only after the modifiers have run, so a property set on this graphic during its own
    // build does not make it stale again.
    dirty_ = false;
    RectTransform* rt = rectTransform();
    builtSize_ = rt ? rt->rect().size() : Vector2{};
    Canvas* c = canvas();
    // Without a canvas the scale counts as 1. mesh() and RebuildChanged must use the same
    // fallback, or such a graphic would look stale at every check.
    builtScale_ = c ? c->scaleFactor() : 1;
    ++builds_;
}

// The reference is to the graphic's own buffer, which the next rebuild overwrites in place. Going
// from scale factor 1 to 2 rebuilds the mesh even when the rectangle keeps its size.
const VertexHelper& Graphic::mesh() {
    RectTransform* rt = rectTransform();
    Canvas* c = canvas();
    if (dirty_ || (rt && rt->rect().size() != builtSize_) || (c ? c->scaleFactor() : 1) != builtScale_) Rebuild();
    return mesh_;
}

// The rectangle test comes first and spares most misses the climb through the parents.
// raycastTarget_ is not looked at here.
bool Graphic::Raycast(Vector2 sp, const Camera* cam) const {
    RectTransform* rt = rectTransform();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, sp, cam)) return false;
    if (!CanvasGroup::AllowsRaycasts(gameObject())) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            // Stricter than canvas(): one disabled canvas on this object or above it blocks the
            // hit, even when an enabled one stands higher up.
            if (auto* canvas = ComponentCast<Canvas>(c.get()); canvas && !canvas->enabled()) return false;
            // A filter counts only while its component is enabled, and those on the graphic's own
            // object are asked too.
            if (auto* f = ComponentCast<ICanvasRaycastFilter>(c.get()); f && c->enabled() && !f->IsRaycastLocationValid(sp, cam))
                return false;
        }
    }
    return true;
}

namespace {
// A graphic under the canvas update's root, with what mesh() would look up for it.
struct Stale {
    // A plain pointer, as the list lives only for the length of one RebuildChanged call.
    Graphic* graphic;
    std::optional<Vector2> size;  // its rectangle's, when it has one
    // Null when no enabled canvas is on the object or above it; the scale is then taken as 1.
    Canvas* canvas;
};

// The enabled canvas nearest to `t`, on it or above, as Graphic::canvas() finds it.
Canvas* EnabledCanvasOn(const Transform& t) {
    // Looks at this one object and no further. CollectStale carries the nearest canvas down from
    // parent to child, and RebuildChanged does the climbing above its root.
    if (!MayHoldCanvas(t)) return nullptr;
    for (Canvas* c : t.gameObject().GetComponents<Canvas>())
        if (c->enabled()) return c;
    return nullptr;
}

// What AppendComponentsInChildren(go, ...) lists, in its order, each graphic with its
// rectangle's size and canvas worked out top down: a graphic asking for its own would walk
// up to the canvas three times (its rectangle, its canvas, the canvas's scale), and the
// rectangle's walk asks each rectangle above for its parent's again. `outer` is the
// parent's rectangle when the parent is one.
void CollectStale(GameObject& go, const std::optional<Rect>& outer, Canvas* canvas, std::vector<Stale>& out) {
    // An inactive object in a scene is left out with everything below it. A tree outside any scene
    // is walked whether active or not.
    if (!go.activeInHierarchy() && go.inScene()) return;
    Transform& t = go.transform();
    // Stays empty when this object has no rectangle. Its children then get an empty `outer`, not
    // the rectangle of some object higher up.
    std::optional<Rect> mine;
    // A rectangle's size does not depend on its place, so the parent's serves unsynced.
    if (const RectTransform* rt = AsRectTransform(&t)) mine = rt->RectIn(outer.value_or(Rect{}));
    // Settled before the graphics are listed, so those on the canvas's own object already belong
    // to it.
    if (Canvas* own = EnabledCanvasOn(t)) canvas = own;
    for (const auto& c : go.components())
        if (IsComponentOf<Graphic>(*c)) {
            for (Graphic* g : go.GetComponents<Graphic>())
                out.push_back({g, mine ? std::optional<Vector2>(mine->size()) : std::nullopt, canvas});
            // GetComponents has listed the object's graphics in one go; carrying on would list
            // them again for the next graphic found.
            break;
        }
    for (Transform* child : t.children()) CollectStale(child->gameObject(), mine, canvas, out);
}
}  // namespace

void Graphic::RebuildChanged(GameObject& root) {
    // The same test as mesh()'s, on what the walk found: the meshes are rebuilt after it,
    // and a mesh's build moves no rectangle.
    Transform& top = root.transform();
    const RectTransform* topRect = AsRectTransform(&top);
    std::optional<Rect> outer;
    // The root may itself sit inside other rectangles, and its size can depend on its parent's, so
    // the walk starts from that one.
    if (topRect && topRect->parentRectTransform()) outer = topRect->parentRect();
    Canvas* above = nullptr;
    // Holds for the graphics below until an enabled canvas on the root or under it takes its
    // place.
    for (const Transform* t = top.parent(); t && !above; t = t->parent()) above = EnabledCanvasOn(*t);
    std::vector<Stale> graphics;
    CollectStale(root, outer, above, graphics);
    // Most graphics share one canvas, whose scale is read once.
    const Canvas* scaled = nullptr;
    // Matches the null `scaled` above, so graphics without a canvas at the head of the list
    // already have their scale.
    float scale = 1;
    for (const Stale& s : graphics) {
        Graphic* g = s.graphic;
        // A disabled graphic keeps its dirty flag and its old mesh; a read of mesh() would still
        // rebuild it.
        if (!g->enabled()) continue;
        // The scale is read when the canvas differs from the previous graphic's: canvases A, A, B,
        // A cost three reads.
        if (s.canvas != scaled) {
            scaled = s.canvas;
            scale = scaled ? scaled->scaleFactor() : 1;
        }
        if (g->dirty_ || (s.size && *s.size != g->builtSize_) || scale != g->builtScale_) g->Rebuild();
    }
}

// ---- Image ----

void Image::set_sprite(std::shared_ptr<assets::Sprite> s) {
    if (s == sprite_) return;
    SetDrawnProperty(*this, sprite_, std::move(s));
}
// Null takes the override away, and overrideSprite() then falls back on sprite_.
void Image::set_overrideSprite(std::shared_ptr<assets::Sprite> s) { SetDrawnProperty(*this, override_, std::move(s)); }
void Image::set_type(Type t) { SetDrawnProperty(*this, type_, t); }
void Image::set_fillMethod(FillMethod m) { SetDrawnProperty(*this, fillMethod_, m); }
void Image::set_fillAmount(float v) {
    // Clamped before the comparison, so asking for 1.2 on a full image changes nothing and
    // rebuilds nothing.
    v = Mathf::Clamp01(v);
    if (v == fillAmount_) return;
    SetVertexProperty(*this, fillAmount_, v);
}
void Image::set_fillOrigin(int o) { SetVertexProperty(*this, fillOrigin_, o); }
void Image::set_fillCenter(bool v) { SetVertexProperty(*this, fillCenter_, v); }
// The floor keeps the multiplier above zero, since Sliced divides the borders by it.
void Image::set_pixelsPerUnitMultiplier(float v) { SetVertexProperty(*this, ppuMultiplier_, std::max(0.01f, v)); }

bool Image::hasBorder() const {
    const auto& s = overrideSprite();
    if (!s) return false;
    Vector4 b = s->border();
    return b.x + b.y + b.z + b.w > 0;
}

// A sprite of 200 pixels per unit on a canvas with a reference of 100 gives 2, so 64 of its pixels
// cover 32 canvas units. A reference of zero or less gives 1 and avoids the division.
float Image::pixelsPerUnit() const {
    const auto& s = overrideSprite();
    float spritePpu = s ? s->pixelsPerUnit() : 100;
    Canvas* c = canvas();
    float ref = c ? c->referencePixelsPerUnit() : 100;
    return ref > 0 ? spritePpu / ref : 1;
}

void Image::SetNativeSize() {
    const auto& s = overrideSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    float ppu = pixelsPerUnit();
    // The anchors are brought together first, so that the size delta is the whole size and not an
    // addition to the parent's span. A 128 by 64 sprite at 2 pixels per unit becomes 64 by 32.
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta({s->rect().width / ppu, s->rect().height / ppu});
    SetAllDirty();
}

float Image::preferredWidth() const {
    const auto& s = overrideSprite();
    if (!s) return 0;
    // The middle of a sliced image can shrink to nothing, so it asks only for its two side
    // borders: 10 and 10 at one pixel per unit make 20.
    if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border().x + s->border().z) / pixelsPerUnit();
    return s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const auto& s = overrideSprite();
    if (!s) return 0;
    if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border().y + s->border().w) / pixelsPerUnit();
    return s->rect().height / pixelsPerUnit();
}

void Image::Simple(VertexHelper& vh, Rect r, Vector4 uv) const {
    const auto& s = overrideSprite();
    // The height tests guard the two divisions below.
    if (preserveAspect_ && s && s->rect().height > 0 && r.height > 0) {
        float spriteRatio = s->rect().width / s->rect().height, rectRatio = r.width / r.height;
        RectTransform* rt = rectTransform();
        Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
        // The sprite is wider than the rectangle, so the width stays and the height shrinks. A 200
        // by 100 sprite in a 100 by 100 rectangle gets height 50, and a pivot of 0.5 moves it up
        // by 25.
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            // The other way round: a 50 by 100 sprite in that rectangle gets width 50, and the
            // pivot's x shares out the spare 50 between the sides.
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    vh.AddQuad({r.x, r.y}, {r.xMax(), r.yMax()}, ToColor32(color()), {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::Sliced(VertexHelper& vh, Rect r) const {
    const auto& s = overrideSprite();
    // Needs a sprite: without one hasBorder() is false too, and the next line would read through
    // null. OnPopulateMesh sees to that.
    if (!hasBorder()) {
        Simple(vh, r, s->outerUV());
        return;
    }
    // A larger multiplier makes thinner borders: 20 pixels at one pixel per unit and a multiplier
    // of 2 come to 10 units.
    const float ppu = pixelsPerUnit() * ppuMultiplier_;
    Vector4 outer = s->outerUV(), inner = s->innerUV(), padding = s->padding();
    Vector4 border{s->border().x / ppu, s->border().y / ppu, s->border().z / ppu, s->border().w / ppu};
    padding = {padding.x / ppu, padding.y / ppu, padding.z / ppu, padding.w / ppu};
    // Borders larger than the rectangle shrink in proportion.
    for (int axis = 0; axis < 2; ++axis) {
        float size = axis == 0 ? r.width : r.height;
        // References, so the scaling below writes back into `border`.
        float& a = axis == 0 ? border.x : border.y;
        float& b = axis == 0 ? border.z : border.w;
        float sum = a + b;
        if (size < sum && sum != 0) {
            // Borders of 30 and 10 on a width of 20 give 0.5, so they become 15 and 5 and the
            // middle column has no width.
            float k = size / sum;
            a *= k;
            b *= k;
        }
    }
    // Entries i and i + 1 bound column i and row i, in positions and in UVs alike. The padding
    // pulls the outer edges inwards.
    const Vector2 vert[4] = {{padding.x, padding.y}, {border.x, border.y}, {r.width - border.z, r.height - border.w},
                             {r.width - padding.z, r.height - padding.w}};
    const Vector2 uv[4] = {{outer.x, outer.y}, {inner.x, inner.y}, {inner.z, inner.w}, {outer.z, outer.w}};
    const Color32 c = ToColor32(color());
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            // Without the centre eight quads remain, 32 vertices instead of 36. Cells of no width
            // or height are still emitted.
            if (!fillCenter_ && x == 1 && y == 1) continue;
            vh.AddQuad({vert[x].x + r.x, vert[y].y + r.y}, {vert[x + 1].x + r.x, vert[y + 1].y + r.y}, c, {uv[x].x, uv[y].y},
                    {uv[x + 1].x, uv[y + 1].y});
        }
}

void Image::Filled(VertexHelper& vh, Rect r, Vector4 uv) const {
    // Almost nothing to show: the mesh stays empty instead of holding a sliver.
    if (fillAmount_ < 0.001f) return;
    Vector2 min{r.x, r.y}, max{r.xMax(), r.yMax()};
    Vector2 uvMin{uv.x, uv.y}, uvMax{uv.z, uv.w};
    if (fillMethod_ == FillMethod::Horizontal) {
        // Position and UV are cut by the same share, so the sprite is uncovered and not squeezed.
        // At 0.25 of a width of 200 from the right, the quad covers the last 50 units and the last
        // quarter of the UVs.
        float w = r.width * fillAmount_, uw = (uvMax.x - uvMin.x) * fillAmount_;
        if (fillOrigin_ == Right)
            min.x = max.x - w, uvMin.x = uvMax.x - uw;
        else
            max.x = min.x + w, uvMax.x = uvMin.x + uw;
    } else if (fillMethod_ == FillMethod::Vertical) {
        float h = r.height * fillAmount_, uh = (uvMax.y - uvMin.y) * fillAmount_;
        if (fillOrigin_ == Top)
            min.y = max.y - h, uvMin.y = uvMax.y - uh;
        else
            max.y = min.y + h, uvMax.y = uvMin.y + uh;
    }
    // Radial fills keep the whole quad: nothing is drawn, and the amount stays readable.
    vh.AddQuad(min, max, ToColor32(color()), uvMin, uvMax);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    const auto& s = overrideSprite();
    // Without a sprite the type and the fill amount play no part: the image is one plain coloured
    // quad.
    if (!s) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    switch (type_) {
        case Type::Simple: Simple(vh, r, s->outerUV()); break;
        case Type::Sliced:
        case Type::Tiled: Sliced(vh, r); break;
        case Type::Filled: Filled(vh, r, s->outerUV()); break;
    }
}

// ---- RawImage ----

void RawImage::set_texture(std::shared_ptr<assets::Texture2D> t) { SetDrawnProperty(*this, texture_, std::move(t)); }

void RawImage::set_uvRect(Rect r) { SetVertexProperty(*this, uvRect_, r); }

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture_ || !rt) return;
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta({texture_->width() * uvRect_.width, texture_->height() * uvRect_.height});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // The UV rectangle is used unclamped, so a width of 2 runs across two texture widths.
    vh.AddQuad({r.x, r.y}, {r.xMax(), r.yMax()}, ToColor32(color()), {uvRect_.x, uvRect_.y}, {uvRect_.xMax(), uvRect_.yMax()});
}

}  // namespace engine::ui
