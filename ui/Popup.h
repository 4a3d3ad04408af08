#pragma once
// The show and hide animation of a window (Popup, beside its UIWin) and the popup
// counter (PopupMgr). Each show and hide is reported to PopupMgr, which turns them into
// counted claims on the game states on channel Popup: input is off while a show or hide
// animation runs, the content under popups is off while a blocking popup shows, the
// main screen is hidden while a full popup shows. PopupMgr also counts the modal popups
// (PopupActive pauses the task queue) and destroys hidden popups nobody reopens.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "sdk/core/EnumExtensions.h"

namespace game {

class CanvasRoot;
class StateReferenceCounter;

enum class PopupType : std::int32_t { None = 0, Slider = 1, Fade = 2, Drop = 3, Scale = 4 };

class Popup : public engine::Component {
public:
    static constexpr const char* LogTag = "Popup";
    static constexpr float DefaultMaskAlpha = 0.8f;
    // Where a Drop hide starts from.
    static constexpr float DropHideStartPercent = 0.3592f;
    // How long a Slider hide waits for a slider panel of its own that is sliding away.
    static constexpr float SliderPanelWait = 0.33f;

    Popup() = default;
    Popup(const Popup& o);  // asset copies: the authored values, no per-show state

    // ---- authored on the window asset ----
    PopupType type = PopupType::None;
    float showDuration = 0;
    float hideDuration = 0;
    engine::Vector2 showAnchoredPosition{};
    engine::Vector2 hideAnchoredPosition{};
    engine::Vector3 showScale{1, 1, 1};
    engine::Vector3 hideScale{1, 1, 1};
    float showAlpha = 1;
    float hideAlpha = 0;
    engine::anim::Ease showEasy = engine::anim::Ease::Linear;
    engine::anim::Ease hideEasy = engine::anim::Ease::Linear;
    std::string showAudioName;
    std::string hideAudioName;
    float MaskAlpha = DefaultMaskAlpha;
    std::function<void()> OnShow;
    bool isPopup = true;            // counts as a modal popup
    bool autoDestory = true;        // may be destroyed by PopupMgr once hidden
    bool disableUnderPopup = true;  // blocks the content under popups while shown
    bool showMask = true;
    bool showBlackMask = false;  // a dimming mask right under the panel
    bool hideMainUI = true;      // hides the main screen while shown

    // ---- routines ----
    engine::Routine Show();
    engine::Routine Show(float maskAlpha);
    engine::Routine Hide();

    void ShowBlackMask(float alpha);
    void HideBlackMask();
    // Starts the frame-driven scale-in after `delay` seconds (animation events call it).
    void AniTransitionDelegate(float delay);

    bool visible() const { return mVisibible; }
    // DropPercent p puts the panel at its resting place + up x Drop curve(p) x the parent's
    // height; ScalePercent p scales it to showScale x Scale curve(p). The curves come from
    // the shared curve record, read once per animation.
    float ScalePercent() const { return mShowPercent; }
    void set_ScalePercent(float percent);
    float DropPercent() const { return mHidePercent; }
    void set_DropPercent(float percent);
    // The panel's canvas group, added when missing.
    engine::ui::CanvasGroup* CanvasGroup();
    engine::ui::Image* blackMask() const { return _blackMask.get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Prepare();
    engine::Routine WaitTween(engine::anim::Tween tween);
    engine::ui::RectTransform* Rect();
    const engine::anim::AnimationCurve& Curve(std::optional<engine::anim::AnimationCurve>& cached, PopupType curveType);

    engine::Vector3 mLocalPos{};
    float mHeight = 0;
    float mShowPercent = 0;
    float mHidePercent = 0;
    bool mVisibible = false;
    bool isAwaked = false;
    bool start = false;
    float time = 0;
    float startTime = 0;
    float mDelay = 0;
    // Read from the curve record at the first step of each animation, so a missing
    // record is reported once per animation rather than once per frame.
    std::optional<engine::anim::AnimationCurve> mDropCurve;
    std::optional<engine::anim::AnimationCurve> mScaleCurve;
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::Image> _blackMask;
    engine::Ref<engine::ui::CanvasGroup> mCanvasGroup;
    engine::anim::Tween _showTween;
    engine::anim::Tween _hideTween;
};

class PopupMgr : public ComponentSingleton<PopupMgr> {
public:
    static constexpr const char* DebugTag = "PopupMgr";
    static constexpr int MaxCacheCount = 2;
    static constexpr float MaxCacheTime = 20.0f;
    // The clean-up of hidden popups runs on every frame whose number is a multiple of this.
    static constexpr int CleanUpFrameInterval = 31;

    PopupMgr();
    ~PopupMgr() override;
    PopupMgr(const PopupMgr&) = delete;

    // Called by Popup only.
    void OnPopupShow(Popup* popup);
    void OnPopupShowComplete(Popup* popup);
    void OnPopupHide(Popup* popup);
    void OnPopupHideComplete(Popup* popup);
    // A popup went away, however it went: gives back what its unfinished shows and
    // hides still claim, since their completion reports will never come.
    void OnPopupDestroyed(Popup* popup);

    // A modal popup is shown; false without a PopupMgr.
    static bool IsPopupActive();
    bool PopupActive() const { return _popupActive; }
    // Called with the new value whenever PopupActive changes.
    engine::Event<bool> OnPopupActive;
    void SetActiveCount(int count);
    void SetPopupActive(bool value);
    int ActiveCount() const { return _activeCount; }
    // Hidden popups waiting to be destroyed, with the time they finished hiding.
    std::size_t WillDestroyCount() const { return _willDestoryPopups.size(); }
    bool IsWaitingToDestroy(const Popup* popup) const;

    void OnAwake() override;
    void OnDestroyed() override;
    void Update() override;

private:
    void CleanUpHiddenPopups();
    // Puts the under-popup blocker of the newest holding popup's canvas directly under its
    // window, and the blocker of a canvas that no longer holds one back in its place.
    void PlaceUnderPopupBlocker();

    bool _popupActive = false;
    int _activeCount = 0;
    struct Hidden {
        engine::Ref<Popup> popup;
        float time;
    };
    std::unordered_map<const Popup*, Hidden> _willDestoryPopups;
    // What each popup holds until its completion reports come.
    struct Claims {
        int input = 0;
        int underPopup = 0;
        int active = 0;
        int mainUI = 0;
    };
    std::unordered_map<const Popup*, Claims> _claims;
    // The shown popups that hold what lies under them, oldest first, and the canvas whose
    // blocker lies under the newest of them on a popup layer.
    std::vector<engine::Ref<Popup>> _holding;
    engine::Ref<CanvasRoot> _holdingRoot;
    std::unique_ptr<StateReferenceCounter> _underPopupEnabled;
    std::unique_ptr<StateReferenceCounter> _inputEnabled;
    std::unique_ptr<StateReferenceCounter> _uiMainVisible;
    std::unique_ptr<StateReferenceCounter> _uiExtraVisible;
};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::PopupType> {
    static constexpr EnumMember<game::PopupType> members[] = {
        {game::PopupType::None, "None"},   {game::PopupType::Slider, "Slider"}, {game::PopupType::Fade, "Fade"},
        {game::PopupType::Drop, "Drop"},   {game::PopupType::Scale, "Scale"},
    };
};
