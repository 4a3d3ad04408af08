/*
 * Plays the chest's two phases, drop and open, for a 3D and a skeletal version. Awake calls the
 * virtual Init, which hides the chest and finds its nodes; PlayDrop and PlayOpen show it again and
 * play their sound before the subclass adds its own animation. In the 3D chest, the display info
 * stored by PlayDrop also decides which variant PlayOpen uses.
 */
#include "screens/reward/RewardBox.h"

#include "assets/AudioPlayer.h"
#include "assets/SkeletonGraphic.h"
#include "core/Utils.Scene.h"
#include "engine/Camera.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Renderer.h"
#include "state/Global.h"

namespace game {

void RewardBox::Hide() { gameObject().SetActive(false); }

void RewardBox::PlayDrop(const RewardDisplayInfoPtr& displayInfo) {
    _displayInfo = displayInfo;
    gameObject().SetActive(true);
    AudioPlayer::Play("Reward_BoxDrop.mp3");
}

void RewardBox::PlayOpen() {
    gameObject().SetActive(true);
    AudioPlayer::Play("Reward_BoxOpen.mp3");
}

engine::Vector3 RewardBox3D::CardStartPos() const {
    // Falls back to the chest's own position when the asset has no "CardStart".
    return _transCardStartPos ? _transCardStartPos->position() : transform().position();
}

void RewardBox3D::Init() {
    RewardBox::Init();
    // The asset's nodes by name: a copy of the chest finds its own.
    _transCardStartPos = transform().Find("CardStart");
    _goEffectOpen0 = engine::ObjectAt(transform(), "EffectOpen0");
    _goEffectOpen1 = engine::ObjectAt(transform(), "EffectOpen1");
    _goEffectIdle = engine::ObjectAt(transform(), "EffectIdle");
    engine::GameObject* shadow = engine::ObjectAt(transform(), "Shadow");
    _shadowTrans = shadow ? shadow->GetComponent<engine::Renderer>() : nullptr;
    _anim = gameObject().GetComponent<engine::anim::Animator>();
    // Without that camera the chest stays under its present parent.
    if (engine::Camera* camera = Global::AboveUICamera()) transform().SetParent(&camera->transform(), false);
}

void RewardBox3D::PlayDrop(const RewardDisplayInfoPtr& displayInfo) {
    // Comes first because it stores the info IsNewAni reads below and activates the object before
    // the trigger and the routine start.
    RewardBox::PlayDrop(displayInfo);
    // Index 0 is the shadow for the normal drop, 1 for the new one; a list too short leaves the
    // material's texture as it is.
    const std::size_t shadow = IsNewAni() ? 1 : 0;
    if (_shadowTrans && shadow < _shadowTextureList.size()) {
        if (auto material = Utils::GetMaterial(*_shadowTrans)) material->SetTexture("_MainTex", _shadowTextureList[shadow]);
    }
    if (_anim) _anim->SetTrigger(IsNewAni() ? _TriggerDropNew : _TriggerDrop);
    StartRoutine(SetEffectVisible(false));
}

void RewardBox3D::PlayOpen() {
    RewardBox::PlayOpen();
    if (_anim) _anim->SetTrigger(IsNewAni() ? _TriggerOpenNew : _TriggerOpen);
    StartRoutine(SetEffectVisible(true));
}

engine::Routine RewardBox3D::SetEffectVisible(bool isOpen) {
    if (_goEffectIdle) _goEffectIdle->SetActive(!isOpen);
    // Only opening waits: the idle effect goes off at once, the open effects come 0.2 s later. A
    // drop switches all three without suspending.
    if (isOpen) co_await engine::Seconds{OpenEffectDelay};
    if (_goEffectOpen0) _goEffectOpen0->SetActive(isOpen);
    if (_goEffectOpen1) _goEffectOpen1->SetActive(isOpen);
}

engine::Vector3 RewardBoxSpine::CardStartPos() const { return _startPos ? _startPos->position() : transform().position(); }

void RewardBoxSpine::Init() {
    RewardBox::Init();
    _startPos = transform().Find("StartPos");
    _spine = gameObject().GetComponent<SkeletonGraphic>();
}

void RewardBoxSpine::PlayDrop(const RewardDisplayInfoPtr& displayInfo) {
    RewardBox::PlayDrop(displayInfo);
    if (_spine) _spine->ChangeAnimation(animShow, false, 1);
}

void RewardBoxSpine::PlayOpen() {
    RewardBox::PlayOpen();
    StartRoutine(PlayOpenThenLoop());
}

engine::Routine RewardBoxSpine::PlayOpenThenLoop() {
    if (!_spine) co_return;
    _spine->ChangeAnimation(animOpen, false, 1);
    // The loop has to wait for the one-shot open animation, which it would otherwise cut off.
    co_await _spine->WaitForCompletion();
    _spine->ChangeAnimation(animLoop, true, 1);
}

}  // namespace game
