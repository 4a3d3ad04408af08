/*
 * Supplies the fixed colours of the text styles and rewrites a graphic's mesh to show a shadow, an
 * outline or a vertical gradient. Shadow and outline flatten the mesh into a triangle list, append
 * recoloured copies, rotate these to the front and rebuild the mesh from the list. The gradient
 * keeps the geometry and recolours each vertex in place. Setters store their value first and then
 * mark the graphic's vertices dirty.
 */
#include "core/TextEffect.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace game {

namespace {

using engine::Color;
using engine::ui::UIVertex;
using engine::ui::VertexHelper;

Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return engine::ui::ToColor({r, g, b, 255}); }

// Shadow and outline presets share their table except PaleBrown.
Color DarkPreset(int type, bool outline) {
    // The case numbers are the values of both style enums, which the two callers cast to int, so
    // renumbering either enum would silently change its colours.
    switch (type) {
        case 1: return Rgb(88, 43, 17);
        case 2: return outline ? Rgb(125, 58, 6) : Rgb(103, 75, 56);
        case 3: return Rgb(62, 84, 12);
        case 4: return Rgb(124, 20, 38);
        case 5: return Rgb(30, 61, 97);
        default: return Color::white();
    }
}

std::uint8_t Channel(float value) {
    // Clamping comes first because converting an out-of-range float to a byte is undefined. Adding
    // 0.5 rounds to nearest: 0.5 becomes 127.5, then 128, while 1.0 becomes 255.5 and truncates to
    // 255.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The mesh as a list of triangles' vertices, and back.
std::vector<UIVertex> Stream(const VertexHelper& vh) {
    std::vector<UIVertex> verts;
    vh.GetUIVertexStream(verts);
    return verts;
}
void Refill(VertexHelper& vh, const std::vector<UIVertex>& verts) {
    // Every three consecutive entries become one triangle, so vertices are no longer shared
    // between triangles. The list's order is therefore the drawing order.
    vh.Clear();
    for (const UIVertex& v : verts) vh.AddVert(v);
    for (std::size_t i = 0; i + 2 < verts.size(); i += 3)
        vh.AddTriangle(static_cast<int>(i), static_cast<int>(i + 1), static_cast<int>(i + 2));
}

void DirtyGraphicOf(engine::Component& effect) {
    // An effect on an object without a Graphic has nothing to mark, and the call does nothing.
    if (auto* graphic = effect.gameObject().GetComponent<engine::ui::Graphic>()) graphic->SetVerticesDirty();
}

}  // namespace

Color TextEffect::GetShadowEffectColor(ShadowEffectType type) { return DarkPreset(static_cast<int>(type), false); }

Color TextEffect::GetOutlineEffectColor(OutlineEffectType type) { return DarkPreset(static_cast<int>(type), true); }

TextEffect::GradientEffectColor TextEffect::GetGradientEffectColor(GradientEffectType type) {
    switch (type) {
        case GradientEffectType::Yellow: return {Rgb(253, 243, 203), Rgb(249, 219, 115)};
        case GradientEffectType::Orange: return {Rgb(254, 253, 250), Rgb(250, 240, 197)};
        case GradientEffectType::Green: return {Rgb(253, 254, 250), Rgb(243, 250, 197)};
        case GradientEffectType::Red: return {Rgb(254, 251, 250), Rgb(250, 215, 195)};
        case GradientEffectType::Blue: return {Rgb(251, 254, 254), Rgb(195, 250, 244)};
        case GradientEffectType::PinkBrown: return {Rgb(209, 155, 165), Rgb(177, 123, 123)};
        default: return {Color::white(), Color::white()};
    }
}

// ---- UIShadow, UIOutline ----

void UIShadow::set_effectColor(Color color) {
    effectColor_ = color;
    Dirty();
}
void UIShadow::set_effectDistance(engine::Vector2 distance) {
    effectDistance_ = distance;
    Dirty();
}
void UIShadow::set_useGraphicAlpha(bool value) {
    useGraphicAlpha_ = value;
    Dirty();
}

void UIShadow::Dirty() { DirtyGraphicOf(*this); }

void UIShadow::AppendCopy(std::vector<UIVertex>& verts, std::size_t count, float x, float y) const {
    for (std::size_t i = 0; i < count; ++i) {
        // The vertex is copied out before the push, which may reallocate the vector. `count` stays
        // at the original size, so repeated calls copy the glyphs and not earlier copies.
        UIVertex v = verts[i];
        v.position.x += x;
        v.position.y += y;
        const float alpha = useGraphicAlpha_ ? effectColor_.a * (v.color.a / 255.0f) : effectColor_.a;
        // The effect's colour replaces the vertex's own; only alpha can combine. An effect alpha
        // of 0.5 on a vertex alpha of 128 gives 64.
        v.color = {Channel(effectColor_.r), Channel(effectColor_.g), Channel(effectColor_.b), Channel(alpha)};
        verts.push_back(v);
    }
}

void UIShadow::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    std::vector<UIVertex> verts = Stream(vh);
    const std::size_t count = verts.size();
    AppendCopy(verts, count, effectDistance_.x, effectDistance_.y);
    // The copy goes below the glyphs: first in drawing order.
    std::rotate(verts.begin(), verts.begin() + static_cast<std::ptrdiff_t>(count), verts.end());
    Refill(vh, verts);
}

void UIOutline::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    std::vector<UIVertex> verts = Stream(vh);
    const std::size_t count = verts.size();
    const engine::Vector2 d = effectDistance();
    AppendCopy(verts, count, d.x, d.y);
    AppendCopy(verts, count, d.x, -d.y);
    AppendCopy(verts, count, -d.x, d.y);
    AppendCopy(verts, count, -d.x, -d.y);
    // All four copies move below the glyphs: with 6 glyph vertices the list holds 30, and the 24
    // copied ones come first.
    std::rotate(verts.begin(), verts.begin() + static_cast<std::ptrdiff_t>(count), verts.end());
    Refill(vh, verts);
}

// ---- UIGradient ----

void UIGradient::set_color0(Color color) {
    color0_ = color;
    Dirty();
}
void UIGradient::set_color1(Color color) {
    color1_ = color;
    Dirty();
}
void UIGradient::Dirty() { DirtyGraphicOf(*this); }

void UIGradient::ModifyMesh(VertexHelper& vh) {
    // The empty check must precede front(), which is undefined on an empty mesh.
    if (!isActiveAndEnabled() || vh.currentVertCount() == 0) return;
    float bottom = vh.vertices().front().position.y, top = bottom;
    for (const UIVertex& v : vh.vertices()) {
        bottom = std::min(bottom, v.position.y);
        top = std::max(top, v.position.y);
    }
    const float height = top - bottom;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        UIVertex v;
        vh.PopulateUIVertex(v, i);
        // With a bottom of 10 and a top of 30, a vertex at 15 gets t = 0.25, a quarter of the way
        // from color1_ to color0_. A mesh without height takes color0_ and avoids a division by
        // zero.
        const float t = height > 0 ? (v.position.y - bottom) / height : 1.0f;
        const Color tint = Color::Lerp(color1_, color0_, t);
        const Color own = engine::ui::ToColor(v.color);
        v.color = {Channel(own.r * tint.r), Channel(own.g * tint.g), Channel(own.b * tint.b), Channel(own.a * tint.a)};
        vh.SetUIVertex(v, i);
    }
}

}  // namespace game
