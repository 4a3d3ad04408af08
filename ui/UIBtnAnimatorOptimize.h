#pragma once
// Keeps a button's animator switched off while the button is idle: it runs from a
// press until its animation is back in the state "Normal".

#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/EventSystem.h"

namespace game {

class UIBtnAnimatorOptimize : public engine::Component,
                              public engine::ui::IPointerDownHandler,
                              public engine::ui::IPointerUpHandler {
public:
    static constexpr const char* LogTag = "UIBtnAnimatorOptimize";

    engine::anim::Animator* ani() const { return _ani.get(); }
    void set_ani(engine::anim::Animator* animator) { _ani = animator; }
    bool isPointerDown() const { return _isPointerDown; }

    // The controller's name, cached once read from an enabled animator.
    const std::string& animatorName();
    void EnableAnimator();

    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::anim::Animator> _ani;
    bool _isPointerDown = false;
    std::string mAnimatorName;
};

}  // namespace game
