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
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/guide/GuideConfigItems.h"
#include "features/guide/GuideTypes.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

// The dark mask with its hole, its upper layer and its click area ("Mask").
class GuideMaskNew : public engine::Component {
public:
    static constexpr float FaintAlpha = 0.01f;
    static constexpr float ShownAlpha = 0.7f;
    void Show(bool animation, GuideTargetID maskKey);
    void Hide(bool animation);
    void ShowMaskTarget(GuideTargetID maskKey) { hole = maskKey; }
    void SetCanClick(bool blocksHole) { holeBlocksClicks = blocksHole; }
    void ShowTopMask(GuideTargetID maskKey);
    void HideTopMask();
    void ActiveMask() { alpha = FaintAlpha; }
    void ExitMask() { alpha = 0; }

    float alpha = 0;
    GuideTargetID hole = GuideTargetID::None;
    bool topMask = false;
    GuideTargetID topHole = GuideTargetID::None;
    bool holeBlocksClicks = false;
    // The hole's click area: local centre and size (the introduce dialog sits below it).
    engine::Vector2 clickAreaPosition{0, 0};
    engine::Vector2 clickAreaSize{0, 0};
};

// The finger and long-press hands with their highlight ("Click").
class GuideFinger : public engine::Component {
public:
    void Show(GuideTargetID key, float delay, bool longPress);
    void Hide();
    bool Hidden() const { return !shown; }
    bool shown = false;
    bool longPress = false;
    bool highlight = false;
    GuideTargetID target = GuideTargetID::None;
    float delay = 0;
};

// The swipe hand ("Swipe").
class GuideSwipe : public engine::Component {
public:
    void Show(bool left, float delay);
    void Hide() { shown = false; }
    bool shown = false;
    bool isLeft = false;
};

// The drag and sliding hands ("Drag").
class GuideDrag : public engine::Component {
public:
    void ShowDrag(engine::Vector2 start, engine::Vector2 end, float delay);
    void ShowSlidingAround(engine::Vector2 start, engine::Vector2 end, bool left, float delay, float nextDelay);
    void Hide() { shown = sliding = false; }
    bool shown = false;
    bool sliding = false;
    engine::Vector2 start{0, 0}, end{0, 0};
};

// The mask over the slot wheel ("WheelMask").
class WheelMask : public engine::Component {
public:
    void Show(bool animation);
    void Hide(bool animation);
    bool shown = false;
};

// The novice tutorial's skip button ("Skip") and its confirmation ("SkipConfirm").
class SkipButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> SkipBtn;
};
class SkipConfirm : public engine::Component {
public:
    void Show();
    void Hide();
    int shows = 0;
};

// The dialog, the introduce dialog and three captions ("Texts").
class GuideTexts : public engine::Component {
public:
    static constexpr float EarliestTapSeconds = 1.5f;
    void ShowDialogSyn(std::shared_ptr<DialogConfigItem> item);
    engine::Routine ShowDialog(std::shared_ptr<DialogConfigItem> item);
    engine::Routine ShowIntroduceDialog(std::shared_ptr<IntroduceDialogCofigItem> item);
    engine::Routine ShowCaption(std::string which, float delay);
    void Hide();
    void HideIntroduceDialog();
    void PlayAudio(const std::string& name);
    // Presses the introduce dialog's confirm button.
    void ConfirmIntroduce() { introduceConfirmed = true; }

    std::shared_ptr<DialogConfigItem> dialog;  // the line shown now
    std::shared_ptr<IntroduceDialogCofigItem> introduce;
    std::string caption;
    bool introduceConfirmed = false;
    int dialogsShown = 0;
};

class UIGuide : public engine::Component {
public:
    static constexpr const char* AssetPath = "Guide/UIGuide";
    static constexpr const char* ObjectName = "UIGuide";
    static constexpr float maxCacheTime = 5;

    // The overlay, or null.
    static UIGuide* Instance() { return s_instance.get(); }
    static inline std::string CurrentGuide;
    static bool IsVisible() { return s_isVisible; }
    static float CurrentWaitTime() { return s_currentWaitTime; }

    // Makes the overlay's object (the packed asset unless set); tests build it directly.
    using Loader = std::function<engine::Routine(engine::GameObject*& out)>;
    static void SetLoader(Loader loader);
    static void Reset();

    static engine::Routine Initialize();
    static void SetVisible(bool isShow);
    void InitComponent();
    void DestroyGuide();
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
    void OnDestroy() override;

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
    static inline engine::Ref<UIGuide> s_instance;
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

}  // namespace game
