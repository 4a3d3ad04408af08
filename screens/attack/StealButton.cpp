/*
 * Implements two buttons that share a base. IslandButton wires the click, guards against showing
 * twice and leaves the look to virtual hooks; its own version scales in and out and leaves a
 * shared effect behind when tapped. StealButton replaces the hooks: it appears without a tween,
 * stays up after a tap and is put away by PlayOpenBoxEffect, which ends in PlayHide. Both ignore
 * taps while a pet effect plays and report their index on the event bus.
 */
#include "screens/attack/StealButton.h"

#include <any>

#include "assets/AudioPlayer.h"
#include "assets/SceneObjectProxy.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITweens.h"
#include "engine/Camera.h"
#include "features/attack/AttackPets.h"
#include "state/GameCamera.h"
#include "state/Global.h"

namespace game {

namespace {
}  // namespace

void IslandButton::RemapReferences(const engine::CloneMap& map) { engine::Remap(map, button); }

void IslandButton::Awake() {
    // The listener calls the virtual OnClickInternal, so a derived button changes its click by
    // overriding that and adds no listener of its own.
    if (button) button->onClick().AddListener([this] { OnClickInternal(); });
    OnAwake();
}

// The effect is shared, so the end of one button drops it for the others too; the next ClickEffect
// creates it again.
void IslandButton::OnDestroy() {
    if (!s_buttonDisappear) return;
    s_buttonDisappear->Destroy();
    s_buttonDisappear.reset();
}

void IslandButton::ClickEffect() {
    if (!s_buttonDisappear) s_buttonDisappear = std::make_unique<SceneObjectProxy>(DisappearAssetPath);
    // The effect is placed at the button but is not its child, so it stays visible when
    // OnClickInternal switches the button off right after.
    s_buttonDisappear->set_position(transform().position());
    GameCamera* rig = Global::Camera();
    engine::Camera* camera = rig ? rig->CameraComponent() : nullptr;
    if (camera) s_buttonDisappear->SetParent(&camera->transform(), true);
    s_buttonDisappear->SetActive(true);
}

// Does nothing while the button counts as showing. Hide clears the flag before its tween ends, so
// a button can be shown again halfway through hiding.
void IslandButton::Show(const ShowParam& param) {
    if (_showing) return;
    _showing = true;
    OnShow(param);
}

void IslandButton::OnAwake() {
    gameObject().SetActive(false);
    if (button) button->set_interactable(false);
    // Zero scale is the starting point of the tween in OnShow, which grows the button to 1.
    transform().set_localScale({0, 0, 0});
    transform().set_localEulerAngles({0, 0, 0});
    HideEffects();
}

void IslandButton::OnClickInternal() {
    if (Services::Get<IAttackPets>().IsPlayingEffect()) return;
    EventCenter::Invoke(EventNames::IslandButtonClick, index);
    ClickEffect();
    AudioPlayer::Play("IslandButtonShow.mp3");
    // Hidden before AttackSelect is raised, so listeners to that event find Showing() already
    // false.
    Hide(false);
    EventCenter::Invoke(EventNames::AttackSelect);
}

void IslandButton::OnShow(const ShowParam&) {
    HideEffects();
    gameObject().SetActive(true);
    AudioPlayer::Play("IslandButtonShow.mp3");
    // A hide tween still running would go on shrinking the button and switch it off at its end:
    // shown again 0.1 s into the 0.4 s hide, it would vanish 0.3 s later.
    StopTween();
    engine::Ref<IslandButton> self(this);
    engine::anim::TweenScale(transform(), {1, 1, 1}, ShowDuration).OnComplete([self] {
        // Taps count only once the button has its full size. The Ref covers a button destroyed
        // during the tween.
        if (self && self->button) self->button->set_interactable(true);
    });
}

void IslandButton::Hide(bool animation) {
    if (!_showing) return;
    _showing = false;
    if (button) button->set_interactable(false);
    StopTween();
    // Without animation the end state is set at once; with it, the same state is reached when the
    // 0.4 s tween completes.
    if (!animation) {
        transform().set_localScale({0, 0, 0});
        transform().set_localEulerAngles({0, 0, 0});
        gameObject().SetActive(false);
        return;
    }
    engine::Ref<IslandButton> self(this);
    AudioPlayer::Play("IslandButtonHide.mp3");
    engine::anim::TweenScale(transform(), {0, 0, 0}, HideDuration).OnComplete([self] {
        if (!self) return;
        self->gameObject().SetActive(false);
        self->transform().set_localEulerAngles({0, 0, 0});
    });
}

void IslandButton::StopTween() { engine::anim::Tweens::Kill(&transform()); }

void StealButton::RemapReferences(const engine::CloneMap& map) {
    // The base call is needed for the inherited button reference, which this override would
    // otherwise leave out.
    IslandButton::RemapReferences(map);
    engine::Remap(map, _bgImage);
    engine::Remap(map, _moneyEffect);
    engine::Remap(map, _bubble);
}

// Leaves the scale alone, unlike the base, because OnShow here has no tween that would bring it
// back from zero.
void StealButton::OnAwake() { gameObject().SetActive(false); }

void StealButton::OnShow(const ShowParam&) {
    gameObject().SetActive(true);
    AudioPlayer::Play("StealButtonShow.mp3");
}

bool StealButton::Interactable() const { return button && button->interactable(); }

// Reports the tap but neither hides the button nor raises AttackSelect.
void StealButton::OnClickInternal() {
    if (Services::Get<IAttackPets>().IsPlayingEffect()) return;
    EventCenter::Invoke(EventNames::IslandButtonClick, index);
    AudioPlayer::Play("IslandButtonShow.mp3");
}

// Clicks go off first, so the box cannot be tapped during its reveal. With coins and a
// moneyEffectTime of 2, PlayHide comes after 0.3 + 0.2 + 2 + 1 = 3.5 s.
engine::Routine StealButton::PlayOpenBoxEffect(bool showMoney, float moneyEffectTime) {
    if (button) button->set_interactable(false);
    if (_bgImage) engine::ui::TweenFade(*_bgImage, 0, FadeSeconds);
    if (showMoney) {
        co_await engine::Seconds{0.3};
        AudioPlayer::Play("StealMoneyBoxOpen.mp3");
        co_await engine::Seconds{0.2};
        co_await PlayMoneyEffect(moneyEffectTime);
        co_await engine::Seconds{1.0};
    } else {
        co_await engine::Seconds{1.0};
    }
    if (_bubble) _bubble->SetActive(false);
    PlayHide();
}

engine::Routine StealButton::PlayMoneyEffect(float moneyEffectTime) {
    if (_moneyEffect) {
        // Switching off and on again restarts an effect that was already active.
        _moneyEffect->SetActive(false);
        _moneyEffect->SetActive(true);
    }
    co_await engine::Seconds{moneyEffectTime};
}

void StealButton::PlayHide() {
    if (_bgImage) engine::anim::Tweens::Kill(_bgImage.get());
    // A hide under way is not started again, so its 0.55 s count from the first call.
    if (_hideRoutine.IsRunning()) return;
    _hideRoutine = StartRoutine(HideAfterFade());
}

engine::Routine StealButton::HideAfterFade() {
    if (_bgImage) engine::ui::TweenFade(*_bgImage, 0, HideFadeSeconds);
    // Waits as long as the fade lasts, so the object is not switched off while the image is still
    // visible.
    co_await engine::Seconds{HideFadeSeconds};
    gameObject().SetActive(false);
}

}  // namespace game
