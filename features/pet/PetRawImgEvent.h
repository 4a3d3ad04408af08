#pragma once
// The touch area of a window's drawn pet: drags, presses and releases become "PetRawImg"
// events for the pet the window shows. The pet id is that of the window found among its
// parents when the component is created (a component implementing PetDetailSource).

#include "engine/Component.h"
#include "engine/ui/EventSystem.h"

namespace game::pet {

// What a window showing one pet offers its touch area (the pet detail window).
class PetDetailSource {
public:
    virtual ~PetDetailSource() = default;
    virtual int PetDetailId() const = 0;
};

class PetRawImgEvent final : public engine::Component,
                             public engine::ui::IDragHandler,
                             public engine::ui::IPointerDownHandler,
                             public engine::ui::IPointerUpHandler {
public:
    static constexpr float DragFactor = 0.7f;

    void Awake() override;

    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

    // The window's pet id; 0 without a window.
    int PetId() const;

private:
    const PetDetailSource* _petDetail = nullptr;
};

}  // namespace game::pet
