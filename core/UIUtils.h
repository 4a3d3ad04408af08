#pragma once
// Screen and UI rectangles of UI elements, alpha changes, the UI-layer test.
//
// The cameras, canvases and sound player these helpers (and KeyboardMover) use belong
// to the game's Global, above core; start-up installs them. Unset, both cameras are the
// main camera, there are no canvases and sounds are only logged.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::assets {
class Font;
}
namespace engine::ui {
class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace game {

class UIShadow;

class UIUtils {
public:
    struct Context {
        // Global.UiCamera and Global.Camera's camera.
        std::function<engine::Camera*()> UiCamera{};
        std::function<engine::Camera*()> GameCamera{};
        // Global.Canvas.Content and Global.Canvas.Popup.
        std::function<engine::ui::RectTransform*()> ContentCanvas{};
        std::function<engine::ui::RectTransform*()> PopupCanvas{};
        // AudioPlayer.Play.
        std::function<void(const std::string& soundName)> PlaySound{};
    };
    // Members left empty keep what answered before.
    static void Install(Context context);
    static const Context& context();
    static void Reset();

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
