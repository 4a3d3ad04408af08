#pragma once
// A button on a 3D scene object, fed by the scene's touch raycasts (RaycastController),
// or by pointer events sent to its object directly (the headless driver's tap). Each
// handler sets the matching trigger of the object's animator when it has one, then
// raises its event list and plays the click sound (IClickSound); nothing happens while
// the button is off.

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"

namespace game {

class Button3D : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IPointerClickHandler {
public:
    static constexpr const char* POINTER_DOWN = "PointerDown";
    static constexpr const char* POINTER_UP = "PointerUp";
    static constexpr const char* Anim_Click = "Pressed";

    engine::Event<>& OnPointerDown() { return _onPointerDown; }
    engine::Event<>& OnPointerUp() { return _onPointerUp; }
    engine::Event<>& OnClick() { return _onClick; }
    bool Enabled = true;

    void HandlePointerDown();
    void HandlePointerUp();
    void HandleClick();

    void OnPointerDown(engine::ui::PointerEventData&) override { HandlePointerDown(); }
    void OnPointerUp(engine::ui::PointerEventData&) override { HandlePointerUp(); }
    void OnPointerClick(engine::ui::PointerEventData&) override { HandleClick(); }

    void Awake() override;

private:
    void Trigger(const char* name);

    engine::Event<> _onPointerDown, _onPointerUp, _onClick;
    engine::Ref<engine::anim::Animator> _animator;
};

}  // namespace game
