/*
 * Pops an object in and out by tweening its scale. Show starts the pop-in and the auto-hide timer;
 * the timer or a tap leads to Hide, which deactivates the object once it has shrunk. A new tween
 * first kills the running one, so two never pull at the same scale.
 */
#include "ui/TapShowItem.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/anim/Tween.h"

namespace game {

void TapShowItem::InitUI() {
    _inited = true;
    // Has to run before Show sets the scale to zero, or the full size would be recorded as zero.
    _orignScale = transform().localScale();
}

bool TapShowItem::IsShowing() const {
    // An item that is still popping out counts as showing, so Show ignores calls until it is
    // inactive or at zero scale.
    return !IsDestroyPending() && gameObject().activeSelf() && transform().localScale() != engine::Vector3::zero();
}

void TapShowItem::Show(Action onTapEmpty, Action onShowDone) {
    if (IsShowing()) return;
    if (!_inited) InitUI();
    _onTapEmpty = std::move(onTapEmpty);
    _onShowDone = std::move(onShowDone);
    gameObject().SetActive(true);
    engine::Transform& t = transform();
    engine::anim::Tweens::Kill(&t);
    t.set_localScale(engine::Vector3::zero());
    // The tween may outlive the component, so its callback checks a Ref instead of using a plain
    // this.
    engine::Ref<TapShowItem> self = this;
    engine::anim::TweenScale(t, _orignScale, _scaleTweenGap).SetEase(engine::anim::Ease::OutBack).OnComplete([self] {
        if (self && self->_onShowDone) self->_onShowDone();
    });
    StopAutoHide();
    _autoHideCoroutine = StartRoutine(AutoHide());
}

engine::Routine TapShowItem::AutoHide() {
    if (_autoHideTime <= 0) co_return;
    // The time runs from Show, pop-in included: with 2 seconds and a 0.4 second tween, about 1.6
    // remain at full size.
    co_await engine::Seconds{_autoHideTime};
    Hide();
}

void TapShowItem::StopAutoHide() { _autoHideCoroutine.Stop(); }

void TapShowItem::Hide() {
    StopAutoHide();
    engine::Transform& t = transform();
    engine::anim::Tweens::Kill(&t);
    engine::Ref<engine::GameObject> go = &gameObject();
    engine::anim::TweenScale(t, engine::Vector3::zero(), _scaleTweenGap)
        .SetEase(engine::anim::Ease::InBack)
        .OnComplete([go] {
            if (go) go->SetActive(false);
        });
}

void TapShowItem::HideImmediately() {
    StopAutoHide();
    // Stops a running pop-in as well, so its onShowDone is not left to fire on a hidden item.
    engine::anim::Tweens::Kill(&transform());
    gameObject().SetActive(false);
}

void TapShowItem::Update() {
    // Only a bubble at rest reacts; one popping in or out lets the tap pass.
    if (!engine::Input::GetMouseButton(0) || transform().localScale() != _orignScale) return;
    // A given callback takes over the tap entirely; StageRewardBubble passes one that calls Hide
    // itself.
    if (_onTapEmpty)
        _onTapEmpty();
    else
        Hide();
}

}  // namespace game
