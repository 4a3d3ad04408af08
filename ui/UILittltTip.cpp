/*
 * Pops a text out at its target and later closes it. OnOpen stores the parameters and starts
 * ShowTip, which hides the tip for a frame, places it and scales it up, while Update watches for a
 * tap, the back key and the timer. Both ways of closing end in CloseTip, which sends the opposite
 * of the pet-carry event sent on opening.
 */
#include "ui/UILittltTip.h"

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void UILittltTip::OnAwake() {
    _trans = dynamic_cast<engine::ui::RectTransform*>(_transform);
    if (engine::Transform* content = _transform->Find("Content"))
        _content = content->gameObject().GetComponent<engine::ui::Text>();
}

void UILittltTip::OnOpen(const std::optional<LittleTipParam>& param) {
    if (!param) {
        LogWrongOpenParams();
        return;
    }
    // A copy of its own, since Update counts its AutoCloseTime down.
    _param = *param;
    _shrinking = false;
    StartRoutine(ShowTip());
}

engine::Routine UILittltTip::ShowTip() {
    // The main screen's pet-carry effect hides while a tip is up.
    EventCenter::Invoke(EventNames::PetCarryEffect, false);
    // Zero scale keeps the tip unseen during the frame it waits, before it has been moved to its
    // target.
    _transform->set_localScale(engine::Vector3::zero());
    _transform->SetAsLastSibling();
    if (_content) _content->set_text(_param.Desc);
    co_await engine::NextFrame{};  // the text's size is known from here

    if (_param.Target && _trans) {
        // The position comes first because the offset is added to the anchored position that
        // results from it.
        _trans->set_position(_param.Target->position());
        _trans->set_anchoredPosition(_trans->anchoredPosition() + _param.Offset);
    }
    // Ends a scale tween left from an earlier opening, which would otherwise work against this
    // one.
    engine::anim::Tweens::Kill(_transform);
    engine::Ref<UILittltTip> self = this;
    engine::anim::TweenScale(*_transform, engine::Vector3::one(), ScaleDuration)
        .SetEase(engine::anim::Ease::OutBack)
        .OnComplete([self] {
            if (self && self->_param.ShowCallBack) self->_param.ShowCallBack(self.get());
        });
}

void UILittltTip::CloseTip() {
    EventCenter::Invoke(EventNames::PetCarryEffect, true);
    CloseWithoutParam();
}

void UILittltTip::Update() {
    if (!IsOpened()) return;
    // Checked before the timer, so a tap also closes a tip that is already shrinking.
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        engine::anim::Tweens::Kill(_transform);
        CloseTip();
        return;
    }
    if (_param.AutoCloseTime <= 0 || _shrinking) return;
    // A time of 2 with frames of 0.5 seconds reaches 0 on the fourth frame; `_shrinking` then
    // keeps later frames from starting another tween.
    _param.AutoCloseTime -= engine::Time::deltaTime();
    if (_param.AutoCloseTime > 0) return;
    _shrinking = true;
    engine::Ref<UILittltTip> self = this;
    engine::anim::TweenScale(*_transform, engine::Vector3::zero(), ScaleDuration)
        .SetEase(engine::anim::Ease::OutSine)
        .OnComplete([self] {
            // A tap may have closed the tip during the shrink, so it is closed only if still open.
            if (self && self->IsOpened()) self->CloseTip();
        });
}

}  // namespace game
