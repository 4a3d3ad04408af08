#pragma once
// The treasure hunt's main view (window 194, "DynamicModules/Luna/UITreasureHuntMainView"):
// the ring of reward slots of the current bet, the bet selector, the cost of a play, the
// play button with hold-to-repeat and auto play, the free-play video button, the score
// bar, the card-group entrance, the big-win ticker and the time left. A play takes its
// cost at once and runs the highlight, which speeds up, spins for at least 1.5 s and slows
// down onto the slot the server chose; a failed play stops it and gives the cost back.
// Opened only through Show, which waits for the player's state under the cloud cover.
//
// Read first: Show, Play, PlayFocusMove, MoveDoneHandle.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/treasurehunt/LunaTreasureHuntData.h"
#include "features/guide/GuideTypes.h"
#include "screens/events/treasurehunt/CardGroupTipsSlot.h"
#include "ui/WindowBase.h"

namespace game {
class GuardCardCardData;
class GuardCardCompleteTips;
class LongPressButton;
class RewardPreviewItem;
class UICarouselInformation;
class UserPropertyData;
}  // namespace game

namespace game::treasurehunt {

class LunaTreasureHuntMgr;
class UITreasureProgress;

// One slot of the ring.
class TreasureHuntGridItem : public engine::Component {
public:
    void SetItem(const LunaGridItemData& data);
    void SetFocus(bool focus);
    bool IsFocused() const;

private:
    void FindParts();
    engine::Ref<engine::GameObject> _normalGo;
    engine::Ref<engine::GameObject> _activeGo;
    engine::Ref<RewardPreviewItem> _rewardItem;
};

// The toast announcing a newly opened bet.
class BetChangeTips {
public:
    explicit BetChangeTips(engine::GameObject* go);
    engine::Routine ShowTips(int bet);
    engine::GameObject* Go() const { return _go.get(); }
    engine::ui::Text* TipsText() const { return _tipsText.get(); }

private:
    engine::Ref<engine::GameObject> _go;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Text> _tipsText;
};

enum class PlayButtonState : std::int32_t { FingerUp = 0, FingerDown = 1, AutoPlay = 2 };

class UITreasureHuntMainView : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Luna/UITreasureHuntMainView";
    static constexpr const char* LogTag = "UITreasureHuntMainView";
    static constexpr const char* ANI_NORMAL = "Normal";
    static constexpr const char* ANI_ACTIVE = "Active";
    static constexpr const char* ANI_DOWN = "Down";
    static constexpr const char* ANI_PRESSING = "Pressing";
    static constexpr const char* ANI_UP = "Up";
    static constexpr const char* RotateSound = "TreasureHuntRotate.mp3";
    static constexpr std::int64_t RotateSoundGapMs = 81;

    // One step of the highlight: the slot it moved to and the gap that followed.
    struct FocusStep {
        int index;
        float gap;
    };

    // The only way in: the player's state first, under the cloud cover.
    static engine::Routine Show();

    void OnAwake() override;
    void OnWinEnable() override;
    void OnWinDisable() override;
    void OnOpen(const std::any& openParams) override;
    void OnWinDestroy() override;
    void Update() override;

    // ---- controls ----
    void OnClickBack();
    void OnClickRule();
    void OnClickShop();
    void OnClickCardGroup();
    void OnClickBetChange(int delta);
    void OnClickVideo();
    void OnClickProgress();
    void OnClickPlay();
    void OnPlayBtnLongPress();
    void OnPlayBtnFingerDown();
    void OnPlayBtnFingerUp();
    void OnRaycastClick();
    void ChangePlayBtnState(PlayButtonState state);
    void Play(PlayType type);
    // The bet animator's named events ("ChangeBet", any other ends the animation).
    void OnBetAnimationEvent(const std::string& name);

    // ---- what tests and the dump read ----
    bool IsPlaying() const { return _isPlaying; }
    bool IsAutoPlay() const { return _currentPlayBtnState == PlayButtonState::AutoPlay; }
    bool IsClickable() const;
    PlayButtonState CurrentPlayBtnState() const { return _currentPlayBtnState; }
    std::int64_t CostPropertyNum() const;
    int GridItemCount() const { return static_cast<int>(_gridItemList.size()); }
    int TargetIndex() const;
    const std::vector<TreasureHuntGridItem*>& GridItems() const { return _gridItemList; }
    const std::vector<FocusStep>& FocusTrace() const { return _focusTrace; }
    UITreasureProgress* Progress() const { return _progress.get(); }
    UICarouselInformation* Carousel() const { return _carouselInfo.get(); }
    BetChangeTips* BetTips() const { return _betChangeTips.get(); }
    engine::GameObject* RedPoint() const { return _redPointGo.get(); }
    engine::GameObject* VideoBtn() const { return _videoBtnGo.get(); }
    engine::GameObject* Raycast() const { return _raycastGo.get(); }
    GuardCardCompleteTips* CardGroupTips() const { return _groupTips.Tips(); }

private:
    static LunaTreasureHuntMgr* Mgr();
    static LunaTreasureHuntData* Data();
    std::shared_ptr<UserPropertyData> CostPropertyData() const;
    int CurrentFocusIndex() const;
    void SetCurrentFocusIndex(int index);
    bool IsContentEnabled() const;
    bool IsTaskCondition() const;
    void QueueGuide(GuideID id, bool waitProgress);

    void RefreshBetTexts();
    void RefreshBetButtons();
    void RefreshCost();
    void RefreshSlots();
    void RefreshCardGroup();
    void RefreshVideoBtn();
    void EntryStep();
    void ShowPurchaseOffer();
    void ReportClick(int iconId);
    void SetBet(int bet);

    void OnGetSceneSubsidyReward(const std::string& scene);
    void OnBetChange();
    void OnBroadcast(const std::string& text);
    void OnGuardCardNumChange(const std::shared_ptr<GuardCardCardData>&);
    void OnBetAnimEvent(const engine::anim::AnimationEvent& e);

    void PlayRequestCompleteCallback(std::shared_ptr<LunaPlayResultData> result);
    engine::Routine PlayFocusMove();
    engine::Routine MoveFocus(float gap);
    void MoveDoneHandle(bool success);
    engine::Routine CountDown();
    engine::Routine Leave();

    engine::Ref<engine::GameObject> _smallTemplate;
    engine::Ref<engine::GameObject> _bigTemplate;
    engine::Ref<LongPressButton> _playBtn;
    engine::Ref<engine::anim::Animator> _playBtnAnim;
    engine::Ref<engine::GameObject> _betAddBtnGo;
    engine::Ref<engine::GameObject> _betSubBtnGo;
    engine::Ref<engine::ui::Image> _betAddBtnBg;
    engine::Ref<engine::ui::Image> _betSubBtnBg;
    engine::Ref<engine::GameObject> _videoBtnGo;
    engine::Ref<engine::ui::Image> _propIcon;
    engine::Ref<engine::ui::Text> _propNumText;
    engine::Ref<UICarouselInformation> _carouselInfo;
    engine::Ref<UITreasureProgress> _progress;
    engine::Ref<engine::ui::Text> _timeLeftText;
    engine::Ref<engine::anim::Animator> _betChangeAnim;
    engine::Ref<engine::ui::Text> _changeBetText;
    engine::Ref<engine::ui::Text> _curBetText;
    engine::Ref<engine::ui::Text> _curBetGrayText;
    engine::Ref<engine::Transform> _groupContainerTrans;
    CardGroupTipsSlot _groupTips;
    engine::Ref<engine::GameObject> _redPointGo;
    engine::Ref<engine::GameObject> _raycastGo;
    std::shared_ptr<BetChangeTips> _betChangeTips;
    std::vector<TreasureHuntGridItem*> _gridItemList;
    engine::RoutineHandle _moveHandle;
    engine::RoutineHandle _carouselHandle;
    engine::RoutineHandle _countDownHandle;
    bool _isRequestBack = false;
    bool _isPlaying = false;
    bool _hasClickPlayBtn = false;
    PlayType _playType = PlayType::Props;
    std::shared_ptr<LunaPlayResultData> _playResultData;
    std::int64_t _spentCost = 0;
    PlayButtonState _currentPlayBtnState = PlayButtonState::FingerUp;
    std::int64_t _lastAudioPlayTime = 0;
    std::vector<FocusStep> _focusTrace;
};

}  // namespace game::treasurehunt
