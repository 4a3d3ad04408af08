/*
 * Builds the mesh of a nine-sliced sprite cut off at a fill amount. The rectangle is split at the
 * borders into a 3 by 3 grid, and each cell is drawn whole, cut or skipped by comparing the amount
 * with the cell's start and end as fractions of the full size. Borders therefore keep their size
 * while the visible part grows.
 */
#include "ui/UIFillSlicedImage.h"

#include "engine/Math.h"
#include "engine/assets/Asset.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Marks the mesh for rebuilding only on a real change; writing `m_SliceFillAmount` directly does
// not request a rebuild.
void UIFillSlicedImage::set_sliceFillAmount(float value) {
    if (value == m_SliceFillAmount) return;
    m_SliceFillAmount = value;
    SetVerticesDirty();
}

void UIFillSlicedImage::OnPopulateMesh(engine::ui::VertexHelper& vh) {
    const auto& s = sprite();
    if (!s || !m_IsSliceFilled) {
        Image::OnPopulateMesh(vh);
        return;
    }
    const engine::Vector4 outer = s->outerUV(), inner = s->innerUV();
    engine::Vector4 padding = s->padding(), border = s->border();
    const engine::ui::RectTransform* rt = rectTransform();
    const engine::Rect r = rt ? rt->rect() : engine::Rect{};
    const float ppu = pixelsPerUnit();
    padding = {padding.x / ppu, padding.y / ppu, padding.z / ppu, padding.w / ppu};
    border = {border.x / ppu, border.y / ppu, border.z / ppu, border.w / ppu};
    // Borders wider than the rectangle shrink in proportion.
    if (const float sum = border.x + border.z; sum != 0 && sum > r.width) {
        border.x *= r.width / sum;
        border.z *= r.width / sum;
    }
    if (const float sum = border.y + border.w; sum != 0 && sum > r.height) {
        border.y *= r.height / sum;
        border.w *= r.height / sum;
    }

    engine::Vector2 vert[4] = {{padding.x, padding.y},
                               {border.x, border.y},
                               {r.width - border.z, r.height - border.w},
                               {r.width - padding.z, r.height - padding.w}};
    engine::Vector2 fill[4];
    for (int k = 0; k < 4; ++k) {
        // Fractions are taken before the rectangle's origin is added, as they count from its edge.
        // Width 100 with borders of 20 and no padding gives 0, 0.2, 0.8 and 1; a zero size gives 0
        // instead of a division by zero.
        fill[k] = {r.width != 0 ? vert[k].x / r.width : 0, r.height != 0 ? vert[k].y / r.height : 0};
        vert[k] = {vert[k].x + r.x, vert[k].y + r.y};
    }
    const engine::Vector2 uv[4] = {{outer.x, outer.y}, {inner.x, inner.y}, {inner.z, inner.w}, {outer.z, outer.w}};

    vh.Clear();
    if (m_EdgeFillMethod != EdgeFillMethod::CutOut) return;
    const engine::Color32 c = engine::ui::ToColor32(color());
    const float a = m_SliceFillAmount;
    const bool horizontal = m_SliceFillMethod == SliceFillMethod::Horizontal;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!m_SliceFillCenter && i == 1 && j == 1) continue;
            engine::Vector2 min{vert[i].x, vert[j].y}, max{vert[i + 1].x, vert[j + 1].y};
            engine::Vector2 uvMin{uv[i].x, uv[j].y}, uvMax{uv[i + 1].x, uv[j + 1].y};
            if (horizontal) {
                if (a < fill[i + 1].x) {
                    if (fill[i].x > a) continue;
                    // Here the cell's start is at or below the amount and its end above it, so the
                    // divisor is positive. With stops 0.2 and 0.8 an amount of 0.5 gives t = 0.5;
                    // position and UV are cut by the same t, so the picture is cropped and not
                    // squeezed.
                    const float t = (a - fill[i].x) / (fill[i + 1].x - fill[i].x);
                    max.x = engine::Mathf::LerpUnclamped(vert[i].x, vert[i + 1].x, t);
                    uvMax.x = engine::Mathf::LerpUnclamped(uv[i].x, uv[i + 1].x, t);
                }
            } else if (a < fill[j + 1].y) {
                if (fill[j].y > a) continue;
                const float t = (a - fill[j].y) / (fill[j + 1].y - fill[j].y);
                max.y = engine::Mathf::LerpUnclamped(vert[j].y, vert[j + 1].y, t);
                uvMax.y = engine::Mathf::LerpUnclamped(uv[j].y, uv[j + 1].y, t);
            }
            vh.AddQuad(min, max, c, uvMin, uvMax);
        }
    }
}

}  // namespace game
