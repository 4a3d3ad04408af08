#pragma once
// A button's press sounds and press animation: "UIClick.mp3" on press and when the
// pointer comes back while pressed, "UIClickOn.mp3" when it leaves while pressed, and
// "OnButtonClick" on the bus for every press. The press animation is managed only for
// an animator of the controller "Button" on the component's own object, enabled when
// the first frame comes; it is switched off again once it is back in "Normal".

#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"

namespace game {

class UIClickAudio : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IPointerEnterHandler,
                     public engine::ui::IPointerExitHandler {
public:
    static constexpr const char* LogTag = "UIClickAudio";

    // Off only where a window asset turns the sounds off.
    bool _playAudio = true;

    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;

    const std::string& AnimatorName();
    void EnableAnimator();
    void PlayAudio(const std::string& name);
    bool HasAnimator() const { return static_cast<bool>(_animator); }

private:
    engine::Transform* _transform = nullptr;
    engine::Ref<engine::anim::Animator> _animator;
    engine::Ref<engine::ui::Button> _button;
    engine::Vector3 _originalScale;
    bool _isPointerDown = false;
    std::string _animatorName;
};

}  // namespace game
