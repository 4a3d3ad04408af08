/*
 * Turns touches on the spin button into state changes, shows those states, and starts the spins. A
 * touch goes from LongPressButton to a handler here and on to WheelButtonMgr::ChangeCurrentState,
 * whose event comes back to OnStateChanged; that sets _clicked and plays the animations. No
 * handler spins by itself: Update looks at the state and _clicked and calls Play when the energy
 * covers the bet and the wheel is at rest. The energy is cached from its change event, and _time
 * is shared by the spins and the idle light effect.
 */
#include "features/slot/WheelButtonNew.h"
#include "assets/AudioPlayer.h"
#include "features/slot/SlotPeers.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Listen.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/slot/Slot.h"
#include "features/slot/SlotMgr.h"
#include "features/slot/WheelBetController.h"
#include "features/slot/WheelButtonMgr.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "state/INavigation.h"
#include "ui/LongPressButton.h"

ISLAND_PROCESS_STATE("WheelButtonNew.statics", [] {
    game::slot::WheelButtonNew::WheelButtonPosition = {};
    game::slot::WheelButtonNew::PawIconTrans = nullptr;
});

namespace game::slot {

namespace {

// Built on first use and then kept, so Awake subscribes with a name that does not depend on the
// order in which static objects are set up.
const TypedOwnedEventName<std::int64_t>& EnergyEvent() {
    static const TypedOwnedEventName<std::int64_t> name = UserPropertyData::GetPropertyChangeEventName("tili");
    return name;
}

// Reads the live amount, whereas _energyCacheValue changes with the energy event. Awake uses it to
// fill the cache and Update to check a shortage once more.
std::int32_t EnergyNow() { return Global::userData ? Global::userData->Energy()->ValueInt() : 0; }

bool InTutorial() { return Global::userData && Global::userData->IsOnNoviceGuide(); }

bool SpinInProgress() { return SlotMgr::Instance() && SlotMgr::Instance()->IsPlaying(); }

bool Guiding() { return Services::Get<IGuide>().IsGuidingIncludeOptional(); }

}  // namespace

void WheelButtonNew::Awake() {
    _transform = &transform();
    _animator = gameObject().GetComponent<engine::anim::Animator>();
    _longPress = gameObject().GetComponent<LongPressButton>();
    if (engine::GameObject* icon = engine::ObjectAt(*_transform, "BgBase/Icon")) {
        _iconGo = icon;
        icon->SetActive(false);
        // The shared pointer is published and a copy is kept in _pawIcon, so that
        // OnComponentDestroy can tell whether the published icon is still its own.
        PawIconTrans = _pawIcon = dynamic_cast<engine::ui::RectTransform*>(&icon->transform());
    }
    if (engine::GameObject* bg = engine::ObjectAt(*_transform, "BgBase/ProgressBlackBg"))
        _progressBlackBg = bg->GetComponent<engine::ui::Image>();
    if (engine::GameObject* progress = engine::ObjectAt(*_transform, "Progress")) {
        _progress = progress->GetComponent<engine::ui::Image>();
        _progressAnimator = progress->GetComponent<engine::anim::Animator>();
    }
    if ((_lightEffectGo = engine::ObjectAt(*_transform, "LightEffectContainer"))) _lightEffectGo->SetActive(false);
    // While this object wakes, its children do not count as active yet, and the
    // skeleton's own creation (which builds its state) has not run.
    _skeleton = gameObject().GetComponentInChildren<engine::anim::SkeletonGraphic>(true);
    // This has to come before the handler is attached: without an animation state none would be,
    // and "clickComplete" could never clear _isPlayAni.
    if (_skeleton) _skeleton->Initialize(false);
    if (_skeleton && _skeleton->animationState())
        _skeleton->animationState()->onEvent += [this](engine::anim::TrackEntry&, const engine::anim::SkeletonEvent& e) {
            OnSkeletonEvent(e.name);
        };

    if (LongPressButton* press = _longPress.get()) {
        Listen(press->OnFingerDown, {this, &WheelButtonNew::OnFingerDown}, this);
        Listen(press->OnFingerUp, {this, &WheelButtonNew::OnFingerUp}, this);
        Listen(press->OnPressing, {this, &WheelButtonNew::OnPressing}, this);
        Listen(press->OnLongPress, {this, &WheelButtonNew::OnLongPress}, this);
    }
    EventCenter::AddListener(WheelButtonMgr::StateChangedEvent, {this, &WheelButtonNew::OnStateChanged}, this);
    EventCenter::AddListener(EventNames::OnSelectedPageChange, {this, &WheelButtonNew::OnPageSelected}, this);
    // The wheel page is shown only once the camera has got there too: the first page
    // change can come before the main scene's camera does.
    EventCenter::AddListener(EventNames::CameraStatus, {this, &WheelButtonNew::OnCameraStatus}, this);
    EventCenter::AddListener(EnergyEvent(), {this, &WheelButtonNew::OnEnergyChanged}, this);
    SetProgress(0);
    // The event reports changes only, so the cache needs a starting value; without it the button
    // would refuse to spin until the energy next changed.
    _energyCacheValue = EnergyNow();
    _time = engine::Time::time();
    if (WheelButtonMgr* mgr = WheelButtonMgr::Instance()) mgr->SetButton(this);
}

void WheelButtonNew::Start() {
    WheelButtonPosition = _transform->position() + engine::Vector3{0, 120, 0};
    if (!_registeredTarget) {
        _registeredTarget = true;
        Services::Get<IGuide>().SetTarget(static_cast<GuideTargetID>(GuideTargetWheel), _transform,
                                          static_cast<GuideTargetType>(GuideTargetTypeWheelButton));
    }
}

// Both pointers are cleared only if they still belong to this button, since another one may have
// registered itself before this one is destroyed.
void WheelButtonNew::OnComponentDestroy() {
    if (WheelButtonMgr* mgr = WheelButtonMgr::Instance(); mgr && mgr->Button() == this) mgr->SetButton(nullptr);
    if (_pawIcon && PawIconTrans == _pawIcon) PawIconTrans = nullptr;
}

bool WheelButtonNew::IsAutoPlay() const {
    WheelButtonMgr* mgr = WheelButtonMgr::Instance();
    return mgr && mgr->IsAutoPlay();
}

bool WheelButtonNew::IsClickable() const { return Covers(WheelBetController::ChosenMultiple()); }

// The test against 1 matters for a multiple of 0 or less, which would otherwise pass with no
// energy. With 5 energy, a multiple of 5 is covered and 10 is not.
bool WheelButtonNew::Covers(std::int32_t multiple) const {
    return _energyCacheValue >= 1 && _energyCacheValue >= multiple;
}

bool WheelButtonNew::IsOnWheelPage() const { return Services::Get<INavigation>().IsOnWheelPage(); }

bool WheelButtonNew::CanTriggerAutoPlay() const {
    WheelButtonMgr* mgr = WheelButtonMgr::Instance();
    return mgr && mgr->IsAutoPlayUnlocked() && !InTutorial();
}

bool WheelButtonNew::IsWheelPlaying() const { return Slot::Instance() && SpinInProgress(); }

bool WheelButtonNew::LightEffectShown() const { return _lightEffectGo && _lightEffectGo->activeSelf(); }

void WheelButtonNew::ShowIcon(bool show) {
    if (_iconGo) _iconGo->SetActive(show);
}

void WheelButtonNew::OnFingerDown() {
    WheelButtonMgr* mgr = WheelButtonMgr::Instance();
    if (!mgr) return;
    // A press during auto-play asks to end it and does not count as a click, so that same press
    // starts no spin. The change is not forced, so auto-play held by KeepAutoPlay goes on.
    mgr->ChangeCurrentState(IsAutoPlay() ? WheelButtonState::FingerUp : WheelButtonState::FingerDown, false);
}

void WheelButtonNew::OnPressing(float seconds) {
    if (!CanTriggerAutoPlay() || !_longPress) return;
    // The bar stays empty for the delay and fills over what remains of the threshold. With a delay
    // of 0.2 s and a threshold of 1 s, for example, 0.6 s of pressing gives 0.4 / 0.8 = 0.5. A
    // threshold no longer than the delay gives 0 instead of a division by zero.
    const float span = _longPress->DurationThreshold - ShowAutoPrgressDelayTime;
    SetProgress(span > 0 ? std::max(seconds - ShowAutoPrgressDelayTime, 0.0f) / span : 0.0f);
}

void WheelButtonNew::OnLongPress() {
    WheelButtonMgr* mgr = WheelButtonMgr::Instance();
    if (!mgr || !IsClickable() || !CanTriggerAutoPlay()) return;
    // Exactly 1 is what makes SetProgress play the loop animation. The AutoPlay case of
    // OnStateChanged leaves the progress alone, so the bar stays full.
    SetProgress(1);
    mgr->ChangeCurrentState(WheelButtonState::AutoPlay, false);
}

void WheelButtonNew::OnFingerUp() {
    WheelButtonMgr* mgr = WheelButtonMgr::Instance();
    // Lifting the finger after a long press must not end the auto-play it has just started. When
    // the energy no longer covers the bet, the release falls through and asks for FingerUp.
    if (IsAutoPlay() && IsClickable()) return;
    SetProgress(0);
    if (mgr) mgr->ChangeCurrentState(WheelButtonState::FingerUp, false);
}

void WheelButtonNew::SetProgress(float value) {
    _progressValue = value;
    if (_progress) _progress->set_fillAmount(value);
    if (_progressBlackBg) _progressBlackBg->set_color({1, 1, 1, value});
    // The comparison is exact, so a bar that is nearly full still plays the normal animation.
    if (_progressAnimator) _progressAnimator->Play(value == 1.0f ? PROGRESS_LOOP : PROGRESS_NORMAL);
}

void WheelButtonNew::OnStateChanged(const WheelButtonState& state) {
    switch (state) {
        case WheelButtonState::FingerUp:
            _clicked = false;
            SetProgress(0);
            AudioPlayer::Play("ButtonUp.mp3");
            if (_animator) _animator->Play(ANI_UP);
            PlaySkeleton(SkeletonNormal);
            break;
        // _clicked stays set until the next FingerUp, which is how Update knows that the finger is
        // still down. Going on to AutoPlay does not clear it.
        case WheelButtonState::FingerDown:
            _clicked = true;
            AudioPlayer::Play("ButtonDown.mp3");
            AudioPlayer::Play("ButtonWheelStart.mp3");
            if (_animator) _animator->Play(ANI_DOWN);
            PlaySkeleton(SkeletonClick);
            break;
        case WheelButtonState::AutoPlay:
            if (_animator) _animator->Play(ANI_PRESSING);
            PlaySkeleton(SkeletonHold);
            break;
    }
}

// A return to normal right after a click is dropped so that the click animation can play out, and
// a new click is dropped while the last one has not reported "clickComplete". The hold animation
// is the only one that loops, and after it the normal one is accepted again.
void WheelButtonNew::PlaySkeleton(const std::string& name) {
    if (_lastSkeletonAni == SkeletonClick && name == SkeletonNormal) return;
    if (_isPlayAni && name == SkeletonClick) return;
    _lastSkeletonAni = name;
    if (name == SkeletonClick) _isPlayAni = true;
    if (_skeleton && _skeleton->animationState()) _skeleton->animationState()->SetAnimation(0, name, name == SkeletonHold);
}

void WheelButtonNew::OnSkeletonEvent(const std::string& name) {
    if (name == "clickComplete") _isPlayAni = false;
}

// Both handlers ignore what the event carries and ask the navigation, so either order of page and
// camera events ends in the same result.
void WheelButtonNew::OnCameraStatus(const CameraStatus&) { set_enabled(IsOnWheelPage()); }
void WheelButtonNew::OnPageSelected(const SelectPageChangeParam&) { set_enabled(IsOnWheelPage()); }

void WheelButtonNew::OnEnergyChanged(const std::int64_t& value) { _energyCacheValue = static_cast<std::int32_t>(value); }

void WheelButtonNew::Update() {
    // Held, it plays or asks for energy; else it only lights its effect on time.
    engine::CatchUpAtRest(*this);
    if (!IsOnWheelPage() || Global::gameStatus != GameStatus::Playing) return;
    WheelButtonMgr* mgr = WheelButtonMgr::Instance();
    if (!mgr) return;
    // The bet the energy is checked against is the bet the spin is played with.
    const std::int32_t bet = WheelBetController::ChosenMultiple();
    // Taken once, before the shortage branch can lower the bet, so the affordability check and the
    // Play call below agree on the same number.
    const bool clickable = Covers(bet);
    const bool spinning = SpinInProgress();
    GameStateMgr* states = GameStateMgr::Instance();
    bool held = false;
    if (states && states->WheelButonEnabled().Value()) {
        held = mgr->IsAutoPlay() || _clicked;
        // A shortage is raised only between spins and outside the tutorial and guides. The change
        // is forced because auto-play held by KeepAutoPlay would otherwise stay on; OnStateChanged
        // then clears _clicked, so a press asks for energy once and not in each frame.
        if (held && _energyCacheValue < bet && !spinning && !InTutorial() && !Guiding()) {
            mgr->ChangeCurrentState(WheelButtonState::FingerUp, true);
            Services::Get<IEnergyShortcut>().CheckEnergy();
        }
    }
    // Read again: the energy check above may have lowered the bet already.
    if (held && !clickable && !mgr->KeepAutoPlay && !spinning && EnergyNow() < WheelBetController::ChosenMultiple())
        EventCenter::Invoke(EventNames::WheelEngryNotEnough);
    // This is no one-time trigger: while the finger or auto-play holds the button, the next spin
    // starts as soon as the last one has ended. The shortage branch cannot have run in the same
    // frame, since it needs energy below the bet.
    if (held && clickable && !spinning) Play(bet);
    if (held) engine::DueEveryFrame(*this);
    const float now = engine::Time::time();
    // The effect lights when the button has been idle and affordable for the minimum gap since
    // _time, which Awake, a spin and the effect itself all reset.
    if (clickable && !held && !spinning && now - _time > PlayLightEffectGapMinTime && _lightEffectGo &&
        Services::Get<IDeviceEffects>().SupportsLightEffect()) {
        _lightEffectGo->SetActive(true);
        _time = now;
    }
    // Stands outside the idle check so that an effect already lit is also put out while the button
    // is held or the wheel spins.
    if (now - _time > PlayLightEffectDurationTime && _lightEffectGo && _lightEffectGo->activeSelf())
        _lightEffectGo->SetActive(false);
}

void WheelButtonNew::Play(std::int32_t multiple) {
    SlotMgr* slot = SlotMgr::Instance();
    WheelButtonMgr* mgr = WheelButtonMgr::Instance();
    if (!slot || !mgr || !Slot::Instance()) return;
    if (InTutorial()) {
        ISlotTutorial& tutorial = Services::Get<ISlotTutorial>();
        if (!tutorial.CanPlayWheel()) return;
        // The permission is taken back and the button disabled before the spin starts, so a finger
        // still held down cannot start a second spin in the same tutorial step.
        tutorial.ForbidNextSpin();
        if (GameStateMgr* states = GameStateMgr::Instance())
            states->WheelButonEnabled().SetValue(false, GameStateChannel::Guide);
    }
    // The multiple comes in as an argument and is not read again, so the spin uses the bet that
    // Update checked against the energy. The auto-play flag is the state at this moment.
    slot->PlaySlot(SlotSpin{multiple, mgr->IsAutoPlay()});
    _time = engine::Time::time();
    // The running guide hears that the wheel plays (its step waits on it).
    if (Guiding()) EventCenter::Invoke(EventNames::GuideEventWheelPlaying, true);
}

}  // namespace game::slot
