/*
 * Turns the rectangle of a UI element into screen or canvas space by carrying two opposite corners
 * through a camera and spanning a new rectangle between them. The camera and canvas are asked from
 * IScreenLayers on each call, so nothing is cached here. The remaining helpers change one alpha
 * value, add up character widths and test a layer. A null argument ends a helper early with an
 * empty or zero result, or with no change.
 */
#include "core/UIUtils.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/IScreenLayers.h"
#include "core/Services.h"
#include "core/TextEffect.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// Accepts the corners in either order, so width and height are never negative: (5, 2) and (1, 8)
// give x 1, y 2, width 4, height 6. The z values are dropped.
engine::Rect Span(engine::Vector3 a, engine::Vector3 b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

// Only two opposite corners are projected, so the result matches the element's outline when its
// sides stay parallel to the screen axes.
engine::Rect ToScreen(const engine::ui::RectTransform* target, const engine::Camera* camera) {
    if (!target || !camera) return {};
    const engine::Rect r = target->rect();
    const engine::Vector3 a = camera->WorldToScreenPoint(target->TransformPoint({r.xMin(), r.yMin(), 0}));
    const engine::Vector3 b = camera->WorldToScreenPoint(target->TransformPoint({r.xMax(), r.yMax(), 0}));
    return Span(a, b);
}

}  // namespace

void UIUtils::SetAlpha(engine::ui::Graphic* graphic, float alpha) {
    if (!graphic) return;
    // Reads the whole color and writes it back, so red, green and blue stay as they are.
    engine::Color c = graphic->color();
    c.a = alpha;
    graphic->set_color(c);
}

void UIUtils::SetAlpha(UIShadow* shadow, float alpha) {
    if (!shadow) return;
    engine::Color c = shadow->effectColor();
    c.a = alpha;
    shadow->set_effectColor(c);
}

engine::Rect UIUtils::UISpaceToScreen(const engine::ui::RectTransform* target) {
    return ToScreen(target, Services::Get<IScreenLayers>().UiCamera());
}

engine::Rect UIUtils::WorldSpaceToScreen(const engine::ui::RectTransform* target) {
    return ToScreen(target, Services::Get<IScreenLayers>().GameCamera());
}

engine::Rect UIUtils::WorldSpaceToUISpace(const engine::ui::RectTransform* target, const engine::Transform* space) {
    const engine::Camera* camera = Services::Get<IScreenLayers>().GameCamera();
    const engine::ui::RectTransform* content = Services::Get<IScreenLayers>().ContentCanvas();
    // The two services are asked first, then every pointer is checked at once, before the first
    // dereference below.
    if (!target || !space || !camera || !content) return {};
    const engine::Rect r = target->rect();
    const engine::Vector2 size = content->rect().size();
    const auto toLocal = [&](engine::Vector3 local) {
        const engine::Vector3 v = camera->WorldToViewportPoint(target->TransformPoint(local));
        // Viewport coordinates run from 0 to 1 with 0.5 in the middle, while the canvas point
        // counts from the centre: viewport (0.75, 0.5) on a 1000 by 600 canvas becomes (250, 0).
        const engine::Vector3 onCanvas{(v.x - 0.5f) * size.x, (v.y - 0.5f) * size.y, v.z};
        // The canvas point goes through world space, the space both transforms share, before it
        // becomes local to `space`.
        return space->InverseTransformPoint(content->TransformPoint(onCanvas));
    };
    // A turned or mirrored `space` can swap the corners; Span puts them in order again.
    return Span(toLocal({r.xMin(), r.yMax(), 0}), toLocal({r.xMax(), r.yMin(), 0}));
}

// Each advance is rounded before it is added, so three characters of 7.4 give 21, where rounding
// the sum would give 22.
int UIUtils::GetCharWidth(const engine::assets::Font* font, int fontSize, std::string_view text) {
    if (!font || text.empty()) return 0;
    int width = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c;
        // U8_NEXT moves i past the bytes it read, which is why the loop has no step of its own.
        // For malformed UTF-8 it sets c negative, and those bytes add no width.
        U8_NEXT(bytes, i, length, c);
        // A dynamic font renders every character it is asked for, so each has an advance.
        if (c >= 0) width += static_cast<int>(std::lround(font->Advance(static_cast<char32_t>(c), static_cast<float>(fontSize))));
    }
    return width;
}

bool UIUtils::IsUILayer(const engine::GameObject* go) {
    return go && (go->layer() == UILayer || go->layer() == UIEffectLayer);
}

}  // namespace game
