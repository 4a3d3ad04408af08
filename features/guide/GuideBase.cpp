/*
 * Runs a guide's tutorial steps as coroutines: StartGuide goes through Init, Start and MainGuide,
 * and a step shows something on the overlay, polls frame by frame for its signal, then hides it
 * again. The click steps share _fingerTarget, the current buttons and _isClick, so two of them
 * must not run at once. Exit calls the hook immediately and leaves the restoring of game states to
 * ExitIEnumerator at the end of the frame. Forced guides lock swiping, the wheel and gestures in
 * Init and depend on that exit path to unlock them; optional guides leave them alone.
 */
#include "features/guide/GuideBase.h"

#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "features/guide/GuideAudioPlayer.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/IGuideOverlay.h"
#include "features/main/IWheelButton.h"
#include "features/main/NavigationMgr.h"
#include "sdk/core/EnumExtensions.h"
#include "state/Button3D.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "state/ISlot.h"
#include "ui/LongPressButton.h"
#include "ui/UIInform.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using pivotra::EnumExtensions;

constexpr float GuideAudioDelay = 0.3f;
constexpr float SwipeDialogSeconds = 2;

GuideMgr& Mgr() { return GuideMgr::Instance(); }
IGuideOverlay& Overlay() { return Services::Get<IGuideOverlay>(); }

// Takes the state's accessor as a member pointer so the missing-manager check is made in one
// place; without a manager the call does nothing. Locks and unlocks both go through the Guide
// channel, so a later true replaces the guide's own earlier false.
void SetGuideState(GameState& (GameStateMgr::*state)(), bool value) {
    if (GameStateMgr* states = GameStateMgr::Instance()) (states->*state)().SetValue(value, GameStateChannel::Guide);
}

// The object's own component wins over one found in its children. A null object gives null, which
// WaitForClick treats as having no button to hook.
template <class T>
T* OwnOrChild(engine::GameObject* go) {
    if (!go) return nullptr;
    if (T* own = go->GetComponent<T>()) return own;
    return go->GetComponentInChildren<T>(true);
}

// DisableInputUntil takes a routine rather than a duration, so WaitForTime needs the delay in this
// form.
engine::Routine WaitSeconds(float seconds) { co_await engine::Seconds{seconds}; }

}  // namespace

// ---- life ----

engine::Routine GuideBase::Start() {
    KTDebug::LogEvent(LogTag, "Start Guide :" + EnumExtensions::GetName(_type));
    co_await Overlay().Initialize();
    // Set after the overlay has initialized. The derived Update methods test it before exiting on
    // a pause, so a pause during loading does not end the guide.
    _isLoadUI = true;
    co_await WaitForWheelPlayFinish();
}

// The default guide has no steps and ends after one frame; a derived guide puts its own steps
// here.
engine::Routine GuideBase::MainGuide() { co_await engine::NextFrame{}; }

engine::Routine GuideBase::StartGuide() {
    // Held for the routine's life: the manager may let go of the guide before it ends.
    std::shared_ptr<GuideBase> self = shared_from_this();
    Init();
    co_await Start();
    // When the steps are done, a forced guide exits by itself. A guide of another kind stays open
    // until something else calls Exit, such as Update on a pause.
    co_await MainGuide();
    // A step that found no target has exited the guide already: its hook runs once.
    if (_proType == GuidePropertyType::Force && !_exitRequested) Exit();
}

void GuideBase::Exit() {
    KTDebug::LogEvent(LogTag, "GuideBase Exit:" + EnumExtensions::GetName(_type));
    // Set before the hook so that StartGuide, once the interrupted steps return, does not exit a
    // second time. The rest of the exit runs on CoroutineProxy with its own shared pointer, so it
    // does not depend on the guide's own routine going on.
    _exitRequested = true;
    OnGuideExit();
    _whileRunning.Clear();
    CoroutineProxy::Start(ExitIEnumerator(shared_from_this()));
}

engine::Routine GuideBase::ExitIEnumerator(std::shared_ptr<GuideBase> self) {
    // A completed guide, or a player still on the novice guide, stops here: the game states stay
    // as they are, the manager is not told and OnExitDone does not run.
    if (self->IsCompleted || (Global::userData && Global::userData->IsOnNoviceGuide())) co_return;
    co_await engine::EndOfFrame{};
    // A second exit of a guide the manager has already replaced (an optional guide paused
    // and then displaced) must leave the new guide and its game states alone.
    if (GuideMgr::HasInstance()) {
        const std::shared_ptr<GuideBase>& current = GuideMgr::Instance().CurrentGuide();
        if (current && current != self) co_return;
    }
    SetGuideState(&GameStateMgr::CameraSwipEnabled, true);
    SetGuideState(&GameStateMgr::WheelButonEnabled, true);
    UIInform::CanShow = true;
    self->_isLoadUI = false;
    self->UnhookButtons();
    if (GuideMgr::HasInstance()) co_await GuideMgr::Instance().ExitGuide();
    // Set after the manager's own exit has finished, so a true value means the states are restored
    // and the manager is done. OptionalGuideBase::Update reads it to stop asking for an exit.
    self->IsCompleted = true;
    KTDebug::LogEvent(LogTag, "Exit Guide :" + EnumExtensions::GetName(self->_type));
    // Cleared before the hook, so what was tied to the exit is already gone when OnExitDone runs.
    self->_untilExitDone.Clear();
    self->OnExitDone();
}

// ---- overlay operations ----

void GuideBase::ShowDialog(int id) {
    IGuideOverlay& overlay = Overlay();
    if (!overlay.IsLoaded()) return;
    // A line missing from the table shows nothing.
    if (auto item = GuideConfig::Instance().GetDialogConfigItem(id)) overlay.ShowDialogSyn(item);
}

void GuideBase::HideDialog() {
    Overlay().HideDialog();
}
void GuideBase::ShowMask(GuideTargetID key, bool animation) {
    Overlay().ShowMask(animation, key);
}
void GuideBase::HideMask() {
    Overlay().HideMask(false);
}
void GuideBase::SetMaskActive(bool isShow) {
    Overlay().SetMaskActive(isShow);
}
void GuideBase::ShowTopMask(GuideTargetID key) {
    Overlay().ShowTopMask(key);
}
void GuideBase::HideTopMask() {
    Overlay().HideTopMask();
}
void GuideBase::HideFinger() {
    Overlay().HideFinger();
}
void GuideBase::HideSwipe() {
    Overlay().HideSwipe();
}
void GuideBase::HideDrag() {
    Overlay().HideDrag();
}
void GuideBase::ShowSlidingAround(engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos, bool isLeft,
                                  float delay, float nextDelay) {
    Overlay().ShowSlidingAround(startAnchorPos, endAnchorPos, isLeft, delay, nextDelay);
}

// Shows the finger and returns without waiting; ShowSwipe supplies the wait on the camera. A
// target that is not registered ends the guide, as there is nothing to point at.
void GuideBase::ShowFingerOutMaskSyn(GuideTargetID fingerKey, const std::string& /*audioName*/) {
    if (!Mgr().IsContainTargetKey(fingerKey)) {
        Exit();
        return;
    }
    Overlay().ShowFingerSyn(fingerKey, 0);
}

// Only shows the press; WaitForLongPress is the matching wait. A dialogId of 0 or less means no
// line.
void GuideBase::ShowLongPressWithMask(GuideTargetID fingerKey, GuideTargetID maskKey, const std::string& /*audioName*/,
                                      int dialogId) {
    if (!Mgr().IsContainTargetKey(fingerKey)) {
        Exit();
        return;
    }
    if (dialogId > 0) ShowDialog(dialogId);
    if (IGuideOverlay& overlay = Overlay(); overlay.IsLoaded()) {
        overlay.ShowMask(true, maskKey);
        overlay.ShowLongPress(fingerKey, 0);
    }
}

// Starts the clip 0.3 seconds late and cuts off the guide clip before it. An empty name does
// nothing, so a step without audio lets the earlier clip play on.
void GuideBase::PlayAudio(const std::string& name) { GuideAudioPlayer::Instance().PlayAudio(name, GuideAudioDelay); }

// ---- steps ----

engine::Routine GuideBase::ShowDrag(GuideTargetID maskTarget, engine::Vector2 startAnchorPos,
                                    engine::Vector2 endAnchorPos, Condition condition) {
    // An empty condition never counts as met, so the wait below would not end; callers must pass
    // one.
    if (IGuideOverlay& overlay = Overlay(); overlay.IsLoaded()) {
        overlay.ShowMask(false, maskTarget);
        overlay.ShowDrag(startAnchorPos, endAnchorPos, 0);
    }
    while (!(condition && condition())) co_await engine::NextFrame{};
    // The overlay is fetched and checked again because the wait may span many frames and it may
    // have been unloaded meanwhile.
    if (IGuideOverlay& overlay = Overlay(); overlay.IsLoaded()) {
        overlay.HideMask(false);
        overlay.HideDrag();
    }
}

engine::Routine GuideBase::ShowDragOutMask(engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos,
                                           Condition condition) {
    Overlay().ShowDrag(startAnchorPos, endAnchorPos, 0);
    while (!(condition && condition())) co_await engine::NextFrame{};
    Overlay().HideDrag();
}

// How the step ends depends on the target: WaitForClickOutMask picks a press, a guide event or a
// real button click. A dialogId of 0 or less shows no line.
engine::Routine GuideBase::ShowFingerOutMask(GuideTargetID fingerKey, float delayShow, std::string /*audioName*/,
                                             int dialogId) {
    if (!Mgr().IsContainTargetKey(fingerKey)) {
        Exit();
        co_return;
    }
    if (dialogId > 0) ShowDialog(dialogId);
    if (IGuideOverlay& overlay = Overlay(); overlay.IsLoaded()) {
        overlay.ShowMaskTarget(fingerKey);
        overlay.ShowFinger(fingerKey, delayShow);
    }
    co_await WaitForClickOutMask(fingerKey);
    HideDialog();
}

engine::Routine GuideBase::ShowIntroduceDialogWithMask(GuideTargetID maskKey,
                                                       std::shared_ptr<IntroduceDialogCofigItem> item) {
    ShowMask(maskKey, false);
    co_await engine::NextFrame{};
    if (IGuideOverlay& overlay = Overlay(); overlay.IsLoaded()) {
        // Writes the position into the caller's own item through the shared pointer, so the item
        // must not be null and keeps the new position afterwards.
        item->SetDialogPos(overlay.GetPosY());
        co_await overlay.ShowIntroduceDialog(item);
    }
    HideMask();
}

// The step ends when the camera reaches the page, not on the swipe itself, so any way of getting
// there completes it. Left leads to Build, right to Wheel. With a dialog, its line stands alone
// for up to 2 seconds before the finger appears.
engine::Routine GuideBase::ShowSwipe(bool isLeft, bool isMask, std::string /*audioName*/, int dialogId) {
    if (isMask) ShowMask(GuideTargetID::None, true);
    if (dialogId > 0) {
        ShowDialog(dialogId);
        co_await WaitForSwipeDialog(isLeft, dialogId);
    }
    if (isLeft) {
        ShowFingerOutMaskSyn(GuideTargetID::NaviBuild, {});
        co_await WaitForCameraStatus(CameraStatus::Build);
    } else {
        ShowFingerOutMaskSyn(GuideTargetID::NaviWheel, {});
        co_await WaitForCameraStatus(CameraStatus::Wheel);
    }
    HideMask();
    HideDialog();
}

engine::Routine GuideBase::WaitForSwipeDialog(bool isLeft, int dialogId) {
    if (dialogId == 0) co_return;
    INavigation& navigation = Services::Get<INavigation>();
    float t = 0;
    for (;;) {
        // The current frame is counted before the first check. With frames of 0.5 seconds, t reads
        // 0.5, 1, 1.5, 2 and the fourth pass ends the wait; arriving on the page ends it sooner.
        t += engine::Time::deltaTime();
        if (isLeft ? navigation.IsOnBuildPage() : navigation.IsOnWheelPage()) co_return;
        if (t >= SwipeDialogSeconds) co_return;
        co_await engine::NextFrame{};
    }
}

// Unlike ShowDialog, this returns after the overlay's own dialog routine has finished. An unloaded
// overlay or an id missing from the table returns at once.
engine::Routine GuideBase::ShowDialogAndWait(int id) {
    IGuideOverlay& overlay = Overlay();
    if (!overlay.IsLoaded()) co_return;
    if (auto item = GuideConfig::Instance().GetDialogConfigItem(id)) co_await overlay.ShowDialog(item);
}

engine::Routine GuideBase::WaitForClickOutMask(GuideTargetID tKey) {
    switch (tKey) {
        case GuideTargetID::AttackSelect:
            // WaitForGuideEvent ends when the event's value is false, so this step lasts for as
            // long as AttackSelectShow reads true.
            co_await WaitForGuideEvent(GuideEvent::AttackSelectShow);
            HideFinger();
            break;
        case GuideTargetID::MainMenuFriendBtn:
            co_await WaitForGuideEvent(GuideEvent::MainMenuShow);
            HideFinger();
            // This target is the last step of its guide: once the event's wait is over, the guide
            // itself exits.
            Exit();
            break;
        case GuideTargetID::SelectSharkSkill:
        case GuideTargetID::PetSecondClose:
        case GuideTargetID::PetOctopus:
            // Zero means no time limit, and a press anywhere on the screen ends the step, not just
            // one on the target.
            co_await WaitForClickTime(0);
            HideFinger();
            break;
        case GuideTargetID::StealSelect:
            co_await WaitForGuideEvent(GuideEvent::StealSelectShow);
            HideFinger();
            break;
        default:
            co_await WaitForClick(tKey);
            break;
    }
}

// Picks one of three waits: a hooked button with a watch on the open window, a hooked button
// alone, or a signal of its own for a target without a button. A missing or destroyed target hides
// the prompts and returns as if done, without exiting the guide.
engine::Routine GuideBase::WaitForClick(GuideTargetID targetId) {
    const GuideTarget* found = Mgr().GetTarget(targetId);
    if (!found || !found->transform) {
        HideFinger();
        HideDialog();
        co_return;
    }
    // A copy: the registry may replace the entry while the step waits.
    const GuideTarget target = *found;
    _guideTargetId = targetId;
    _fingerTarget = &target.transform->gameObject();
    _curButton = OwnOrChild<engine::ui::Button>(_fingerTarget.get());
    _curButton3D = OwnOrChild<Button3D>(_fingerTarget.get());
    if (_curButton || _curButton3D) {
        _isClick = false;
        // Hooks left by an earlier step are dropped first; otherwise a click on the old button
        // would run the handler for the new target.
        UnhookButtons();
        if (_curButton && targetId != GuideTargetID::Wheel)
            Listen(_curButton->onClick(), {this, &GuideBase::OnClickCurButton}, _untilButtonClicked);
        if (_curButton3D) Listen(_curButton3D->OnClick(), {this, &GuideBase::OnClickCurButton}, _untilButtonClicked);
        if (target.configItem && target.configItem->IsNeedWin) {
            for (;;) {
                // The click is tested before the window. A click that closes or changes the window
                // therefore counts as the step done, not as the player having left.
                if (_isClick) co_return;
                if (IsExitCheckCondition(target)) {
                    Exit();
                    co_return;
                }
                co_await engine::EndOfFrame{};
            }
        }
        co_await WaitFingerClickFinish();
        co_return;
    }
    switch (targetId) {
        case GuideTargetID::Wheel:
            SetGuideState(&GameStateMgr::WheelButonEnabled, true);
            for (;;) {
                const bool playing = Mgr().GetEventValue(GuideEvent::WheelPlaying);
                // A spin wins over a changed window: if both happen in one frame, gone stays false
                // and the guide goes on instead of exiting.
                const bool gone = !playing && IsExitCheckCondition(target);
                if (playing || gone) {
                    if (gone) Exit();
                    // The event is used up here, so this spin is not left behind in the manager
                    // for a later step.
                    Mgr().RemoveEvent(GuideEvent::WheelPlaying);
                    HideFinger();
                    HideDialog();
                    co_return;
                }
                co_await engine::NextFrame{};
            }
        case GuideTargetID::DungeonCannon:
            co_await WaitForClickTime(0);
            break;
        case GuideTargetID::HelpCardMiddle:
            while (!engine::Input::GetMouseButtonDown(0)) co_await engine::NextFrame{};
            break;
        default:
            // HelpCard waits for the friend-help card's rotate stage once that card exists.
            break;
    }
    HideFinger();
    HideDialog();
}

engine::Routine GuideBase::WaitForLongPress(GuideTargetID targetId) {
    if (!Mgr().IsContainTargetKey(targetId)) {
        HideFinger();
        HideDialog();
        co_return;
    }
    // Only the wheel has a long press to wait for; other registered targets return at once and
    // keep their finger and dialog on screen.
    if (targetId != GuideTargetID::Wheel) co_return;
    // A forced guide switched the wheel off in Init, so it is enabled for this press and locked
    // again once auto-play has begun.
    SetGuideState(&GameStateMgr::WheelButonEnabled, true);
    for (;;) {
        co_await engine::EndOfFrame{};
        if (Services::Get<IWheelButton>().IsAutoPlay()) break;
    }
    Mgr().RemoveEvent(GuideEvent::WheelPlaying);
    SetGuideState(&GameStateMgr::WheelButonEnabled, false);
    HideFinger();
    HideDialog();
}

engine::Routine GuideBase::WaitFingerClickFinish() {
    if (_guideTargetId == GuideTargetID::Wheel) {
        // The spin button's click is not hooked: its press is awaited and handled here.
        for (;;) {
            // The button is looked up anew on each pass. If it is gone, press is null and the wait
            // simply continues instead of touching a dead object.
            engine::GameObject* go = _curButton ? &_curButton->gameObject() : nullptr;
            LongPressButton* press = go ? go->GetComponent<LongPressButton>() : nullptr;
            if (press && press->IsPointerDown()) break;
            co_await engine::NextFrame{};
        }
        // Stands in for the click event that was not hooked, so the prompts are hidden and
        // _isClick is set just as for other buttons.
        OnClickCurButton();
        co_return;
    }
    while (!_isClick) co_await engine::NextFrame{};
}

// Returns without a frame's delay if the camera already has the status; a missing camera counts as
// not there yet.
engine::Routine GuideBase::WaitForCameraStatus(CameraStatus status) {
    for (;;) {
        GameCamera* camera = Global::Camera();
        if (camera && camera->Status() == status) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine GuideBase::WaitForGuideEventTrue(GuideEvent type) {
    while (!Mgr().GetEventValue(type)) co_await engine::NextFrame{};
}

// The reverse of WaitForGuideEventTrue, despite the similar name: it goes on while the value is
// true and returns at once if it is already false.
engine::Routine GuideBase::WaitForGuideEvent(GuideEvent type) {
    while (Mgr().GetEventValue(type)) co_await engine::NextFrame{};
}

engine::Routine GuideBase::WaitForWheelPlayFinish() {
    while (Services::Get<ISlot>().IsPlaying()) co_await engine::NextFrame{};
    // The slot must stop first; then the WheelRotating event has to read false as well before the
    // guide may begin.
    co_await WaitForGuideEvent(GuideEvent::WheelRotating);
}

engine::Routine GuideBase::WaitForWinOpen(WinID winId) {
    for (;;) {
        // The manager is fetched on each pass, so the wait may start before it exists. A window
        // that is already showing ends it at once.
        UIManager* windows = UIManager::Instance();
        if (windows && windows->IsWinShowing(winId)) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine GuideBase::WaitForFingerTargetRegister(GuideTargetID fingerKey) {
    // A closed window's entry stays behind with its object gone: wait for the next one.
    for (;;) {
        const GuideTarget* target = Mgr().GetTarget(fingerKey);
        if (target && target->transform) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine GuideBase::WaitForTime(float time) {
    if (!GameStateUtils::Instance()) {
        co_await engine::Seconds{time};
        co_return;
    }
    // Input stays disabled for the whole delay, so the player cannot act between steps. Without
    // GameStateUtils, the branch above waits the same time with input untouched.
    engine::RoutineHandle hold = GameStateUtils::DisableInputUntil(WaitSeconds(time));
    co_await hold;
}

// Ends on a press or when the time is up, and the caller is not told which. A time of 0 waits for
// the press alone.
engine::Routine GuideBase::WaitForClickTime(float time) {
    float t = 0;
    for (;;) {
        t += engine::Time::deltaTime();
        if (engine::Input::GetMouseButtonDown(0)) co_return;
        if (time != 0 && t >= time) co_return;
        co_await engine::NextFrame{};
    }
}

// ---- click bookkeeping ----

bool GuideBase::IsExitCheckCondition(const GuideTarget& target) const {
    const std::string targetWin = target.configItem ? target.configItem->TargetWin : std::string();
    const std::string& current = GuideMgr::CurrentWinName();
    // A target without a window expects none to be open, so any open window means the player has
    // left.
    if (targetWin.empty() && !current.empty()) {
        KTDebug::LogInfo(LogTag, "IsExitCheckCondition 1");
        return true;
    }
    // A partial match is enough: "Shop" is found in "ShopPanel" and the step stays, while an empty
    // current name does not contain it and the guide exits. If both names are empty, find returns
    // 0, which also means stay.
    if (current.find(targetWin) != std::string::npos) return false;
    KTDebug::LogInfo(LogTag, "IsExitCheckCondition 2");
    return true;
}

void GuideBase::UnhookButtons() { _untilButtonClicked.Clear(); }

void GuideBase::OnClickCurButton() {
    // Unhooking comes first, so a quick second click cannot run the handler again for the same
    // step.
    UnhookButtons();
    HideFinger();
    HideDialog();
    OnClickCallBack(_fingerTarget.get());
}

void GuideBase::OnClickCallBack(engine::GameObject* go) {
    // A null object is not taken as a click: _isClick stays false and a step polling it keeps
    // waiting.
    if (go && go == _fingerTarget.get()) _isClick = true;
}

// ---- forced guides ----

void ForceGuideBase::Init() {
    GuideBase::Init();
    IsCompleted = false;
    // Both states are given back by ExitIEnumerator, and the gestures below by OnGuideExit. A lock
    // added here needs its release in one of those two places.
    SetGuideState(&GameStateMgr::CameraSwipEnabled, false);
    SetGuideState(&GameStateMgr::WheelButonEnabled, false);
    if (NavigationMgr* navigation = NavigationMgr::Instance()) navigation->HandleGestureResponse(false);
}

engine::Routine ForceGuideBase::Start() {
    co_await GuideBase::Start();
    // Switched off after the base Start, so informs may still show while the overlay loads and the
    // wheel finishes. ExitIEnumerator allows them again.
    UIInform::CanShow = false;
    Overlay().Show();
}

void ForceGuideBase::OnGuideExit() {
    GuideBase::OnGuideExit();
    // The hook runs directly inside Exit, so gestures come back even when ExitIEnumerator returns
    // early and leaves the other states alone.
    if (NavigationMgr* navigation = NavigationMgr::Instance()) navigation->HandleGestureResponse(true);
}

void ForceGuideBase::Update() {
    GuideBase::Update();
    if (_isLoadUI && IsPause()) Exit();
}

engine::Routine ForceGuideBase::ShowSwipe(bool isLeft, bool isMask, std::string audioName, int dialogId) {
    // Init locked camera swiping, and the base step waits for the camera to change page. The swipe
    // is opened for this one step and locked again for the next.
    SetGuideState(&GameStateMgr::CameraSwipEnabled, true);
    co_await GuideBase::ShowSwipe(isLeft, isMask, std::move(audioName), dialogId);
    SetGuideState(&GameStateMgr::CameraSwipEnabled, false);
}

// Looks up the whole list before showing anything; ids missing from the table are left out and the
// others keep their order.
engine::Routine ForceGuideBase::ShowDialogList(std::vector<int> idList) {
    std::vector<std::shared_ptr<DialogConfigItem>> lines;
    for (int id : idList)
        if (auto item = GuideConfig::Instance().GetDialogConfigItem(id)) lines.push_back(item);
    co_await ShowDialogList(std::move(lines));
}

// The list is taken by value because a coroutine outlives its caller's temporaries: the frame
// needs its own copy while it waits between lines.
engine::Routine ForceGuideBase::ShowDialogList(std::vector<std::shared_ptr<DialogConfigItem>> dialogList) {
    for (const auto& line : dialogList) {
        IGuideOverlay& overlay = Overlay();
        // Checked for each line, so an overlay unloaded partway drops the remaining lines, and the
        // step still finishes normally.
        if (!overlay.IsLoaded()) break;
        if (!GameStateUtils::Instance()) {
            co_await overlay.ShowDialog(line);
            continue;
        }
        // Input is disabled until the line's own routine ends, then freed before the next line
        // takes it again.
        engine::RoutineHandle hold = GameStateUtils::DisableInputUntil(overlay.ShowDialog(line));
        co_await hold;
    }
    HideDialog();
}

engine::Routine ForceGuideBase::ShowDialogListOnMask(std::vector<int> idList) {
    ShowMask(GuideTargetID::None, true);
    co_await ShowDialogList(std::move(idList));
    Overlay().HideMask(true);
}

engine::Routine ForceGuideBase::ShowDialogListOnMask(std::vector<std::shared_ptr<DialogConfigItem>> dialogList,
                                                     GuideTargetID targetID) {
    ShowMask(targetID, true);
    co_await ShowDialogList(std::move(dialogList));
    Overlay().HideMask(true);
}

engine::Routine ForceGuideBase::ShowDialogListMaskTarget(GuideTargetID key, std::vector<int> idList) {
    ShowMask(key, false);
    // Mask clicks are off only while the lines run. They are turned on again before the mask is
    // hidden, or the next step using the mask would find it unresponsive.
    Overlay().SetMaskCanClick(false);
    co_await ShowDialogList(std::move(idList));
    if (IGuideOverlay& overlay = Overlay(); overlay.IsLoaded()) {
        overlay.SetMaskCanClick(true);
        overlay.HideMask(false);
    }
}

// The finger and the opening in the mask may be on different targets, but the click is awaited on
// the finger's. The clip starts before the wait, so it plays while the player looks for the
// button.
engine::Routine ForceGuideBase::ShowFinger(GuideTargetID fingerKey, GuideTargetID maskKey, float showDelayTime,
                                           std::string audioName, int dialogId) {
    if (!Mgr().IsContainTargetKey(fingerKey)) {
        Exit();
        co_return;
    }
    if (dialogId > 0) ShowDialog(dialogId);
    if (IGuideOverlay& overlay = Overlay(); overlay.IsLoaded()) {
        overlay.ShowMask(true, maskKey);
        overlay.ShowFinger(fingerKey, showDelayTime);
    }
    PlayAudio(audioName);
    co_await WaitForClick(fingerKey);
    Overlay().HideMask(true);
    HideDialog();
}

engine::Routine ForceGuideBase::ShowFingerWithMask(GuideTargetID fingerKey, std::string audioName, int dialogId) {
    // An unloaded overlay also ends the guide here, whereas ShowFinger would go on to wait for the
    // click without showing a finger.
    if (!Mgr().IsContainTargetKey(fingerKey) || !Overlay().IsLoaded()) {
        Exit();
        co_return;
    }
    if (dialogId > 0) ShowDialog(dialogId);
    if (IGuideOverlay& overlay = Overlay(); overlay.IsLoaded()) {
        overlay.ShowMask(true, fingerKey);
        overlay.ShowFinger(fingerKey, 0);
    }
    PlayAudio(audioName);
    co_await WaitForClick(fingerKey);
    Overlay().HideMask(false);
    HideDialog();
}

// Waits until the main content is enabled, then makes sure the step starts on the wheel page. A
// player elsewhere is asked to swipe right; one already there is not held up.
engine::Routine ForceGuideBase::WaitForCanAtiveGuide() {
    for (;;) {
        GameStateMgr* states = GameStateMgr::Instance();
        if (states && states->ContentEnabled().Value()) break;
        co_await engine::NextFrame{};
    }
    if (!Services::Get<INavigation>().IsOnWheelPage()) co_await ShowSwipe(false, true, "", 0);
}

// ---- optional guides ----

void OptionalGuideBase::Init() {
    GuideBase::Init();
    // Reset so that the same object can run again. Unlike a forced guide, nothing is locked, and
    // the player stays free to move around.
    IsCompleted = false;
}

engine::Routine OptionalGuideBase::Start() { co_await GuideBase::Start(); }

void OptionalGuideBase::Update() {
    GuideBase::Update();
    // The IsCompleted test keeps a finished guide from asking for an exit on each further paused
    // frame.
    if (_isLoadUI && IsPause() && !IsCompleted) Exit();
}

// Not the waiting step of the same name: it starts the clip, shows the swipe hint and returns at
// once. The guide has to call HideSwipe itself.
void OptionalGuideBase::ShowSwipe(bool isLeft, const std::string& audioName) {
    PlayAudio(audioName);
    Overlay().ShowSwipe(isLeft, 0);
}

}  // namespace game
