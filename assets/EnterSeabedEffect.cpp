/*
 * Loads a wave effect on first use and drives it between shown and hidden, with _visible as the
 * state both routines test on entry. Show sets it before its first wait, so another Show during
 * loading returns at once. Show can end by awaiting Hide, which lets a caller wait for the whole
 * cycle. The prefab request is held until OnDestroyed unloads it.
 */
#include "assets/EnterSeabedEffect.h"

#include "state/IGuide.h"
#include "core/Services.h"

#include "state/Global.h"
#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"

namespace game {

void EnterSeabedEffect::OnDestroyed() {
    if (_request) _request->Unload();
    _request = nullptr;
}

engine::Routine EnterSeabedEffect::Show(bool hideOnShowComplete) {
    if (_visible) co_return;
    IGuide& guide = Services::Get<IGuide>();
    if (guide.IsForceGuideingById(guide.PetGuideId())) guide.SetPetEnterEffectShown();
    _visible = true;
    double delay = ShowDelay;
    const engine::Ref<EnterSeabedEffect> self(this);
    if (!_effect) {
        const double started = engine::Time::timeAsDouble();
        if (!_request) _request = GameAssets::LoadAsync<engine::assets::Prefab>(EffectPath);
        const std::shared_ptr<GameAssetRequest> request = _request;
        co_await request;
        if (!self) co_return;
        // Loading time counts towards ShowDelay: a 0.05 s load leaves 0.07 s to wait, and a 0.3 s
        // load leaves a negative rest, which is skipped below.
        delay -= engine::Time::timeAsDouble() - started;
        co_await engine::NextFrame{};
        if (!self) co_return;
        auto prefab = request->Get<engine::assets::Prefab>();
        // Tested again after the waits, since another Show, let in by a Hide, may have made the
        // effect meanwhile.
        if (!_effect && prefab && prefab->gameObject()) {
            engine::GameObject* go = engine::Instantiate(*prefab->gameObject(), &transform());
            go->SetActive(false);
            _effect = go;
            if (engine::Transform* up = go->transform().Find("Up")) _up = &up->gameObject();
            if (engine::Transform* down = go->transform().Find("Down")) _down = &down->gameObject();
            if (engine::Transform* wave = go->transform().Find("Wave")) _wave = wave->gameObject().GetComponent<engine::anim::Animator>();
            if (_wave) {
                _wave->set_speed(Speed);
                // Clip lengths are divided by the playback speed to get real time: a 1 s clip
                // takes about 0.6 s.
                _showDuration = _wave->GetClipLength("Show") / Speed;
                _hideDuration = _wave->GetClipLength("Hide") / Speed;
            }
        }
    }
    if (delay > 0) {
        co_await engine::Seconds{delay};
        if (!self) co_return;
    }
    if (!_effect) {
        KTDebug::LogError("EnterSeabedEffect", std::string("Load failed: ") + EffectPath);
        co_return;
    }
    AudioPlayer::Play(Sound);
    _effect->SetActive(true);
    if (_up) _up->SetActive(true);
    if (_down) _down->SetActive(false);
    if (_wave) _wave->SetBool("Visible", true);
    co_await engine::Seconds{_showDuration};
    if (!self) co_return;
    if (hideOnShowComplete) co_await Hide();
}

engine::Routine EnterSeabedEffect::Hide() {
    if (!_visible) co_return;
    _visible = false;
    if (_wave) _wave->SetBool("Visible", false);
    if (_down) _down->SetActive(true);
    const engine::Ref<EnterSeabedEffect> self(this);
    // The object stays active for half a second beyond the hide clip. Without an animator the
    // duration is 0 and only that half second remains.
    co_await engine::Seconds{_hideDuration + 0.5};
    if (self && _effect) _effect->SetActive(false);
}

}  // namespace game
