/*
 * Loads one shared player card, fills it and runs its pop-in and its shrink-away. Both Show
 * routines wait for the asset and then work through Instance(), as the static calls hold no card
 * of their own. Content goes in before the animation starts, and Hide ends by destroying the
 * object, after which OnDestroyed gives up s_request.
 */
#include "screens/attack/AttackTargetUser.h"

#include "assets/GameAssets.h"
#include "core/PlayerBaseData.h"
#include "core/ProcessState.h"
#include "engine/GameObject.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/Remap.h"
#include "screens/attack/AttackPanelAsset.h"
#include "ui/PlayerInfoUI.h"

namespace game {

void AttackTargetUser::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, container);
    engine::Remap(map, _playerInfoUI);
    engine::Remap(map, _headContainer);
    engine::Remap(map, _nickBG);
}

void AttackTargetUser::OnAwake() {
    if (container) container->SetActive(false);
}

void AttackTargetUser::OnDestroyed() {
    // Only the registered card releases the shared request; the end of a second copy must not drop
    // it under the live one.
    if (Existing() == this) AttackPanelAsset::Release(s_request);
}

engine::Routine AttackTargetUser::Show(std::shared_ptr<const PlayerBaseData> playerData) {
    // The function-local static makes this registration run once, at the first call.
    [[maybe_unused]] static const bool joined = ProcessState::Join("AttackTargetUser.request", [] { s_request.reset(); });
    co_await AttackPanelAsset::Create(s_request, &Register, {.objectName = "AttackTargetUser"});
    if (!Instance()) co_return;
    Instance()->SetContent(playerData);
    Instance()->ShowInternal();
}

engine::Routine AttackTargetUser::Show(std::shared_ptr<const PlayerBaseData> playerData, engine::Vector2 anchorPos) {
    co_await Show(std::move(playerData));
    // Comes after the inner Show because SetContent moves the container to (-120, 260) and would
    // overwrite a position set earlier.
    if (Instance() && Instance()->container)
        if (auto* rect = Instance()->container->GetComponent<engine::ui::RectTransform>()) rect->set_anchoredPosition(anchorPos);
}

void AttackTargetUser::SetContent(const std::shared_ptr<const PlayerBaseData>& playerData) {
    // Null data leaves the container as it was, so a fresh card stays hidden as OnAwake left it.
    if (!playerData) return;
    if (container) {
        container->SetActive(true);
        if (auto* rect = container->GetComponent<engine::ui::RectTransform>()) rect->set_anchoredPosition({-120, 260});
    }
    if (_playerInfoUI) _playerInfoUI->Init(PlayerInfoUI::PlayerInfoUIParam(playerData, NameLength, false));
}

void AttackTargetUser::ShowInternal() {
    using engine::anim::Ease;
    if (_headContainer) {
        engine::anim::Tweens::Kill(&_headContainer->transform());
        _headContainer->transform().set_localScale({0.5f, 0.8f, 1});
        engine::anim::TweenScale(_headContainer->transform(), 1.0f, PopSeconds).SetEase(Ease::OutBack);
    }
    if (_nickBG) {
        engine::anim::Tweens::Kill(&_nickBG->transform());
        // The nickname opens from zero width; with its 0.1 s delay it ends at 0.3 s, the head at
        // 0.2 s.
        _nickBG->transform().set_localScale({0, 1, 1});
        engine::anim::TweenScaleX(_nickBG->transform(), 1, PopSeconds).SetEase(Ease::OutBack).SetDelay(0.1f);
    }
}

void AttackTargetUser::Hide() {
    if (Instance()) Instance()->HideInternal();
}

void AttackTargetUser::HideInternal() {
    if (!container || !container->activeSelf()) return;
    if (_nickBG) engine::anim::TweenScaleX(_nickBG->transform(), 0, PopSeconds);
    // The tween outlives this call, so the callback holds a Ref and checks it first.
    engine::Ref<AttackTargetUser> self(this);
    auto done = [self] {
        if (!self) return;
        if (self->container) self->container->SetActive(false);
        engine::Destroy(&self->gameObject());
    };
    if (_headContainer) {
        // Delay 0.15 s plus 0.2 s puts the destruction at 0.35 s, after the nickname has closed.
        engine::anim::TweenScale(_headContainer->transform(), 0.0f, PopSeconds).SetDelay(0.15f).OnComplete(done);
    } else {
        done();
    }
}

}  // namespace game
