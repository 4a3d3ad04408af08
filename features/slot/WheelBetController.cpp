/*
 * Runs the bet selector on the wheel page: a button that steps through the multiples, an indicator
 * that shows the highest unlocked one, and a controller that keeps both in line with the player's
 * energy. `BetData` holds the shared state, and the parts talk mostly through `EventCenter`. A new
 * multiple arrives as `WheelMultipleChange`, and the controller's handler stores it and updates
 * the button. Energy changes recompute the usable multiples first, and the indicator is refreshed
 * from the outcome. Nothing is computed until `BetData` reports that it is initialised.
 */
#include "features/slot/WheelBetController.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/FormatOrText.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "features/slot/SlotPeers.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/Clock.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "features/slot/BetData.h"
#include "features/slot/SlotMgr.h"
#include "features/slot/BetTips.h"
#include "features/slot/WheelButtonMgr.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "state/INavigation.h"
#include "state/TaskManager.h"
#include "ui/LongPressButton.h"

namespace game::slot {

namespace {

// Zero until the user data exists, so an early caller sees a player without energy.
std::int32_t EnergyNow() { return Global::userData ? Global::userData->Energy()->ValueInt() : 0; }
bool SpinInProgress() { return SlotMgr::Instance() && SlotMgr::Instance()->IsPlaying(); }
// Microseconds times 10 gives units of 100 nanoseconds: one second is 10,000,000 ticks.
// `TopGuardTicks` is compared with differences of this value, so it has to be in the same unit.
std::int64_t NowTicks() { return engine::Clock::Current().UtcNowMicros() * 10; }

engine::Transform* Child(engine::Transform& root, std::string_view path) { return root.Find(path); }

}  // namespace

// ---- the button ----

void WheelBetButton::Awake() {
    _transfrom = &transform();
    _betBtn = gameObject().GetComponent<LongPressButton>();
    _currentBetLevelText = engine::ComponentAt<engine::ui::Text>(*_transfrom, "BetNum");
    _animator = gameObject().GetComponent<engine::anim::Animator>();
    if (LongPressButton* btn = _betBtn.get()) {
        btn->onClick().AddListener({this, &WheelBetButton::OnClick});
        Listen(btn->OnFingerDown, {this, &WheelBetButton::OnFingerDown}, this);
        Listen(btn->OnFingerUp, {this, &WheelBetButton::OnFingerUp}, this);
    }
    HandelBetBtnState();
    SetCurrentBetLevelText(BetData::SavedMultiple());
}

void WheelBetButton::Start() {
    Services::Get<IGuide>().SetTarget(static_cast<GuideTargetID>(BetMultipleButtonTarget), _transfrom,
                                      GuideTargetType::UI);
}

// Switches the whole object, not just the button component, so it has to be called again whenever
// the unlock state may have changed.
void WheelBetButton::HandelBetBtnState() { gameObject().SetActive(BetData::IsUnlocked()); }

void WheelBetButton::SetCurrentBetLevelText(std::int32_t multiple) {
    if (_currentBetLevelText) _currentBetLevelText->set_text("*" + std::to_string(multiple));
}

void WheelBetButton::PlayShowAni() {
    // The active state is settled first, so that the animation is asked of an object that is
    // already shown.
    HandelBetBtnState();
    if (_animator) _animator->Play(ANI_SHOW);
}

void WheelBetButton::ChangeMultiple(std::int32_t value) { BetTips::ChangeMultiple(std::max(1, value)); }

// A running spin or disabled content refuses the tap outright. The forced unlock guide stands in
// only for the wheel button's own enabled flag, so the guide cannot change the bet in the middle
// of a spin.
bool WheelBetButton::CanAct() const {
    GameStateMgr* states = GameStateMgr::Instance();
    if (SpinInProgress() || !states || !states->ContentEnabled().Value()) return false;
    return states->WheelButonEnabled().Value() ||
           Services::Get<IGuide>().IsForceGuideingById(WheelBetController::GuideBetUnlockMultiple);
}

void WheelBetButton::OnClick() {
    WheelButtonMgr* mgr = WheelButtonMgr::Instance();
    // Without a button manager only `CanAct` decides.
    if (!CanAct() || (mgr && !mgr->IsCanResponseClickSignal(false))) return;
    if (!BetData::IsUnlocked()) {
        BetTips::ShowUnlockTip();
        return;
    }
    // A saved multiple can lie above the unlocked one after energy has dropped. With 10 saved and
    // 5 unlocked the tap asks for a step down; at 5 or below it asks for a step up.
    const std::int32_t direction = BetData::SavedMultiple() > BetData::UnlockedMultiple() ? -1 : 1;
    const std::int32_t next = BetData::GetMultiple(direction);
    const std::int64_t now = NowTicks();
    // Remembers when the tap reached the top, for the guard below. If the top is 5, the tap that
    // selects 5 sets the stamp. A further tap whose next value is 1 shows the maximum tip and
    // keeps 5 while the guard time runs, and changes to 1 after it. This stops quick tapping from
    // overshooting the top.
    if (next == BetData::UnlockedMultiple()) _pressedTimeStamp = now;
    if (next == 1 && now - _pressedTimeStamp < TopGuardTicks) {
        BetTips::ShowBetTips(Language::GetText("UIBet.Tip.MaxMutiple"));
        return;
    }
    ChangeMultiple(next);
}

void WheelBetButton::OnFingerDown() {
    if (_animator) _animator->Play(ANI_DOWN);
}

void WheelBetButton::OnFingerUp() {
    if (_animator) _animator->Play(ANI_UP);
}

// ---- the indicator ----

void WheelBetMultipleIndicator::Awake() {
    _transform = &transform();
    _multipleText = engine::ComponentAt<engine::ui::Text>(*_transform, "Multiple/Text");
    _multipleTips = engine::ComponentAt<engine::ui::Text>(*_transform, "BetNewLevelTip/tips");
    _betAni = gameObject().GetComponent<engine::anim::Animator>();
    _canvas = gameObject().GetComponent<engine::ui::CanvasGroup>();
    // The alpha calls need a canvas group, so one is added when the object has none. It starts
    // invisible until a refresh or a page change shows it.
    if (!_canvas) _canvas = gameObject().AddComponent<engine::ui::CanvasGroup>();
    _canvas->set_alpha(0);
    EventCenter::AddListener(EventNames::OnSelectedPageChange, {this, &WheelBetMultipleIndicator::OnSelectedPageChange},
                             this);
    EventCenter::AddListener(EventNames::WheelAutoPlayGuideChange,
                             {this, &WheelBetMultipleIndicator::OnAutoPlayGuideChange}, this);
    EventCenter::AddListener(EventNames::FucConfigBack, {this, &WheelBetMultipleIndicator::OnFucConfigBack}, this);
}

float WheelBetMultipleIndicator::Alpha() const { return _canvas ? _canvas->alpha() : 0; }

void WheelBetMultipleIndicator::SetAlpha(float alpha) {
    if (_canvas) _canvas->set_alpha(alpha);
}

// Refreshes visibility and texts. `playAni` starts the loop animation as well, but only once
// betting is unlocked; callers that play their own show animation next pass false.
void WheelBetMultipleIndicator::SetIndicator(bool playAni) {
    const bool unlocked = BetData::IsUnlocked();
    SetAlpha(unlocked && Services::Get<INavigation>().IsOnWheelPage() ? 1.0f : 0.0f);
    // Drops a text update still waiting from an earlier call, so only the latest one writes.
    _texts.Stop();
    _texts = StartRoutine(SetTextsLater());
    if (playAni && unlocked) {
        if (_betAni) _betAni->SetTrigger(TRIGGER_LOOP);
        _hasChangeState = true;
    }
}

engine::Routine WheelBetMultipleIndicator::SetTextsLater() {
    co_await engine::Seconds{0.3f};
    // Read after the wait, so the text shows the multiple unlocked by then, not the one at the
    // time of the call.
    const std::string text = FormatOrText(Language::GetText("HighLevelMultiple.Tips"), BetData::UnlockedMultiple());
    if (_multipleText) _multipleText->set_text(text);
    if (_multipleTips) _multipleTips->set_text(text);
}

void WheelBetMultipleIndicator::PlayBetAni() {
    // The first showing and later ones use different triggers. A loop started by `SetIndicator`
    // also counts as the first.
    if (_betAni) _betAni->SetTrigger(_hasChangeState ? TRIGGER_SHOWAGAIN : TRIGGER_SHOW);
    _hasChangeState = true;
}

void WheelBetMultipleIndicator::OnBetAniTipEnd() {
    if (_betAni) _betAni->SetTrigger(TRIGGER_LOOP);
}

// Lets a caller that knows only the method's name reach `OnBetAniTipEnd`; false tells it that the
// name is not handled here.
bool WheelBetMultipleIndicator::OnMessage(std::string_view method, std::string_view) {
    if (method != "OnBetAniTipEnd") return false;
    OnBetAniTipEnd();
    return true;
}

void WheelBetMultipleIndicator::OnSelectedPageChange(const SelectPageChangeParam& change) {
    // Ends a fade still under way, which would otherwise bring the indicator back after the player
    // has left the page.
    _visibility.Stop();
    if (change.SelectedPage == NavigationPageIndex::Wheel) {
        _visibility = StartRoutine(FadeIn());
    } else {
        SetAlpha(0);
    }
}

engine::Routine WheelBetMultipleIndicator::FadeIn() {
    co_await engine::Seconds{0.4f};
    const float from = Alpha();
    float elapsed = 0;
    while (elapsed < 0.5f) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        // Blends from the alpha found after the delay, not from zero. From 0.4, a quarter second
        // in gives 0.4 + 0.6 × 0.5 = 0.7. The cap keeps a long last frame from passing 1.
        SetAlpha(from + (1 - from) * std::min(1.0f, elapsed / 0.5f));
    }
}

void WheelBetMultipleIndicator::OnAutoPlayGuideChange(const bool& show) { SetAlpha(show ? 1.0f : 0.0f); }

void WheelBetMultipleIndicator::OnFucConfigBack() { SetIndicator(true); }

// ---- the controller ----

void WheelBetController::Awake() {
    _transform = &transform();
    if (engine::Transform* b = Child(*_transform, "BetBtn")) {
        _betButton = b->gameObject().GetComponent<WheelBetButton>();
        // Reuses a component already on the child and adds one otherwise, so there is no second
        // set of listeners.
        if (!_betButton) _betButton = b->gameObject().AddComponent<WheelBetButton>();
    }
    if (engine::Transform* i = Child(*_transform, "MultipleIndicator")) {
        _betMultipleIndicator = i->gameObject().GetComponent<WheelBetMultipleIndicator>();
        if (!_betMultipleIndicator) _betMultipleIndicator = i->gameObject().AddComponent<WheelBetMultipleIndicator>();
    }
    EventCenter::AddListener(EventNames::WheelMultipleChange, {this, &WheelBetController::OnMultipleChange}, this);
    EventCenter::AddListener(EventNames::BetMultipleGuidePlayFinish, {this, &WheelBetController::OnGuidePlayFinish},
                             this);
    EventCenter::AddListener(EventNames::BetMultipleNewGuideStarting, {this, &WheelBetController::OnNewGuideStarting},
                             this);
    EventCenter::AddListener(EventNames::BeforePropertyChanged, {this, &WheelBetController::OnBeforePropertyChanged},
                             this);
    EventCenter::AddListener(EventNames::BetMultipleChangeSignal, {this, &WheelBetController::OnChangeSignal}, this);
    EventCenter::AddListener(EventNames::WheelEngryNotEnough, {this, &WheelBetController::OnEnergyNotEnough}, this);
    EventCenter::AddListener(EventNames::FucConfigBack, {this, &WheelBetController::OnFucConfigBack}, this);
}

std::int32_t WheelBetController::ChosenMultiple() { return BetData::Multiple(); }

void WheelBetController::Start() { StartRoutine(WaitAndSet()); }

// Also started again by `OnNewGuideStarting`. The usable multiples are computed before the button
// and indicator are refreshed, because the indicator's text comes from the result.
engine::Routine WheelBetController::WaitAndSet() {
    while (!BetData::Inited()) co_await engine::NextFrame{};
    BetData::SetUseableMultiples(EnergyNow());
    if (_betButton) _betButton->HandelBetBtnState();
    if (_betMultipleIndicator) _betMultipleIndicator->SetIndicator(true);
    KTDebug::LogInfo("WheelBetController", "bet panel exposure, icon " + std::to_string(BetData::UnlockedIndex()));
}

// The one place in this class that stores a chosen multiple. The other handlers raise the event
// instead of writing to `BetData`, so the saved value, the current value and the button's text
// change together.
void WheelBetController::OnMultipleChange(const std::int32_t& multiple) {
    BetData::SetSavedMultiple(multiple);
    BetData::SetMultiple(multiple);
    if (_betButton) _betButton->SetCurrentBetLevelText(multiple);
}

void WheelBetController::OnChangeSignal() {
    // Falls back to 1 only when energy is short: with 4 energy a bet of 5 becomes 1, with 5 energy
    // it stays.
    if (EnergyNow() < BetData::Multiple()) EventCenter::Invoke(EventNames::WheelMultipleChange, std::int32_t{1});
}

void WheelBetController::OnEnergyNotEnough() {
    if (!BetData::IsUnlocked()) return;
    const std::int32_t before = BetData::UnlockedMultiple();
    BetData::SetUseableMultiples(EnergyNow());
    const std::int32_t after = BetData::UnlockedMultiple();
    // The same top multiple means there is nothing to announce, and the chosen bet stays as it is.
    if (after == before) return;
    if (_betMultipleIndicator) _betMultipleIndicator->SetIndicator(false);
    // Cleared before the task is queued. If the gain animation runs while this task waits, it sets
    // the flag and this task then plays nothing, so the indicator is not animated twice.
    _hasShowBetTipAni = false;
    auto task = GameTask::Create(
        [this] {
            if (!_hasShowBetTipAni && _betMultipleIndicator) _betMultipleIndicator->PlayBetAni();
        },
        [] {
            // Holds the animation until the content is enabled and the out-of-energy chain has
            // ended.
            GameStateMgr* states = GameStateMgr::Instance();
            return states && states->ContentEnabled().Value() && !Services::Get<IEnergyShortcut>().IsExcuteProcess();
        },
        ShortageTaskPriority);
    task->SetTaskName("BetChangeAni");
    task->Invoke();
    // Raised at once, without waiting for the queued animation, so the next spin already uses the
    // new multiple. If the top fell from 10 to 3, the bet becomes 3.
    EventCenter::Invoke(EventNames::WheelMultipleChange, after);
}

void WheelBetController::OnBeforePropertyChanged(const ValueChangedInfo& info) {
    // Only energy gains of at least 1 count; spending is left to the shortage handler.
    if (info.Type != "tili" || info.Increment() < 1) return;
    const std::int32_t before = BetData::UnlockedMultiple();
    const std::int32_t validBefore = BetData::ValidEnergy();
    // Uses the value the change leads to, since this event comes before the change and the stored
    // energy may still be the old one.
    BetData::SetUseableMultiples(static_cast<std::int32_t>(info.TargetValue));
    if (BetData::UnlockedMultiple() <= before) {
        // The computation above was a trial. When it unlocks nothing higher, the former valid
        // energy is put back, so a small gain leaves the usable multiples as they were.
        BetData::SetUseableMultiples(validBefore);
        return;
    }
    // While betting is locked the raised multiples stay in place, but no animation is queued.
    if (!BetData::IsUnlocked()) return;
    auto task = GameTask::Create(
        [this] {
            if (!_betMultipleIndicator) return;
            // False keeps the loop trigger from firing just before `PlayBetAni` sets its own.
            _betMultipleIndicator->SetIndicator(false);
            _betMultipleIndicator->PlayBetAni();
            _hasShowBetTipAni = true;
        },
        [] {
            GameStateMgr* states = GameStateMgr::Instance();
            // The task waits for the camera to be at the play view and for popups to allow it, so
            // the gain is not shown unseen.
            return TaskPredicate::CameraAtPlay() && states && states->UnderPopupEnabled().Value();
        },
        0);
    task->SetTaskName("BetGainAni");
    task->Invoke();
}

void WheelBetController::OnGuidePlayFinish() {
    KTDebug::LogInfo("WheelBetController", "the bet guide finished");
}

void WheelBetController::OnNewGuideStarting() {
    if (_betButton) _betButton->PlayShowAni();
    if (_betMultipleIndicator) _betMultipleIndicator->PlayBetAni();
    // Recomputes from the current energy, then refreshes the button and indicator once more.
    StartRoutine(WaitAndSet());
}

void WheelBetController::OnFucConfigBack() {
    // Only the button is handled here, because the indicator listens to the same event itself.
    if (_betButton) _betButton->HandelBetBtnState();
}

}  // namespace game::slot
