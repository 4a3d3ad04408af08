/*
 * Compares the screen's aspect with the configured layouts when the components wake, once each:
 * one picks the canvas scaler's matching side, the other scales its object up.
 */
#include "assets/ScreenAdaptiver.h"

#include "state/Global.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"

namespace game {

void ScreenAdaptiver::Awake() {
    auto* scaler = gameObject().GetComponent<engine::ui::CanvasScaler>();
    if (!scaler) return;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const engine::Vector2 design = Config::ReferenceResolution;
    // For 640 x 1138 the limit is about 1.78: a 1536 x 2048 screen (1.33) matches the height, 1080
    // x 2400 (2.22) the width.
    scaler->set_matchWidthOrHeight(h / w < design.y / design.x ? 1.0f : 0.0f);
}

void FullScreenScaler::Awake() {
    const float a = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    const float b = Config::ReferenceResolution.x / Config::ReferenceResolution.y;
    const float c = Config::WidestResolution.x / Config::WidestResolution.y;
    // A 1080 x 2400 screen has a = 0.45 against b = 0.562, so Scale is about 1.25. Between b and c
    // it stays as it was.
    if (a < b)
        Scale = b / a;
    else if (a > c)
        Scale = a / c;
    transform().set_localScale(transform().localScale() * Scale);
}

}  // namespace game
