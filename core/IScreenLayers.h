#pragma once
// The cameras and canvases of the game state, above core (Global.UiCamera,
// Global.Camera's camera, Global.Canvas.Content and .Popup), which the UI helpers and
// KeyboardMover measure against. Unprovided: both cameras are the main camera and there
// are no canvases.

#include <string_view>

#include "engine/EngineFwd.h"

namespace game {

class IScreenLayers {
public:
    static constexpr std::string_view ServiceName = "IScreenLayers";
    static IScreenLayers& Null();
    virtual ~IScreenLayers() = default;

    virtual engine::Camera* UiCamera() = 0;
    virtual engine::Camera* GameCamera() = 0;
    virtual engine::ui::RectTransform* ContentCanvas() = 0;
    virtual engine::ui::RectTransform* PopupCanvas() = 0;
};

}  // namespace game
