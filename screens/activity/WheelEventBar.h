#pragma once
// The wheel event on the spin screen:
// - WheelEventBarAnchor: sits in the spin screen's layout, loads the bar asset
//   "WheelEvent/WheelEventBar" once and shows or hides it with the event.
// - WheelEventBar: the event icon, the current level's fill and gained-of-target text,
//   the level reward and the limited-time reward. It plays each gain the manager hands
//   it: icons fly up, the gain number pops, the fill runs level by level, a filled level
//   opens the reward presentation (one reward request serves every level the gain
//   fills), and the next reward is revealed.
// - WheelEventFlyAnimation: one flying icon, along a parabola from a fixed start in the
//   fly layer; straight up when the target is right above the start (x = 0).
//
// Read first: WheelEventBar::OnTriggerIncreaseProgress, DoPlayIncreaseProgress.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "core/GameComponent.h"
#include "core/ProcessState.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "screens/activity/UIWheelEventRewardPresentation.h"
#include "screens/reward/FlyArc.h"
#include "features/activity/wheel/WheelEventMgr.h"

namespace game {
class GameAssetRequest;
class RewardPreviewItem;
class UICdnImage;
}  // namespace game

namespace game::activity {

class UIWheelEventLimitRewrard;
class WheelEventBar;

class WheelEventBarAnchor : public GameComponent {
public:
    static constexpr const char* BarPath = "WheelEvent/WheelEventBar";

    void Awake() override;
    void CheckShowBar();
    WheelEventBar* Bar() const { return _bar.get(); }
    bool Visible() const { return _visible; }

private:
    void OnComponentDestroy() override;
    void OnActivityStatusChanged(const std::string& id);
    engine::Routine ShowBar();
    void ReleaseBarAsset();

    std::shared_ptr<GameAssetRequest> _barRequest;
    engine::Ref<WheelEventBar> _bar;
    bool _visible = false;
    bool _loading = false;
};

class WheelEventFlyAnimation : public engine::Component {
public:
    static constexpr float FlyDuration = 0.6f;
    static constexpr float DestroyDelay = 0.333f;
    static constexpr const char* FlyCurveName = "WheelEventFly";

    void Awake() override;
    void SetImage(const engine::ui::Image* iconImage, bool isFirst);
    void PlayFly(engine::Transform* destinationTrans, std::function<void()> onComplete);

    engine::Vector2 StartPos{0, 50};
    engine::Vector2 EndPos() const { return _arc.End(); }
    bool Straight() const { return _arc.Straight(); }

private:
    void Arrive();

    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::RectTransform> _rectTrans;
    engine::Ref<engine::Transform> _containerTrans;
    engine::Ref<engine::anim::Animator> _anim;
    FlyArc _arc;
    std::function<void()> _onComplete;
};

class WheelEventBar : public engine::Component {
public:
    static constexpr int MaxFlyIconCount = 8;
    static constexpr float FlyIconGap = 0.2f;
    static constexpr float GainNumSeconds = 0.5f;  // the gain number's pop
    static constexpr float FillSeconds = 0.5f;

    using Presenter = std::function<engine::Routine(std::shared_ptr<UIWheelEventRewardPresentation::OpenParam>,
                                                    UIWin::CloseCallback onClose)>;
    // Opens the reward presentation; the window by default.
    static inline Presenter ShowPresentation;
    static inline const bool s_joined =
        ProcessState::Join("WheelEventBar.ShowPresentation", [] { ShowPresentation = nullptr; });

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void HideIcon();
    void ShowIconScale();
    void SetLevelInfo(float currentProgress, int currentValue);
    void ShowLimitedReward();
    void OnClick();
    void OnTriggerIncreaseProgress(std::int32_t increment, std::function<void()> onIncreaseDone);

    // The fly icon asset: a builder of one fly item (set by the bar's asset).
    std::function<engine::GameObject*()> _flyIconItemPrefab;

    // ---- what tests read ----
    float CurrentProgress() const { return _currentProgress; }
    std::string ProgressText() const;
    float Fill() const;
    bool IsPlayingGain() const { return _playing; }
    engine::GameObject* GainNumObject() const { return _gainNumGO.get(); }
    RewardPreviewItem* RewardItem() const { return _rewardPreviewItem.get(); }
    UIWheelEventLimitRewrard* LimitedReward() const { return _limitedReward.get(); }
    engine::Transform* IconAnchor() const;

private:
    engine::Routine PlayIncrease(std::int32_t increment, std::function<void()> onIncreaseDone);
    engine::Routine DoPlayIncreaseProgress(std::int32_t increment);
    engine::Routine ShowFlyIcon(std::int32_t increment);
    engine::Routine ShowNewReward();
    void SetIcon();

    engine::Ref<engine::GameObject> _eventIconRootGO;
    engine::Ref<UICdnImage> _eventIconCdn;
    engine::Ref<engine::ui::Image> _eventIconImage;
    engine::Ref<engine::GameObject> _gainNumGO;
    engine::Ref<engine::ui::Text> _gainNumText;
    float _eventIconScale = 1;
    float _rewardItemScale = 1;
    engine::Ref<RewardPreviewItem> _rewardPreviewItem;
    engine::Ref<engine::anim::Animator> _rewardAnimator;
    engine::Ref<UIWheelEventLimitRewrard> _limitedReward;
    engine::Ref<engine::ui::Image> _progressImage;
    engine::Ref<engine::ui::Text> _progressText;
    std::shared_ptr<ActDataWheelEvent> _data;
    float _currentProgress = 0;
    bool _playing = false;
};

}  // namespace game::activity
