#pragma once
// The base of every guide: its id and kind, its life (overlay loaded, the slot machine
// idle, the script, exit) and the step operations guide scripts are written from:
// dialog lines, the mask, the finger and the hands on the overlay (IGuideOverlay), and waits
// for a click, a window, a camera view, a guide event or a time.
//
// Guides are made through Make, which runs the class's own Init at once (a forced
// guide's input blocks stand from its creation). GuideMgr holds a guide from creation
// to its exit; its script runs on GuideMgr, its exit routine on the shared routine
// host, so stopping the script does not stop the exit.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Owner.h"
#include "core/SubOwner.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/guide/GuideConfigItems.h"
#include "features/guide/GuideTypes.h"
#include "state/GameCamera.h"
#include "ui/WindowRegistry.h"

namespace game {

class Button3D;
class ForceGuideBase;
class OptionalGuideBase;
struct GuideTarget;

class GuideBase : public std::enable_shared_from_this<GuideBase> {
public:
    static constexpr const char* LogTag = "GuideBase";

    template <class T, class... A>
    static std::shared_ptr<T> Make(A&&... args) {
        auto guide = std::make_shared<T>(std::forward<A>(args)...);
        guide->_updateIdle = KeepsIdleUpdate<T>();
        guide->Init();
        return guide;
    }

    explicit GuideBase(GuideID type) : _type(type) {}
    virtual ~GuideBase() = default;
    GuideBase(const GuideBase&) = delete;
    GuideBase& operator=(const GuideBase&) = delete;

    GuideID Type() const { return _type; }
    GuidePropertyType ProType() const { return _proType; }
    bool IsCompleted = false;

    // ---- virtual operations ----
    virtual void Init() {}
    virtual engine::Routine Start();
    virtual engine::Routine MainGuide();
    virtual void OnGuideExit() {}
    virtual void OnExitDone() {}
    // Runs OnGuideExit, then ends WhileRunning(), then the exit's routine.
    virtual void Exit();
    // The owner of what the guide hears for its run: it goes at its exit, right after
    // OnGuideExit, or with the guide, so no exit hook takes it off by hand.
    Owner WhileRunning() const { return _whileRunning; }
    // The owner of what the guide hears until its exit has run its course: it goes just
    // before OnExitDone, or with the guide (an exit cut short keeps it until then).
    Owner UntilExitDone() const { return _untilExitDone; }
    virtual engine::Routine ShowSwipe(bool isLeft, bool isMask, std::string audioName, int dialogId);
    virtual void Update() {}
    // Whether Update may do something in some frame: not for a guide made by Make whose
    // class keeps its base's Update and pause check (the bases' Update only asks
    // IsPause, which by default never holds); any other guide counts as doing something.
    bool HasFrameWork() const { return !_updateIdle; }
    virtual void InvokeGuideStepFinishCondition(GuideTargetID /*targetId*/) {}

    // ---- life ----
    engine::Routine StartGuide();
    static engine::Routine ExitIEnumerator(std::shared_ptr<GuideBase> self);

    // ---- overlay operations (nothing while the overlay does not exist) ----
    void ShowDialog(int id);
    void HideDialog();
    void ShowMask(GuideTargetID key, bool animation);
    void HideMask();
    void SetMaskActive(bool isShow);
    void ShowTopMask(GuideTargetID key);
    void HideTopMask();
    void HideFinger();
    void HideSwipe();
    void HideDrag();
    void ShowSlidingAround(engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos, bool isLeft, float delay,
                           float nextDelay);
    void ShowFingerOutMaskSyn(GuideTargetID fingerKey, const std::string& audioName);
    void ShowLongPressWithMask(GuideTargetID fingerKey, GuideTargetID maskKey, const std::string& audioName,
                               int dialogId);
    void PlayAudio(const std::string& name);

    // ---- step operations ----
    using Condition = std::function<bool()>;
    engine::Routine ShowDrag(GuideTargetID maskTarget, engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos,
                             Condition condition);
    engine::Routine ShowDragOutMask(engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos, Condition condition);
    engine::Routine ShowFingerOutMask(GuideTargetID fingerKey, float delayShow, std::string audioName, int dialogId);
    engine::Routine ShowIntroduceDialogWithMask(GuideTargetID maskKey, std::shared_ptr<IntroduceDialogCofigItem> item);
    engine::Routine WaitForSwipeDialog(bool isLeft, int dialogId);
    engine::Routine WaitForClickOutMask(GuideTargetID tKey);
    // The line on the overlay until it has been read; a line missing from the table shows nothing.
    engine::Routine ShowDialogAndWait(int id);
    engine::Routine WaitForClick(GuideTargetID targetId);
    engine::Routine WaitForLongPress(GuideTargetID targetId);
    engine::Routine WaitFingerClickFinish();
    engine::Routine WaitForCameraStatus(CameraStatus status);
    engine::Routine WaitForGuideEventTrue(GuideEvent type);
    engine::Routine WaitForGuideEvent(GuideEvent type);
    engine::Routine WaitForWheelPlayFinish();
    engine::Routine WaitForWinOpen(WinID winId);
    engine::Routine WaitForFingerTargetRegister(GuideTargetID fingerKey);
    engine::Routine WaitForTime(float time);
    engine::Routine WaitForClickTime(float time);

    // ---- click bookkeeping ----
    bool IsExitCheckCondition(const GuideTarget& target) const;
    void OnClickCurButton();
    void OnClickCallBack(engine::GameObject* go);

    bool IsClick() const { return _isClick; }
    bool IsLoadUI() const { return _isLoadUI; }
    // Set once Exit has been asked: a script's later steps must not act after a step
    // has ended the guide (the script itself stops only at the end of the frame).
    bool ExitRequested() const { return _exitRequested; }
    GuideTargetID CurrentTargetId() const { return _guideTargetId; }

protected:
    GuideID _type;
    GuidePropertyType _proType = GuidePropertyType::None;
    engine::Ref<engine::GameObject> _fingerTarget;
    engine::Ref<engine::ui::Button> _curButton;
    engine::Ref<Button3D> _curButton3D;
    GuideTargetID _guideTargetId = GuideTargetID::None;
    bool _isClick = false;
    bool _isLoadUI = false;

private:
    // Found from the class's own members: a hook the class declares (or inherits from a
    // class between it and the base) is named by the class that declares it.
    template <class T>
    static constexpr bool KeepsIdleUpdate() {
        using UpdateOf = decltype(&T::Update);
        if constexpr (std::is_same_v<UpdateOf, void (GuideBase::*)()>) {
            return true;
        } else if constexpr (std::is_same_v<UpdateOf, void (ForceGuideBase::*)()>) {
            return std::is_same_v<decltype(&T::IsPause), bool (ForceGuideBase::*)()>;
        } else if constexpr (std::is_same_v<UpdateOf, void (OptionalGuideBase::*)()>) {
            return std::is_same_v<decltype(&T::IsPause), bool (OptionalGuideBase::*)()>;
        } else {
            return false;
        }
    }

    void UnhookButtons();
    // The current target's click: ends when it is clicked, the step moves on or the guide
    // exits, and with the guide.
    SubOwner _untilButtonClicked;
    bool _exitRequested = false;
    bool _updateIdle = false;
    SubOwner _whileRunning;
    SubOwner _untilExitDone;
};

// A forced guide: from its creation until its exit it blocks camera swipes, the spin
// button and the navigation gestures, keeps banners away, and shows the mask.
class ForceGuideBase : public GuideBase {
public:
    explicit ForceGuideBase(GuideID type) : GuideBase(type) { _proType = GuidePropertyType::Force; }

    void Init() override;
    engine::Routine Start() override;
    void OnGuideExit() override;
    void Update() override;
    virtual bool IsPause() { return false; }
    engine::Routine ShowSwipe(bool isLeft, bool isMask, std::string audioName, int dialogId) override;

    engine::Routine ShowDialogList(std::vector<int> idList);
    engine::Routine ShowDialogList(std::vector<std::shared_ptr<DialogConfigItem>> dialogList);
    engine::Routine ShowDialogListOnMask(std::vector<int> idList);
    engine::Routine ShowDialogListOnMask(std::vector<std::shared_ptr<DialogConfigItem>> dialogList,
                                         GuideTargetID targetID);
    engine::Routine ShowDialogListMaskTarget(GuideTargetID key, std::vector<int> idList);
    engine::Routine ShowFinger(GuideTargetID fingerKey, GuideTargetID maskKey, float showDelayTime,
                               std::string audioName, int dialogId);
    engine::Routine ShowFingerWithMask(GuideTargetID fingerKey, std::string audioName, int dialogId);
    engine::Routine WaitForCanAtiveGuide();
};

// An optional guide only points at things: it starts at once when no guide runs, does
// not count as guiding, and gives way to any other guide.
class OptionalGuideBase : public GuideBase {
public:
    explicit OptionalGuideBase(GuideID type) : GuideBase(type) { _proType = GuidePropertyType::Optional; }

    void Init() override;
    engine::Routine Start() override;
    void Update() override;
    virtual bool IsPause() { return false; }
    // The swipe hand at once, with its clip; does not wait.
    void ShowSwipe(bool isLeft, const std::string& audioName);
    using GuideBase::ShowSwipe;
};

// The story guide: a list of dialog lines on the dark mask.
class GuideStory : public ForceGuideBase {
public:
    explicit GuideStory(std::vector<int> dialogIds) : ForceGuideBase(GuideID::Story), _listDialog(std::move(dialogIds)) {}
    engine::Routine MainGuide() override;

private:
    std::vector<int> _listDialog;
};

}  // namespace game
