/*
 * Plays what follows a spin: one routine takes the result, runs the sequence for its type and then
 * tells the slot manager that playing is over. The attack and raid effects are loaded ahead, kept
 * by type and switched on by events, while money, energy and shield use objects of the slot
 * itself. Hiding is mostly left to separate routines, so an effect may still show after its spin
 * has ended. A shield is finished by later events, which fly it off or turn it into spins. The
 * cash king's head frame is driven separately, by raid, camera, tutorial and popup events.
 */
#include "features/slot/SlotEffect.h"

#include <algorithm>
#include <utility>

#include "assets/AudioPlayer.h"
#include "assets/FadeImage.h"
#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Text.h"
#include "features/slot/SlotHandOvers.h"
#include "features/slot/SlotMgr.h"
#include "features/slot/SlotPeers.h"
#include "features/slot/WheelButtonEnergy.h"
#include "features/slot/WheelButtonNew.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "ui/Popup.h"

namespace game::slot {

namespace {

void ClearPlaying() {
    if (SlotMgr* mgr = SlotMgr::Instance()) mgr->SetPlaying(false);
}

// The raid's statuses the head frame follows, as the raid numbers them.
constexpr StealStatus StealPrepare{1};
constexpr StealStatus StealReady{2};
constexpr StealStatus StealBacking{5};

ISlotTutorial& Tutorial() { return Services::Get<ISlotTutorial>(); }

}  // namespace

// ---- attack and raid effects ----

SlotEffect::SlotEffectBase::SlotEffectBase(std::string assetPath) : _assetPath(std::move(assetPath)) {
    // The routine is not tied to this object and may outlive it, so it gets its own share of the
    // flag that the destructor sets to false.
    CoroutineProxy::StartWithoutStop(Init(_alive));
}

SlotEffect::SlotEffectBase::~SlotEffectBase() {
    *_alive = false;
    // Works at any stage of loading: the request exists once the load has begun, the effect only
    // after it succeeded.
    if (_request) _request->Unload();
    if (Effect) engine::Destroy(Effect);
}

// After a wait the object may be gone, so the flag is checked before a member is touched again.
// The flag is passed by value, which keeps it readable even then.
engine::Routine SlotEffect::SlotEffectBase::Init(std::shared_ptr<bool> alive) {
    co_await engine::NextFrame{};
    if (!*alive) co_return;
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(_assetPath);
    // Kept in the member so that the destructor can unload it even while the load is running; the
    // local copy serves the rest of this routine.
    _request = request;
    co_await request;
    co_await engine::NextFrame{};
    if (!*alive) co_return;
    auto prefab = request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) {
        // Never ready: the spin gives the result up after its wait.
        KTDebug::LogError(LogTag, "no effect asset \"" + _assetPath + "\"");
        co_return;
    }
    Effect = engine::Instantiate(*prefab->gameObject());
    // Stays hidden until one of the on-wheel events shows it.
    Effect->SetActive(false);
}

// ---- the component ----

void SlotEffect::Awake() {
    // The slot asset's objects, or stand-ins for a bare machine.
    if (_gainMoneyEffectList.empty()) {
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* go = engine::GameObject::Create("GainMoney" + std::to_string(i + 1), &transform());
            go->SetActive(false);
            _gainMoneyEffectList.push_back(go);
        }
    }
    if (!_lightGo) {
        _lightGo = engine::GameObject::Create("MoneyLight", &transform());
        _lightGo->SetActive(false);
    }
    if (_cashKingHead._headFrameImage) _cashKingHead._headFrameImage->set_Visible(true);
}

void SlotEffect::OnEnable() {
    EventCenter::AddListener(EventNames::StealStatus, {this, &SlotEffect::OnStealStatus}, WhileEnabled());
    EventCenter::AddListener(EventNames::ShieldGainRotateFinish, {this, &SlotEffect::OnShieldGainRotateFinish},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::WheelShieldToSpin, {this, &SlotEffect::OnWheelShieldToSpin}, WhileEnabled());
    EventCenter::AddListener(EventNames::CameraStatus, {this, &SlotEffect::OnCameraStatus}, WhileEnabled());
    EventCenter::AddListener(EventNames::GuideStepChanged, {this, &SlotEffect::OnGuideStepChanged}, WhileEnabled());
    EventCenter::AddListener(EventNames::ShowStealEffectOnWheel, {this, &SlotEffect::OnShowStealEffectOnWheel},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::ShowAttackEffectOnWheel, {this, &SlotEffect::OnShowAttackEffectOnWheel},
                             WhileEnabled());
    if (PopupMgr* popups = PopupMgr::Instance())
        Listen(popups->OnPopupActive, {this, &SlotEffect::OnPopupActive}, WhileEnabled());
    // The listeners work only while the component is enabled, so the title effect catches up here
    // with whatever changed in between.
    RefreshTitleEffect();
}

// Points the references of a cloned component at the clone's own objects; without this it would
// drive those of the original.
void SlotEffect::RemapReferences(const engine::CloneMap& map) {
    for (engine::GameObject*& effect : _gainMoneyEffectList) effect = map.Map(effect);
    _lightGo = map.Map(_lightGo);
    _cashKingHead._headFrameImage = map.Map(_cashKingHead._headFrameImage);
    _cashKingHead._titleEffectGO = map.Map(_cashKingHead._titleEffectGO);
    _cashKingHead._headEffectGO = map.Map(_cashKingHead._headEffectGO);
    _shieldEffect._animGO = map.Map(_shieldEffect._animGO);
    _shieldEffect._betAnimGO = map.Map(_shieldEffect._betAnimGO);
    _shieldEffect._effectGO = map.Map(_shieldEffect._effectGO);
    _shieldEffect._multipleText = map.Map(_shieldEffect._multipleText);
    _shieldEffect._flyShieldTrans = map.Map(_shieldEffect._flyShieldTrans);
    _shieldEffect._betFlyShieldTrans = map.Map(_shieldEffect._betFlyShieldTrans);
    _energyEffect._effectPrefab = map.Map(_energyEffect._effectPrefab);
    // A bottle already made belongs to the original. The clone starts with none and makes its own
    // in EnergyGO.
    _energyEffect._effectGO = nullptr;
}

void SlotEffect::SetMoneyEffects(std::vector<engine::GameObject*> effects, engine::GameObject* light) {
    _gainMoneyEffectList = std::move(effects);
    _lightGo = light;
}

// False means that the type already has its effect, and a second load is not started. Types other
// than attack and steal get no entry, so they return true on each call.
bool SlotEffect::Init(std::string_view slotType) {
    if (_effectDict.count(slotType)) return false;
    if (slotType == SlotResultType::Attack) {
        _effectDict.emplace(std::string(slotType), std::make_shared<SlotEffectBase>(AttackAssetPath));
    } else if (slotType == SlotResultType::Steal) {
        _effectDict.emplace(std::string(slotType), std::make_shared<SlotEffectBase>(StealAssetPath));
    }
    return true;
}

bool SlotEffect::IsReady(std::string_view slotType) const {
    if (slotType.empty()) return true;
    const auto it = _effectDict.find(slotType);
    // A type without an entry has nothing to load and counts as ready, so that a money or shield
    // result is not held up.
    return it == _effectDict.end() || it->second->IsReady();
}

engine::GameObject* SlotEffect::Effect(std::string_view slotType) const {
    const auto it = _effectDict.find(slotType);
    // May be null for a known type too, while its asset is loading or after it failed, so callers
    // test it.
    return it == _effectDict.end() ? nullptr : it->second->Effect;
}

std::string SlotEffect::MultipleText() const {
    return _shieldEffect._multipleText ? _shieldEffect._multipleText->text() : _multipleTextValue;
}

void SlotEffect::PlaySlotResultEffect(const SlotResultData& result) { StartRoutine(ShowResultEffect(result)); }

engine::Routine SlotEffect::ShowGainEnergyText(std::int32_t count, std::int32_t multiple) {
    // Multiplied in 64 bits, so the recorded text cannot overflow: count 5 with multiple 3 records
    // "+15".
    const std::int64_t gained = static_cast<std::int64_t>(count) * multiple;
    _gainTexts.push_back("+" + std::to_string(gained));
    co_await WheelButtonEnergy::ShowGainEnergyTips(static_cast<std::int32_t>(gained));
}

// Takes the result by value because the routine runs on after PlaySlotResultEffect has returned,
// when a reference could be left hanging.
engine::Routine SlotEffect::ShowResultEffect(SlotResultData result) {
    if (!result.IsDataValid) {
        // An early exit has to clear the flag as well, or the slot would go on counting as
        // playing.
        ClearPlaying();
        co_return;
    }
    if (Tutorial().IsInNoviceGuide()) {
        const engine::Until introduced{[] { return Tutorial().IsGuideIntroduceFinish(); }};
        co_await introduced;
    }
    const std::string type = result.item.type();
    if (type == SlotResultType::Money) {
        co_await PlayMoney(result.item);
    } else if (type == SlotResultType::Attack) {
        Services::Get<ISlotAttackHandOver>().MoveToAttack();
        // The hand-over is only started above; this wait is what keeps the slot marked as playing
        // meanwhile.
        co_await engine::Seconds{AttackSeconds};
    } else if (type == SlotResultType::Steal) {
        co_await PlaySteal();
    } else if (type == SlotResultType::Energy) {
        co_await PlayEnergy(result);
    } else if (type == SlotResultType::Shield) {
        co_await PlayShield(result.spin.multiple);
    }
    // A shield checks once its flight has turned into spins or landed.
    if (type != SlotResultType::Shield) Services::Get<IEnergyShortcut>().CheckEnergy();
    // A type that matches no branch comes straight here, so it cannot leave the slot marked as
    // playing.
    ClearPlaying();
}

engine::Routine SlotEffect::PlayMoney(pb::SlotItem item) {
    const auto param = static_cast<std::int32_t>(item.param());
    const std::size_t last = _gainMoneyEffectList.size() - 1;
    // Param counts from 1 and is held within the list: with six effects, 3 gives index 2, 0 gives
    // index 0 and 9 gives index 5.
    const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(std::max(param - 1, 0)), last);
    const std::size_t sound = std::min<std::size_t>(static_cast<std::size_t>(std::max(param - 1, 0)), 5);
    engine::GameObject* effect = _gainMoneyEffectList[index];
    // The same win came again while its effect was still showing. The old hiding routine is
    // stopped, as it would switch the new showing off too early, and since it can no longer take
    // back its count, that is done here.
    if (auto it = _moneyEffectHidingCoroutinesDict.find(param); it != _moneyEffectHidingCoroutinesDict.end()) {
        CountMoneyEffect(-1);
        it->second.Stop();
        _moneyEffectHidingCoroutinesDict.erase(it);
    }
    effect->SetActive(false);
    // Off for one frame and then on again, so that an effect still showing starts anew.
    co_await engine::NextFrame{};
    effect->SetActive(true);
    CountMoneyEffect(1);
    AudioPlayer::Play(GainMoneyAudioNameList[sound]);
    Global::userData->Money()->ResumeValueOnShow();
    // Started, not awaited: the spin ends without waiting for the effect to hide. The handle is
    // filed under param so that a repeat of the same win can find and stop it.
    _moneyEffectHidingCoroutinesDict[param] =
        StartRoutine(HideSlotResultEffect(std::string(SlotResultType::Money), effect, MoneyHideDelay, 0, 0, param));
}

// The common end of the effects: wait, then hide the object. Energy is the exception: it sets the
// new total and shows the gain, and leaves the bottle to PlayEnergy. The energy figures matter
// only to that branch, and param only to money.
engine::Routine SlotEffect::HideSlotResultEffect(std::string resultType, engine::GameObject* effect, double delay,
                                                 std::int64_t energyAfter, std::int64_t energyGained,
                                                 std::int32_t param) {
    co_await engine::Seconds{delay};
    if (resultType == SlotResultType::Energy) {
        Global::userData->Energy()->set_Value(energyAfter);
        co_await ShowGainEnergyText(static_cast<std::int32_t>(energyGained), 1);
        co_return;
    }
    if (effect) effect->SetActive(false);
    if (resultType == SlotResultType::Money) {
        CountMoneyEffect(-1);
        // Removes its own handle once done, so that the next win of this param does not count down
        // a second time.
        _moneyEffectHidingCoroutinesDict.erase(param);
    }
}

// Counts the money effects now showing, because they share one light. Two overlapping wins bring
// it to 2; when the first hides it is 1 and the light stays on, and at 0 it goes out.
void SlotEffect::CountMoneyEffect(int delta) {
    _playNum = std::max(0, _playNum + delta);
    _lightGo->SetActive(_playNum > 0);
}

engine::Routine SlotEffect::PlaySteal() {
    // The raid effect's clip has no pose to play headless; its object is what shows.
    EventCenter::Invoke(EventNames::ToSteal);
    co_await engine::Seconds{6.0};
    // Hides the effect without holding up this routine, so the spin lasts eight seconds in all,
    // six before this and two after. The effect may be null here, which the hiding routine allows
    // for.
    StartRoutine(HideSlotResultEffect(std::string(SlotResultType::Steal), Effect(SlotResultType::Steal), 0, 0, 0, 0));
    co_await engine::Seconds{2.0};
}

// Makes the bottle on first need and hands out the same one until PlayEnergy gives it up. Without
// a prefab the result is null, and the energy sequence then runs with its sounds and waits alone.
engine::GameObject* SlotEffect::EnergyGO() {
    if (!_energyEffect._effectGO && _energyEffect._effectPrefab) {
        _energyEffect._effectGO = engine::Instantiate(*_energyEffect._effectPrefab, &transform());
        _energyEffect._effectGO->SetActive(false);
    }
    return _energyEffect._effectGO;
}

engine::Routine SlotEffect::PlayEnergy(SlotResultData result) {
    engine::GameObject* bottle = EnergyGO();
    AudioPlayer::Play("WheelWinSpins.mp3");
    co_await PlayEnergyBottle(bottle);
    // The new total and the gain text run beside the one-second wait below, while the bottle is
    // still there.
    StartRoutine(HideSlotResultEffect(std::string(SlotResultType::Energy), bottle, 0, result.TotalEnergy,
                                      result.totalNum, 0));
    co_await engine::Seconds{1.0};
    Tutorial().SetEnergyBottleEffectStatus(true);
    if (bottle) {
        // Forgotten before it is destroyed, so that EnergyGO makes a fresh bottle next time and
        // does not hand out a dead one. The comparison spares a bottle that has taken its place
        // meanwhile.
        if (_energyEffect._effectGO == bottle) _energyEffect._effectGO = nullptr;
        engine::Destroy(bottle);
    }
}

// Restarts the bottle's animation from the beginning and returns when it has finished, but not
// before the two sounds have had their 2.2 seconds.
engine::Routine SlotEffect::PlayEnergyBottle(engine::GameObject* bottle) {
    engine::anim::SkeletonAnimation* skeleton =
        bottle ? bottle->GetComponentInChildren<engine::anim::SkeletonAnimation>(true) : nullptr;
    if (bottle) bottle->SetActive(false);
    if (skeleton) {
        skeleton->set_enabled(false);
        // Rebuilds the skeleton even if it was set up before, so nothing of an earlier state
        // carries over. It is disabled meanwhile and enabled again after the frame ends.
        skeleton->Initialize(true);
    }
    co_await engine::EndOfFrame{};
    engine::anim::TrackEntry* entry = nullptr;
    if (skeleton) {
        skeleton->set_enabled(true);
        if (engine::anim::AnimationState* state = skeleton->animationState()) {
            entry = state->SetAnimation(0, EnergyBottleAnimation, false);
            if (entry) entry->set_timeScale(1);
        }
    }
    // Shown only now, with the animation already set, so that the bottle does not appear in a pose
    // left from before.
    if (bottle) bottle->SetActive(true);
    // Shared with the entry's listeners, which may outlive this routine.
    auto complete = std::make_shared<bool>(entry == nullptr);
    if (entry) {
        // The listener may fire after the bottle is destroyed, so it holds a checked reference in
        // place of a bare pointer.
        const engine::Ref<engine::GameObject> target(bottle);
        // The clip itself says when the bottle moves: at its move event the object glides to the
        // height of the wheel button in 0.4 seconds.
        entry->onEvent += [target](engine::anim::TrackEntry&, const engine::anim::SkeletonEvent& e) {
            if (e.name != EnergyBottleMoveEvent || !target) return;
            engine::anim::TweenMoveY(target->transform(), WheelButtonNew::WheelButtonPosition.y, 0.4f)
                .SetEase(engine::anim::Ease::InOutSine)
                .SetTarget(target.get());
        };
        entry->onComplete += [complete](engine::anim::TrackEntry&) { *complete = true; };
        // An animation that is replaced or cleared ends without completing, so this event also
        // sets the flag; otherwise the wait below could last for ever.
        entry->onEnd += [complete](engine::anim::TrackEntry&) { *complete = true; };
    }
    AudioPlayer::Play("Destiny_Tili_Show.mp3");
    co_await engine::Seconds{1.0};
    AudioPlayer::Play("Destiny_Tili_Action.mp3");
    co_await engine::Seconds{1.2};
    // Without an entry the flag was true from the start, so a missing skeleton or animation does
    // not block here.
    const engine::Until done{[complete] { return *complete; }};
    co_await done;
    Global::userData->Energy()->ResumeValueOnShow();
}

engine::GameObject* SlotEffect::ShieldAnimObject() const {
    return _shieldMultiple >= 2 ? _shieldEffect._betAnimGO : _shieldEffect._animGO;
}

engine::Routine SlotEffect::PlayShield(std::int32_t multiple) {
    // Remembered because the flight starts later, from an event that does not carry the multiple,
    // and has to find the same animation object again.
    _shieldMultiple = multiple;
    if (multiple >= 2) {
        _multipleTextValue = "x" + std::to_string(multiple);
        if (_shieldEffect._multipleText) _shieldEffect._multipleText->set_text(_multipleTextValue);
    }
    // A single shield has no multiple to tell: its label, blank or an earlier bet's, stays out of sight.
    if (_shieldEffect._multipleText) _shieldEffect._multipleText->gameObject().SetActive(multiple >= 2);
    co_await engine::Seconds{0.1};
    if (_shieldEffect._effectGO) _shieldEffect._effectGO->SetActive(true);
    if (engine::GameObject* anim = ShieldAnimObject()) {
        // Switched off and on so that the animation restarts if it was left active.
        anim->SetActive(false);
        anim->SetActive(true);
    }
    // The id is kept so that ShieldFly can pause and resume this very sound.
    _shieldEffect._gainAudioId = AudioPlayer::Play("WheelWinShield.mp3");
    co_await engine::Seconds{2.5};
}

void SlotEffect::OnShieldGainRotateFinish() { StartRoutine(ShieldFly()); }

engine::Routine SlotEffect::ShieldFly() {
    engine::GameObject* anim = ShieldAnimObject();
    if (Tutorial().IsInNoviceGuide()) {
        // In the tutorial the flight is held back and the sound pauses with it; the shield stays
        // in view until the wait is over.
        AudioPlayer::Instance().Pause(_shieldEffect._gainAudioId);
        co_await engine::Seconds{Tutorial().WheelAnimationPauseTime()};
        AudioPlayer::Instance().UnPause(_shieldEffect._gainAudioId);
    }
    if (anim) anim->SetActive(false);
    engine::Transform* from =
        _shieldMultiple > 1 ? _shieldEffect._flyShieldTrans : _shieldEffect._betFlyShieldTrans;
    // With no start point set, the shield flies from this object's own position.
    EventCenter::Invoke(EventNames::ShieldFly, from ? from->position() : transform().position());
}

void SlotEffect::OnWheelShieldToSpin(const std::int32_t& count) { StartRoutine(ChangeShieldToEnergy(count)); }

engine::Routine SlotEffect::ChangeShieldToEnergy(std::int32_t count) {
    auto energy = Global::userData->Energy();
    energy->set_Value(energy->Value());
    co_await engine::Seconds{0.2};
    // Only one gain text runs at a time: a newer shield gain cuts off the one before.
    _changeShieldToEnergyCoroutine.Stop();
    _changeShieldToEnergyCoroutine = StartRoutine(ShowGainEnergyText(count, 1));
    // Waits on a copy of the handle, since another event may put a new routine in the member
    // meanwhile.
    const engine::RoutineHandle gain = _changeShieldToEnergyCoroutine;
    co_await gain;
    // The energy check that ShowResultEffect leaves out for shields is made here, once the spins
    // have been shown.
    Services::Get<IEnergyShortcut>().CheckEnergy();
}

void SlotEffect::OnShowStealEffectOnWheel() {
    engine::GameObject* effect = Effect(SlotResultType::Steal);
    // If the asset is not loaded there is nothing to show or hide, and the event passes without
    // effect.
    if (!effect) return;
    effect->SetActive(true);
    StartRoutine(
        HideSlotResultEffect(std::string(SlotResultType::Steal), effect, StealEffectOnWheelSeconds, 0, 0, 0));
}

void SlotEffect::OnShowAttackEffectOnWheel() { StartRoutine(ShowAttackEffectOnWheel()); }

engine::Routine SlotEffect::ShowAttackEffectOnWheel() {
    const engine::Until onWheel{[] { return Services::Get<INavigation>().IsOnWheelPage(); }};
    co_await onWheel;
    // Looked up after the wait, not before, as the asset may have arrived while another page was
    // open.
    engine::GameObject* effect = Effect(SlotResultType::Attack);
    if (!effect) co_return;
    effect->SetActive(true);
    co_await HideSlotResultEffect(std::string(SlotResultType::Attack), effect, AttackEffectOnWheelSeconds, 0, 0, 0);
}

// ---- the cash king's head frame ----

void SlotEffect::RefreshTitleEffect() {
    if (!_cashKingHead._titleEffectGO) return;
    // Three conditions must hold together: the wheel page is open, the tutorial is not running and
    // no popup is active. The camera, guide and popup listeners all call this, so a change in one
    // is judged with the other two.
    _cashKingHead._titleEffectGO->SetActive(Services::Get<INavigation>().IsOnWheelPage() &&
                                            !Tutorial().IsInNoviceGuide() && !PopupMgr::IsPopupActive());
}

void SlotEffect::OnCameraStatus(const CameraStatus&) { RefreshTitleEffect(); }
void SlotEffect::OnGuideStepChanged(const std::int32_t&) { RefreshTitleEffect(); }
void SlotEffect::OnPopupActive(bool) { RefreshTitleEffect(); }

void SlotEffect::OnStealStatus(const StealStatus& status) {
    if (status == StealPrepare || status == StealBacking) {
        if (_cashKingHead._headFrameImage) _cashKingHead._headFrameImage->FadeIn();
        // Stops a flash still running, because its last step would switch the effect off in the
        // middle of the new one.
        _headEffectRoutine.Stop();
        _headEffectRoutine = StartRoutine(FlashHeadEffect());
    } else if (status == StealReady) {
        // Shows the frame at once, with no fade and no flash. Statuses other than the three named
        // leave it as it is.
        if (_cashKingHead._headFrameImage) _cashKingHead._headFrameImage->set_Visible(true);
    }
}

// Lit from 0.55 to 4.55 seconds after the start. If a run is stopped while lit, the effect stays
// on until the run that replaced it switches it off.
engine::Routine SlotEffect::FlashHeadEffect() {
    co_await engine::Seconds{0.55};
    if (_cashKingHead._headEffectGO) _cashKingHead._headEffectGO->SetActive(true);
    co_await engine::Seconds{4.0};
    if (_cashKingHead._headEffectGO) _cashKingHead._headEffectGO->SetActive(false);
}

}  // namespace game::slot
