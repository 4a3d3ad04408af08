#pragma once
// The one overlay all guides draw on, loaded from "Guide/UIGuide" when the first guide
// starts, hidden between guides and destroyed once it has been hidden for 5 s away from
// the first island. Its operations pass to its parts, the direct children of its canvas
// found by name; each does nothing while its part is missing.
//
// The parts below are the headless widgets: they keep what they show (nothing is
// drawn) so the guides' steps can be followed and tested.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Owner.h"
#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "features/guide/GuideConfigItems.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideTypes.h"

namespace game {
class GameAssetRequest;
}

namespace game {

class GuideDialogNew;
class GuideIntroduceDialog;

// The dark mask ("Mask"): four panels around a hole that follows the current target.
// The panels take every tap while the mask object is active, whatever its opacity; a tap
// in the hole reaches what lies beneath unless the frame image in the hole takes taps
// (SetCanClick). Without a target the hole has no size, so every tap is swallowed.
class GuideMaskNew : public engine::Component {
public:
    static constexpr float duration = 0.5f;
    static constexpr float FaintAlpha = 0.01f;  // "active": almost transparent, still blocking
    static constexpr float ShownAlpha = 0.6f;
    static constexpr float clickAreaChildImageHeight = 190;

    void Awake() override;
    void Start() override { Reposition(); }
    void LateUpdate() override;
    void OnDisable() override { set_target(nullptr); }
    void OnDestroy() override;

    void Show(bool animation, GuideTargetID maskKey);
    void Hide(bool animation);
    void ShowMaskTarget(GuideTargetID maskKey);
    // The frame image in the hole takes taps exactly when `canClick` is set.
    void SetCanClick(bool canClick);
    void SetTopMaskActive(bool value, GuideTargetID key);
    void ShowTopMask(GuideTargetID maskKey);
    void HideTopMask() { SetTopMaskActive(false, GuideTargetID::None); }
    void ActiveMask() { SetAlpha(FaintAlpha); }
    void Deactive() { SetAlpha(FaintAlpha); }
    void ExitMask() { SetAlpha(0); }
    void SetClickAreaImage();
    void Reposition();

    const GuideTarget* target() const { return _target.has_value() ? &*_target : nullptr; }
    void set_target(const GuideTarget* value);
    bool HoleTakesTaps() const;
    engine::ui::RectTransform* Panel(const char* name) const;
    engine::ui::RectTransform* ClickArea() const { return clickArea; }
    engine::ui::RectTransform* Frame() const { return clickAreaChild; }
    bool sliced = true;

    // The opacity shown now (the canvas group's).
    float alpha = 0;
    GuideTargetID hole = GuideTargetID::None;
    bool topMask = false;
    GuideTargetID topHole = GuideTargetID::None;
    // The hole's local centre and size (the introduce dialog sits below it).
    engine::Vector2 clickAreaPosition{0, 0};
    engine::Vector2 clickAreaSize{0, 0};
    std::shared_ptr<engine::assets::Sprite> _clickAreaImageSpriteList[2];

private:
    void SetAlpha(float value);
    void Fade(float to, std::function<void()> onDone);
    void PlaceOnUiTarget(const GuideTarget& t);
    void PlaceOnSceneTarget(const GuideTarget& t);
    static void RepositionChild(engine::ui::RectTransform* child, engine::Vector2 size, engine::Vector2 position);

    engine::ui::RectTransform* top = nullptr;
    engine::ui::RectTransform* bottom = nullptr;
    engine::ui::RectTransform* right = nullptr;
    engine::ui::RectTransform* left = nullptr;
    engine::ui::RectTransform* clickArea = nullptr;
    engine::ui::RectTransform* clickAreaChild = nullptr;
    engine::ui::Image* clickAreaImage = nullptr;
    engine::ui::RectTransform* maskNormalTop = nullptr;
    GuideMaskNew* topMaskComponent = nullptr;
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    std::optional<GuideTarget> _target;
    engine::Vector3 targetPosition{0, 0, 0}, targetLossyScale{0, 0, 0};
    engine::Rect targetRect{0, 0, 0, 0};
    engine::Vector2 totalSize{0, 0}, clickSize{0, 0}, clickAnchoredPosition{0, 0};
    bool _canClick = false;
    bool _destroyed = false;
};

// The finger's highlight ("HighlightMask"): a dim frame with a hole over the finger's
// target; it takes taps everywhere but inside a copy of the target's rectangle, and none
// at all while the target is missing or inactive.
class HighLightMask : public engine::ui::Graphic, public engine::ui::ICanvasRaycastFilter {
public:
    void SetTarget(engine::ui::RectTransform* target);
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
    bool IsValid() const { return _isValid; }

    engine::ui::RectTransform* _copyTargetRectTransform = nullptr;
    engine::Transform* _arrow = nullptr;

protected:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

private:
    bool TargetLive() const;

    engine::Ref<engine::ui::RectTransform> _targetRectTransform;
    engine::Vector3 _targetPosition{0, 0, 0}, _tempTargetPosition{0, 0, 0};
    engine::Vector2 _targetCenter{0, 0}, _targetSize{0, 0};
    bool _isValid = false;
};

// The finger and long-press hands with their highlight ("Click"): the hand of the form
// shown follows its target from the first frame after the show time on.
class GuideFinger : public engine::Component {
public:
    static constexpr float HiddenTime = 3.40282347e38f;
    static constexpr float FingerScale = 1.5f;
    // 110 degrees about the screen axis for the navigation tabs and the guard-card
    // button, else none.
    static float GetRotation(GuideTargetID key);

    void Awake() override;
    void Update() override;
    void Show(GuideTargetID key, float delay, bool longPress);
    void Hide();
    bool Hidden() const { return _showTime == HiddenTime; }
    bool Visible() const { return _visible; }
    void ShowHighlightMask(bool isShow);
    engine::Transform* Content() const { return _content; }
    engine::Transform* LongPressContent() const { return _longPressContent; }
    HighLightMask* Highlight() const { return _highlightMask; }

    bool shown = false;
    bool longPress = false;
    bool highlight = false;
    GuideTargetID target = GuideTargetID::None;
    float delay = 0;
    HighLightMask* _highlightMask = nullptr;  // set by the overlay

private:
    void Place();

    engine::Transform* _content = nullptr;
    engine::Transform* _longPressContent = nullptr;
    float _showTime = HiddenTime;
    bool _visible = false;
    std::optional<GuideTarget> _target;
    engine::Vector3 _targetPosition{-1000, -1000, -1000};
};

// The swipe hand ("Swipe"): mirrored for the right, shown from the first frame after
// its show time.
class GuideSwipe : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void Show(bool left, float delay);
    void Show(float delay);
    void Hide();
    bool Hidden() const;
    bool Visible() const { return mVisible; }
    engine::Transform* Content() const { return content; }
    bool shown = false;
    bool isLeft = false;

private:
    engine::Transform* content = nullptr;
    float showTime = 3.40282347e38f;
    bool mVisible = false;
};

// The drag and sliding hands ("Drag"): a hand that presses at the start, slides to the
// end along a growing trail and fades, again and again until hidden. Sliding around
// mirrors the end point every cycle when asked to.
class GuideDrag : public engine::Component {
public:
    // The lone drag hint a screen places and moves itself.
    static constexpr const char* HintAssetPath = "Guide/GuideDrag";
    static constexpr float TrailStartWidth = 12;
    static constexpr float TrailShare = 0.6f;  // of the drag's length
    static constexpr float RepeatDelay = 3;

    void Awake() override;
    void ShowDrag(engine::Vector2 start, engine::Vector2 end, float delay);
    void ShowSlidingAround(engine::Vector2 start, engine::Vector2 end, bool left, float delay, float nextDelay);
    void Hide();
    bool visible() const;
    engine::ui::RectTransform* Line() const { return _line; }
    engine::ui::RectTransform* Container() const { return _container; }

    bool shown = false;
    bool sliding = false;
    engine::Vector2 start{0, 0}, end{0, 0};
    // Each cycle as it starts: its end point and the wait before the hand comes.
    struct Cycle {
        engine::Vector2 end;
        float delay;
    };
    std::vector<Cycle> cycles;

private:
    engine::Routine Run(engine::Vector2 from, engine::Vector2 to, bool mirror, float delay, float nextDelay,
                        bool slidingAround);
    void KillTweens();

    engine::ui::RectTransform* _container = nullptr;
    engine::GameObject* _fingerDown = nullptr;
    engine::ui::Image* _hand = nullptr;
    engine::ui::RectTransform* _line = nullptr;
    engine::RoutineHandle _cycle;
};

// The mask over the slot wheel ("WheelMask"): fades in and out; hidden once faded out.
class WheelMask : public engine::Component {
public:
    static constexpr float duration = 0.5f;
    void Awake() override;
    void Show(bool animation);
    void Hide(bool animation);
    float Alpha() const;
    bool shown = false;

private:
    void OnHideComplete();
    engine::ui::CanvasGroup* canvasGroup = nullptr;
};

// A switchable sector mask of the wheel; nothing in code shows it.
class WheelSectorMask : public engine::Component {
public:
    void Awake() override;
    void ActiveSelf(bool value);
    void ShowMask();
    void HideMask();

private:
    engine::GameObject* _mask = nullptr;
};

// The novice tutorial's skip button ("Skip"): hidden off its right edge until the asset's
// animation shows it, and gone once the game plays without skip permission, or outside
// the tutorial once hidden.
class SkipButton : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> button;  // the button's object
    engine::Ref<engine::ui::Button> SkipBtn;
    engine::Vector2 showPositon{0, 0};
    engine::Vector2 hidePosition{0, 0};

    void Awake() override;
    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
    // The end of a hiding animation.
    void OnHideComplete();
};

// The skip's confirmation ("SkipConfirm"): its child "Container" holds the dialog with
// the confirm ("ConfirmBtn") and cancel ("CancelBtn") buttons.
class SkipConfirm : public engine::Component {
public:
    engine::Ref<engine::Transform> Container;

    void Awake() override;
    void Show();
    void Hide();
    // Hides the dialog and skips the rest of the tutorial.
    void OnSkip();
    void OnCancel() { Hide(); }
    int shows = 0;

private:
    static engine::Routine Skip(engine::Ref<SkipConfirm> self);
};

// The overlay's texts ("Texts"): the dialog box ("Dialog", GuideDialogNew), the introduce
// card ("IntroduceDialog") and the three fixed captions ("Steal", "Attack", "Shield").
// What it shows now is one of them, hidden again by Hide.
class GuideTexts : public engine::Component {
public:
    static constexpr float EarliestTapSeconds = 1.5f;
    void Awake() override;
    void ShowDialogSyn(std::shared_ptr<DialogConfigItem> item);
    engine::Routine ShowDialog(std::shared_ptr<DialogConfigItem> item);
    engine::Routine ShowIntroduceDialog(std::shared_ptr<IntroduceDialogCofigItem> item);
    engine::Routine ShowSteal(float delay) { return ShowCaption(steal, delay); }
    engine::Routine ShowAttack(float delay) { return ShowCaption(attack, delay); }
    engine::Routine ShowShield(float delay) { return ShowCaption(shield, delay); }
    void Hide();
    void HideIntroduceDialog();
    void PlayAudio(const std::string& name);
    // Presses the introduce dialog's confirm button.
    void ConfirmIntroduce();
    // The introduce card ("IntroduceDialog"), or null.
    GuideIntroduceDialog* Card() const { return _introduceDialog; }
    // The dialog box ("Dialog"), or null.
    GuideDialogNew* Box() const { return _dialog; }
    // What shows now: the box, the card or a caption; null when nothing does.
    engine::GameObject* Current() const { return _currentObj; }

    engine::GameObject* shield = nullptr;
    engine::GameObject* steal = nullptr;
    engine::GameObject* attack = nullptr;
    std::shared_ptr<DialogConfigItem> dialog;  // the line shown now
    std::shared_ptr<IntroduceDialogCofigItem> introduce;
    bool introduceConfirmed = false;
    // Lines shown so far: the terminal prints each as it comes.
    int dialogsShown = 0;

private:
    engine::Routine ShowCaption(engine::GameObject* caption, float delay);
    void SetCurrent(engine::GameObject* go);
    void HideCurrent();

    GuideDialogNew* _dialog = nullptr;
    GuideIntroduceDialog* _introduceDialog = nullptr;
    engine::GameObject* _currentObj = nullptr;
};

class UIGuide : public ComponentSingleton<UIGuide> {
public:
    static constexpr const char* AssetPath = "Guide/UIGuide";
    static constexpr const char* ObjectName = "UIGuide";
    static constexpr float maxCacheTime = 5;
    static constexpr int SortingOrder = 1000;

    // Instance(): the overlay, or null.
    static inline std::string CurrentGuide;
    static bool IsVisible() { return s_isVisible; }
    static float CurrentWaitTime() { return s_currentWaitTime; }

    // Makes the overlay's object (the packed asset unless set); tests build it directly.
    using Loader = std::function<engine::Routine(engine::GameObject*& out)>;
    static void SetLoader(Loader loader);
    // No overlay, visible, no guide, the packed loader (the process reset does it too).
    static void Reset();

    static engine::Routine Initialize();
    static void SetVisible(bool isShow);
    void InitComponent();
    void OnAwake() override;
    void OnDestroyed() override;
    // The packed asset this copy came from, given back when the copy goes (a logout).
    void HoldAsset(std::shared_ptr<GameAssetRequest> request) { _assetRequest = std::move(request); }
    void DestroyGuide();
    // A copy's parts are its own: the asset's canvas maps to the copy's.
    void RemapReferences(const engine::CloneMap& map) override;
    void Show();
    void Hide();

    void ShowMask(bool animation, GuideTargetID maskKey);
    void HideMask(bool animation);
    void ShowMaskTarget(GuideTargetID maskKey);
    void SetMaskActive(bool isShow);
    void SetMaskCanClick(bool canclick);
    void ShowTopMask(GuideTargetID maskKey);
    void HideTopMask();
    void ShowFinger(GuideTargetID fingerKey, float showDelay);
    void ShowFingerSyn(GuideTargetID fingerKey, float showDelay);
    void ShowLongPress(GuideTargetID fingerKey, float showDelay);
    void HideFinger();
    bool FingerHidden() const;
    void ShowSwipe(bool isLeft, float delay);
    void HideSwipe();
    bool SwipeHidden() const;
    void ShowDrag(engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos, float delay);
    void ShowSlidingAround(engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos, bool isLeft, float delay,
                           float nextDelay);
    void HideDrag();
    void ShowWheelMask(bool animation);
    void HideWheelMask(bool animation);
    engine::Routine ShowDialog(std::shared_ptr<DialogConfigItem> item);
    void ShowDialogSyn(std::shared_ptr<DialogConfigItem> item);
    void HideDialog();
    engine::Routine ShowIntroduceDialog(std::shared_ptr<IntroduceDialogCofigItem> item);
    void HideIntroduceDialog();
    engine::Routine ShowSteal(float delay);
    engine::Routine ShowAttack(float delay);
    engine::Routine ShowShield(float delay);
    void OnSkip();
    float GetPosY() const;

    void Update() override;

    // The parts (null when the asset lacks them).
    GuideMaskNew* mask() const { return _mask.get(); }
    GuideFinger* finger() const { return _finger.get(); }
    GuideSwipe* swipe() const { return _swipe.get(); }
    GuideDrag* drag() const { return _drage.get(); }
    GuideTexts* texts() const { return _text.get(); }
    SkipConfirm* skipConfirm() const { return _skipConfirm.get(); }
    SkipButton* skip() const { return _skip.get(); }
    WheelMask* wheelMask() const { return _wheelMask.get(); }

    engine::Transform* canvas = nullptr;  // set in the asset; its direct children are the parts
    bool holdDialog = false;

private:
    std::shared_ptr<GameAssetRequest> _assetRequest;
    static inline bool s_isVisible = true;
    static inline float s_currentWaitTime = 0;

    engine::Ref<WheelMask> _wheelMask;
    engine::Ref<GuideFinger> _finger;
    engine::Ref<GuideSwipe> _swipe;
    engine::Ref<GuideMaskNew> _mask;
    engine::Ref<GuideDrag> _drage;
    engine::Ref<SkipButton> _skip;
    engine::Ref<GuideTexts> _text;
    engine::Ref<SkipConfirm> _skipConfirm;
    engine::Ref<engine::GameObject> _highlightMask;
    engine::Ref<engine::GameObject> _handbookReward;
    engine::Ref<engine::GameObject> _ringRect;
    engine::Ref<engine::ui::Button> _boundSkip;  // the skip button OnSkip is bound to
};

// Builds the overlay asset: a canvas with every part as a named child.
void BuildUIGuide(engine::GameObject& root);
void RegisterGuidePrefabs();
// Makes this overlay the guide engine's (IGuideOverlay), unless one already serves.
void ProvideGuideOverlay(Owner owner);

}  // namespace game
