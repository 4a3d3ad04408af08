#pragma once
// An invisible interface element that catches pointer presses and hands them to the
// 3D button of the scene under the pointer. Each event casts its own ray, so down, up
// and click may reach different buttons when the pointer moved.

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace game {

class Button3D;

class RaycastController : public engine::ui::Graphic,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerUpHandler,
                          public engine::ui::IPointerClickHandler {
public:
    static constexpr float MaxDistance = 100;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;

    // The 3D button under a screen point; none while the reels spin or without a live
    // scene camera.
    static Button3D* PointedButton(engine::Vector2 screenPosition);

protected:
    // Catches pointers only; draws nothing.
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;
};

}  // namespace game
