/*
 * Places objects under the right canvas, numbers the root canvases and sizes layout rectangles to
 * the screen. The placing is done in Awake, and CanvasLayout drops its own component in Start,
 * when the move is over. CanvasLayer finds its scaler and canvas rectangle in Awake and needs both
 * before Start calls Adaptive.
 */
#include "ui/CanvasHelpers.h"

#include <algorithm>
#include <iterator>

#include "state/Global.h"
#include "assets/CanvasSingleton.h"
#include "core/KTDebug.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/EnumExtensions.h"
#include "ui/GameCanvas.h"

namespace game {

namespace {

engine::ui::Canvas* LayerCanvas(GameCanvas& canvas, CanvasLayout::Layer layer) {
    switch (layer) {
        case CanvasLayout::Layer::Scene:
            return canvas.Scene.get();
        case CanvasLayout::Layer::Content:
            return canvas.Content.get();
        case CanvasLayout::Layer::DynamicContent1:
            return canvas.DynamicContent1.get();
        case CanvasLayout::Layer::DynamicContent2:
            return canvas.DynamicContent2.get();
        default:
            // Popup also takes any value that names no layer.
            return canvas.Popup.get();
    }
}

// Each of the three rectangles is optional; a missing one is skipped.
void Fit(engine::ui::RectTransform* rect, engine::Vector2 size, float scale) {
    if (!rect) return;
    rect->set_sizeDelta(size);
    rect->set_localScale({scale, scale, scale});
}

}  // namespace

void CanvasLayout::Awake() {
    GameCanvas* canvas = Global::Canvas();
    if (!canvas) {
        // A missing canvas is not reported during login. In either case the object stays under its
        // present parent.
        if (Global::gameStatus != GameStatus::Login)
            KTDebug::LogError(
                LogTag, StringUtils::Format("GameCanvas is missing: status = {0}, object = {1}",
                                            pivotra::EnumExtensions::GetName(Global::gameStatus), gameObject().name()));
        return;
    }
    engine::ui::Canvas* target = LayerCanvas(*canvas, layer);
    if (!target) return;
    if (gameObject().layer() != UILayer) gameObject().set_layer(UILayer);
    // False keeps the local position, rotation and scale, so the object takes its place relative
    // to the new canvas.
    transform().SetParent(&target->transform(), false);
}

void CanvasLayout::Start() { engine::Destroy(this); }

void GlobalCanvasLayout::Awake() {
    if (engine::ui::RectTransform* canvas = CanvasSingleton::GetCanvas()) transform().SetParent(canvas, false);
}

// The order is the position in the back-to-front list, not the enum value: Login has the value 1
// but gets 3, and Guide has 2 but gets 1. A value outside the list gets 0.
int CanvasSortOrder::GetSortingOrder(Order order) {
    const auto* it = std::find(std::begin(sort), std::end(sort), order);
    return it == std::end(sort) ? 0 : static_cast<int>(it - std::begin(sort));
}

void CanvasSortOrder::Awake() {
    if (auto* canvas = gameObject().GetComponent<engine::ui::Canvas>())
        canvas->set_sortingOrder(GetSortingOrder(order));
}

void CanvasLayer::Awake() {
    if (!scaler) scaler = gameObject().GetComponentInParent<engine::ui::CanvasScaler>();
    if (scaler) _canvasRect = dynamic_cast<engine::ui::RectTransform*>(&scaler->transform());
}

void CanvasLayer::Adaptive() {
    if (!scaler) return;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const engine::Vector2 reference = scaler->referenceResolution();
    // These sizes are divisors below, so without this check a zero would spoil the layout.
    if (w <= 0 || h <= 0 || reference.x <= 0 || reference.y <= 0) return;

    // A 1536x2048 screen with a 1080x1920 reference gives a size of 1440x1920 and a scale of
    // (2048/1920) / (1536/1080) = 0.75, which shows as 1080x1440: the reference width with the
    // screen's own aspect.
    const engine::Vector2 heightMatched{w * reference.y / h, reference.y};
    const float heightScale = (h / reference.y) / (w / reference.x);
    const engine::Vector2 canvasSize = _canvasRect ? _canvasRect->rect().size() : engine::Vector2{};

    Fit(matchHeight.get(), heightMatched, heightScale);
    Fit(matchWidth.get(), canvasSize, 1);
    // Screens as wide as the reference or wider match the height: 2048/1536 is 1.33, below
    // 1920/1080 at 1.78. A taller one, such as 1080x2400 at 2.22, takes the canvas size unscaled.
    if (h / w <= reference.y / reference.x)
        Fit(adaptive.get(), heightMatched, heightScale);
    else
        Fit(adaptive.get(), canvasSize, 1);
}

}  // namespace game
