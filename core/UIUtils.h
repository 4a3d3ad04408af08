#pragma once
// Screen and UI rectangles of UI elements, alpha changes, the UI-layer test.
//
// The cameras and canvases these helpers (and KeyboardMover) measure against are the
// game state's, read through IScreenLayers.

#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/Math.h"

namespace game {

class UIShadow;

class UIUtils {
public:
    // The layers "UI" and "UIEffect".
    static constexpr int UILayer = 5;
    static constexpr int UIEffectLayer = 8;

    static void SetAlpha(engine::ui::Graphic* graphic, float alpha);
    static void SetAlpha(UIShadow* shadow, float alpha);
    // The screen rectangle `target` covers, through the UI camera / the game camera.
    static engine::Rect UISpaceToScreen(const engine::ui::RectTransform* target);
    static engine::Rect WorldSpaceToScreen(const engine::ui::RectTransform* target);
    // The rectangle `target` (placed in the 3D scene) covers, in the local space of `space`,
    // through the game camera and the content canvas.
    static engine::Rect WorldSpaceToUISpace(const engine::ui::RectTransform* target, const engine::Transform* space);
    static bool IsUILayer(const engine::GameObject* go);
    // The sum of the advances of the text's characters in the font at that size; 0 for
    // a missing font or an empty text.
    static int GetCharWidth(const engine::assets::Font* font, int fontSize, std::string_view text);
};

}  // namespace game
