/*
 * Runs the pet entrance through a status object that holds the button handlers, the relax routine
 * and the bubble's float. The status is made on waking, before a record is bound, and reaches the
 * record, animator and bubble back through its entrance reference. Notice updates and camera
 * changes are forwarded to it. Its routine ends when the entrance is disabled, so enabling resumes
 * it. Exit runs before a status is replaced or its entrance destroyed, because the button handlers
 * point at the status.
 */
#include "features/main/entrance/MainEntranceItemPet.h"

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "features/main/entrance/IEntranceSources.h"
#include "state/Button3D.h"
#include "ui/TapShowItem.h"

namespace game {

namespace {

float DrawRelaxGap() {
    return engine::Random::Range(MainEntranceItem_Pet::RelaxGapMin, MainEntranceItem_Pet::RelaxGapMax);
}

}  // namespace

// Null when the entrance is gone or has no animator, so callers test the result.
engine::anim::Animator* MainEntranceItem_Pet::AnimStatusBase::Anim() const {
    return _entrance ? _entrance->_anim.get() : nullptr;
}

// ---- the normal state ----

MainEntranceItem_Pet::AnimStatusNormal::AnimStatusNormal(MainEntranceItem_Pet& entrance) : AnimStatusBase(entrance) {
    _button = entrance.gameObject().GetComponentInChildren<Button3D>(true);
    if (_button) {
        _button->OnPointerDown().Add({this, &AnimStatusNormal::OnPointerDown});
        _button->OnPointerUp().Add({this, &AnimStatusNormal::OnPointerUp});
        _button->OnClick().Add({this, &AnimStatusNormal::OnEntranceBtnClick});
    }
    if (entrance._tapItem) entrance._tapItem->HideImmediately();
    StartRelax();
}

void MainEntranceItem_Pet::AnimStatusNormal::OnPointerDown() {
    if (engine::anim::Animator* anim = Anim()) anim->SetTrigger(ClickTrigger);
    // The press time restarts the relax gap, and _clicked holds relaxing off until the release.
    _time = engine::Time::time();
    _clicked = true;
}

void MainEntranceItem_Pet::AnimStatusNormal::OnPointerUp() { _clicked = false; }

void MainEntranceItem_Pet::AnimStatusNormal::StartRelax() {
    _relaxRoutine.Stop();
    // An entrance that is not active yet starts nothing here; Resume does it from OnItemEnable.
    if (!_entrance || !_entrance->isActiveAndEnabled()) return;
    // The status passes itself along because the entrance's _animStatus is not assigned yet while
    // the constructor runs.
    _relaxRoutine = _entrance->StartRoutine(Relax(_entrance, this));
}

void MainEntranceItem_Pet::AnimStatusNormal::Resume() {
    // The constructor may already have started the routine before the first enable. Restarting it
    // would only draw a new gap.
    if (!_relaxRoutine.IsRunning()) StartRelax();
}

// Runs on the entrance, which owns this state: both end together.
engine::Routine MainEntranceItem_Pet::AnimStatusNormal::Relax(engine::Ref<MainEntranceItem_Pet> entrance,
                                                              AnimStatusNormal* self) {
    float gap = DrawRelaxGap();
    while (entrance) {
        co_await engine::Seconds{RelaxCheckSeconds};
        // The entrance may be destroyed during the wait, and self with it, so this test must come
        // before self is touched.
        if (!entrance) co_return;
        // With a gap of 9 and _time at 100, a check at 109 still waits, and the next one, half a
        // second later, sets the trigger.
        if (self->_clicked || engine::Time::time() - self->_time <= gap) continue;
        if (engine::anim::Animator* anim = self->Anim()) anim->SetTrigger(RelaxTrigger);
        gap = DrawRelaxGap();
        self->_time = engine::Time::time();
    }
}

void MainEntranceItem_Pet::AnimStatusNormal::OnEntranceBtnClick() {
    if (!_entrance) return;
    _entrance->OnClick();
    // Keeps later SetNotice calls from showing the bubble again, even with a notice pending, until
    // OnCamChange sees the wheel.
    _forceHide = true;
    if (_entrance->_tapItem) {
        _tween.Kill();
        _entrance->_tapItem->HideImmediately();
    }
}

void MainEntranceItem_Pet::AnimStatusNormal::SetNotice() {
    if (!_entrance || !_entrance->_tapItem) return;
    TapShowItem& bubble = *_entrance->_tapItem;
    // The float may have left the bubble off its place, so each update starts from the rest
    // position.
    bubble.transform().set_localPosition(_entrance->_originPos);
    if (!_entrance->Data || !_entrance->Data->IsNotice() || _forceHide) {
        _tween.Kill();
        engine::anim::Tweens::Kill(static_cast<const engine::Object*>(&bubble.transform()));
        bubble.HideImmediately();
        return;
    }
    // The float begins in OnShowDone, once the bubble has finished showing.
    bubble.Show(&TapShowItem::EmptyFunctionForBlockTapHide, [this] { OnShowDone(); });
}

void MainEntranceItem_Pet::AnimStatusNormal::OnShowDone() {
    if (!_entrance || !_entrance->_tapItem) return;
    engine::Transform& bubble = _entrance->_tapItem->transform();
    // Showing can complete more than once, so the previous float is ended before another starts to
    // move the same bubble.
    _tween.Kill();
    engine::anim::Tweens::Kill(static_cast<const engine::Object*>(&bubble));
    // The target is measured from the rest position, so repeats do not drift. With a rest y of 2
    // the bubble moves to 3 and back without end, 1.1 s for the round trip.
    _tween = engine::anim::TweenLocalMoveY(bubble, _entrance->_originPos.y + BubbleFloatHeight, BubbleFloatSeconds)
                 .SetLoops(-1, engine::anim::LoopType::Yoyo);
}

void MainEntranceItem_Pet::AnimStatusNormal::OnCamChange(CameraStatus status) {
    if (status != CameraStatus::Wheel) return;
    _forceHide = false;
    SetNotice();
}

void MainEntranceItem_Pet::AnimStatusNormal::Exit() {
    _relaxRoutine.Stop();
    _tween.Kill();
    // The handlers hold this status, so they must leave the button before it is destroyed.
    if (_button) {
        _button->OnPointerDown().Clear();
        _button->OnPointerUp().Clear();
        _button->OnClick().Clear();
    }
}

// ---- the entrance ----

void MainEntranceItem_Pet::OnItemAwake() {
    if (_idleEffectGO) _idleEffectGO->SetActive(true);
    if (_comeInEffectGO) _comeInEffectGO->SetActive(false);
    // Taken before the status exists and before anything floats the bubble, since all later
    // placement is based on it.
    if (_tapItem) _originPos = _tapItem->transform().localPosition();
    if (engine::GameObject* scene = engine::GameObject::Find(MainSceneName)) transform().SetParent(&scene->transform(), true);
    // OnRefreshActivityStatus can deactivate this very object. A listener bound to the enabled
    // time would go with it, and the pet could not be switched on again by the same event.
    EventCenter::AddListener(EventNames::RefreshActivityStatus, {this, &MainEntranceItem_Pet::OnRefreshActivityStatus},
                             _acrossDisables);
    // A copy wakes with the template's state: it gets its own.
    _animStatus.reset();
    SetAnimStatus();
    if (_flyTarget) Services::Get<IEntranceSources>().RegisterPetFlyTarget(_flyTarget.get());
}

void MainEntranceItem_Pet::OnItemDestory() {
    if (_animStatus) _animStatus->Exit();
    if (Data) Data->Unload();
    _acrossDisables.Clear();
}

void MainEntranceItem_Pet::OnItemEnable() {
    EventCenter::AddListener(EventNames::CameraStatus, {this, &MainEntranceItem_Pet::OnCamChange}, WhileEnabled());
    // Routines end with a deactivation: the relax check starts again.
    if (_animStatus) _animStatus->Resume();
}

void MainEntranceItem_Pet::SetAnimStatus(int) {
    // Keeps a normal status that already exists, which is why waking has to reset the pointer
    // first.
    if (NormalStatus()) return;
    if (_animStatus) _animStatus->Exit();
    _animStatus = std::make_shared<AnimStatusNormal>(*this);
}

void MainEntranceItem_Pet::OnCamChange(const CameraStatus& status) {
    // Makes sure a status exists, so the pointer can be used below without a test.
    SetAnimStatus();
    _animStatus->OnCamChange(status);
}

void MainEntranceItem_Pet::OnRefreshActivityStatus(const std::string& id) {
    // Needs an exact match: unlike the base handlers, it ignores an empty id.
    if (!Data || id != Data->Id()) return;
    gameObject().SetActive(Data->IsActive());
}

void MainEntranceItem_Pet::SetNotice() {
    // Replaces the base version, so neither the red point nor the new flag is touched.
    if (_animStatus) _animStatus->SetNotice();
}

void MainEntranceItem_Pet::RemapReferences(const engine::CloneMap& map) {
    MainEntranceItem::RemapReferences(map);
    RemapRefs(map, _anim, _comeInEffectGO, _idleEffectGO, _tapItem, _flyTarget);
}

}  // namespace game
