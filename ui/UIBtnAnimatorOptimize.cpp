/*
 * Update switches the animator off once the pointer is up and the state "Normal" is reached, and a
 * press switches it on again.
 */
#include "ui/UIBtnAnimatorOptimize.h"

#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

namespace game {

namespace {
// An object with static lifetime, because animatorName returns a reference.
const std::string kEmpty;
}

void UIBtnAnimatorOptimize::Awake() {
    if (!_ani) _ani = gameObject().GetComponentInChildren<engine::anim::Animator>(true);
}

void UIBtnAnimatorOptimize::RemapReferences(const engine::CloneMap& map) {
    if (auto* mapped = map.Map(_ani.get())) _ani = mapped;
}

const std::string& UIBtnAnimatorOptimize::animatorName() {
    if (mAnimatorName.empty() && _ani && _ani->enabled()) {
        if (!_ani->runtimeAnimatorController()) {
            KTDebug::LogError(LogTag, "runtimeAnimatorController is Null : " + _ani->gameObject().name());
            return kEmpty;
        }
        mAnimatorName = _ani->runtimeAnimatorController()->name();
    }
    return mAnimatorName;
}

void UIBtnAnimatorOptimize::Update() {
    if (!_ani) return;
    // The animator must also sit on this very object. One that is disabled before its name was
    // ever read has an empty name and is let go too.
    if (animatorName() != "Button" || &_ani->gameObject() != &gameObject()) {
        _ani = nullptr;  // not a button animator of ours: never managed
        return;
    }
    // While the pointer is held the animator stays on, even if it still reports "Normal" just
    // after the press.
    if (!_isPointerDown && _ani->enabled() && _ani->GetCurrentAnimatorStateInfo(0).IsName("Normal"))
        _ani->set_enabled(false);
}

void UIBtnAnimatorOptimize::EnableAnimator() {
    if (!_ani) return;
    // Enabled before the trigger is set, so that the running animator receives it.
    _ani->set_enabled(true);
    _ani->SetTrigger("Pressed");
}

void UIBtnAnimatorOptimize::OnPointerDown(engine::ui::PointerEventData&) {
    EnableAnimator();
    _isPointerDown = true;
}

void UIBtnAnimatorOptimize::OnPointerUp(engine::ui::PointerEventData&) { _isPointerDown = false; }

}  // namespace game
