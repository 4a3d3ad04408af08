/*
 * One number from 0 (off) to 1 (on) drives the whole look of the switch, and SetNormalizedPosition
 * turns it into knob place, bar width and the text shown. Awake has to come first, because it
 * takes the end places from the laid-out parts. Init then jumps to a state, while a click flips
 * the state at once and lets a tween bring the number after it.
 */
#include "screens/settings/UISwitcher.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace game {

namespace {

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

void UISwitcher::Awake() {
    // The parts are found by name: a copy of the switch finds its own.
    auto part = [this](const char* path) -> engine::GameObject* {
        engine::Transform* t = transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    if (auto* go = part("Handle")) _handle = go->GetComponent<engine::ui::RectTransform>();
    if (auto* go = part("On")) _rectOn = go->GetComponent<engine::ui::RectTransform>();
    _onText = part("OnText");
    _offText = part("OffText");
    _clickBtn = gameObject().GetComponent<engine::ui::Button>();
    if (_handle) {
        _handleOpenPoint = _handle->anchoredPosition();
        // The layout is taken as the on state; the off place is its mirror about x = 0, so a knob
        // laid out at x = 30 rests at -30 when off.
        _handleColsePoint = {-_handleOpenPoint.x, _handleOpenPoint.y};
    }
    if (_rectOn) {
        _rectOnOpenSize = _rectOn->sizeDelta();
        _rectOnCloseSize = {OffBarWidth, _rectOnOpenSize.y};
    }
    if (_clickBtn) _clickBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UISwitcher::OnBtnClick));
}

void UISwitcher::OnDestroy() {
    // The tween's getter reads through a bare `this`, so the tween must not outlive the switch.
    if (_tween && _tween->IsActive()) _tween->Kill(false);
}

void UISwitcher::Init(bool on, std::function<void(bool)> callback) {
    _curStatus = on ? 1 : 0;
    SetNormalizedPosition(on ? 1.0f : 0.0f);
    _changCallBack = std::move(callback);
}

void UISwitcher::SetNormalizedPosition(float value) {
    _normalizedPosition = value;
    // Exactly 0.5 still counts as off. The texts are touched only when they change, as this runs
    // on every tween step.
    const bool on = value > 0.5f;
    if (_onText && _onText->activeSelf() != on) _onText->SetActive(on);
    if (_offText && _offText->activeSelf() == on) _offText->SetActive(!on);
    if (_handle) _handle->set_anchoredPosition(Lerp(_handleColsePoint, _handleOpenPoint, value));
    if (_rectOn) _rectOn->set_sizeDelta(Lerp(_rectOnCloseSize, _rectOnOpenSize, value));
}

void UISwitcher::OnBtnClick() {
    _curStatus = _curStatus == 1 ? 0 : 1;
    if (_tween && _tween->IsActive()) _tween->Kill(false);
    engine::Ref<UISwitcher> self(this);
    // Starts from the present position, so a click in mid-slide, say at 0.6 on the way to on,
    // turns back from 0.6 without a jump.
    _tween = engine::anim::Tweens::To<float>([this] { return _normalizedPosition; },
                                       [self](float v) {
                                           if (self) self->SetNormalizedPosition(v);
                                       },
                                       _curStatus == 1 ? 1.0f : 0.0f, AnimSeconds);
    _tween->SetTarget(this);
    // Called at the click with the new state, not when the slide ends.
    if (_changCallBack) _changCallBack(_curStatus == 1);
}

}  // namespace game
