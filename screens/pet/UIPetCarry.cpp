/*
 * Fills a socket from the pet record of its slot and keeps the mana effect, focus scale and spin
 * in step with it. Init reads the record and starts SetImg, which draws the icon or the plus sign,
 * waits, then shows the effect and may spin. SetImg drops the old effect copy before anything
 * else, and ShowEffect makes a new one when none is held. The area below collects its sockets once
 * and passes taps and refreshes on to them.
 */
#include "screens/pet/UIPetCarry.h"

#include <cmath>
#include <numbers>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "screens/pet/UIPetMgr.h"
#include "ui/Widgets.h"

namespace game::pet {

// ---- UIPetCarry ----

float UIPetCarry::SpinAngle(float t) { return SpinDegrees * std::cos(std::numbers::pi_v<float> * t / SpinTime); }

void UIPetCarry::Awake() { Find(); }

void UIPetCarry::Find() {
    // Both Awake and Init come here, and Init may come first; the flag keeps the click listener
    // from being added twice.
    if (_found) return;
    _found = true;
    engine::Transform& root = transform();
    if (engine::GameObject* icon = engine::ObjectAt(root, "icon")) _icon = icon->GetComponent<engine::ui::Image>();
    _plus = engine::ObjectAt(root, "plus");
    if (engine::GameObject* btn = engine::ObjectAt(root, "selfBtn")) _selfBtn = btn->GetComponent<engine::ui::Button>();
    if (!_selfBtn) _selfBtn = gameObject().GetComponent<engine::ui::Button>();
    _huifuEffect = engine::ObjectAt(root, "huifuEffect");
    _fullEffect = engine::ObjectAt(root, "fullEffect");
    _changeIcon = engine::ObjectAt(root, "changeIcon");
    if (_selfBtn) _selfBtn->onClick().AddListener([this] { UIPetMgr::Instance()->OnCarrySocketClick(this); });
}

void UIPetCarry::OnEnable() {
    EventCenter::AddListener(EffectEvent, {this, &UIPetCarry::OnEffectEvent}, WhileEnabled());
}

// The routine runs on CoroutineProxy and not on this component, so it has to be stopped by hand.
void UIPetCarry::OnComponentDestroy() { _setImg.Stop(); }

void UIPetCarry::OnEffectEvent(const bool& show) {
    if (show)
        ShowEffect();
    else
        HideEffect();
}

void UIPetCarry::Init(bool withEffecct, bool needDelay) {
    Find();
    PetMgr* mgr = PetMgr::Instance();
    _data = mgr ? mgr->GetData(_socketType) : nullptr;
    transform().set_localScale({1, 1, 1});
    // Two SetImg routines at once would both write the icon, the effect and the rotation.
    _setImg.Stop();
    _setImg = CoroutineProxy::Start(SetImg(withEffecct, needDelay));
}

engine::Routine UIPetCarry::SetImg(bool withEffect, bool needDelay) {
    const engine::Ref<UIPetCarry> self(this);
    CleanEffect();
    const int id = Id();
    // Pet ids count from 1: id 3 uses entry 2 and needs a cache of at least three. No record (id
    // 0) or an id past the cache shows the plus sign.
    if (id > 0 && static_cast<int>(_iconCache.size()) >= id) {
        if (_icon) {
            _icon->set_enabled(true);
            _icon->set_sprite(_iconCache[id - 1]);
            _icon->SetNativeSize();
        }
        widgets::Show(_changeIcon, true);
        widgets::Show(_plus, false);
        co_await engine::Seconds{needDelay ? ShowDelay : 0.f};
        if (!self) co_return;
        ShowEffect();
        if (withEffect) {
            widgets::Show(_changeIcon, false);
            _spinning = true;
            float t = 0;
            while (t < SpinTime) {
                // The angle runs from 720 at the start through 0 at 0.15 s towards -720 at 0.3 s.
                // Both ends are whole turns, so the reset to 0 after the loop does not show as a
                // jump.
                transform().set_localEulerAngles({0, SpinAngle(t), 0});
                co_await engine::NextFrame{};
                if (!self) co_return;
                t += engine::Time::deltaTime();
            }
            transform().set_localEulerAngles({0, 0, 0});
            _spinning = false;
            widgets::Show(_changeIcon, true);
        }
    } else {
        if (_icon) _icon->set_enabled(false);
        widgets::Show(_changeIcon, false);
        widgets::Show(_plus, true);
    }
}

void UIPetCarry::SetScale(bool isFocus) {
    engine::Transform& t = transform();
    if (isFocus) {
        engine::anim::Tweens::Kill(&t);
        engine::anim::TweenScale(t, FocusScale, FocusTime).SetEase(engine::anim::Ease::OutBack);
    } else {
        t.set_localScale({1, 1, 1});
    }
}

void UIPetCarry::ShowEffect() {
    // The show event also reaches sockets without a pet, which must stay bare.
    if (Id() <= 0) return;
    // A kept copy is just switched on again, with the kind chosen when it was made. A change
    // between recovering and full shows after CleanEffect, which SetImg calls.
    if (_curEffect) {
        _curEffect->SetActive(true);
        return;
    }
    _curEffectFull = _data && _data->IsMpFull();
    engine::GameObject* source = _curEffectFull ? _fullEffect : _huifuEffect;
    if (!source) return;
    engine::GameObject* effect = engine::Instantiate(*source, &transform());
    effect->transform().set_localPosition({0, _curEffectFull ? 0.f : RecoverEffectY, 0});
    effect->SetActive(true);
    _curEffect = effect;
}

void UIPetCarry::HideEffect() {
    if (_curEffect) _curEffect->SetActive(false);
}

void UIPetCarry::CleanEffect() {
    if (_curEffect) engine::Destroy(_curEffect.get());
    _curEffect = nullptr;
}

// ---- UIPetCarryArea ----

void UIPetCarryArea::Awake() { Find(); }

void UIPetCarryArea::Find() {
    std::size_t i = 0;
    for (engine::Transform* child : transform().children()) {
        if (i >= _carrys.size()) break;
        // Children without a UIPetCarry use up no slot, and slots left over stay null, hence the
        // null checks in the loops below.
        if (auto* carry = child->gameObject().GetComponent<UIPetCarry>()) _carrys[i++] = carry;
    }
}

void UIPetCarryArea::ShowCarries() {
    for (UIPetCarry* carry : _carrys)
        if (carry) carry->Init(false, true);
}

void UIPetCarryArea::OnCarryClick(UIPetCarry* tapped) {
    // Each tap settles all sockets: the tapped one grows, the others go back to scale 1.
    for (UIPetCarry* carry : _carrys)
        if (carry) carry->SetScale(carry == tapped);
}

void UIPetCarryArea::ScaleBackAll() {
    for (UIPetCarry* carry : _carrys)
        if (carry) carry->SetScale(false);
}

// The first socket in slot order without a pet, or null when each one found holds a pet.
engine::Transform* UIPetCarryArea::Get1stSocket() const {
    for (UIPetCarry* carry : _carrys)
        if (carry && carry->Id() == 0) return &carry->transform();
    return nullptr;
}

}  // namespace game::pet
