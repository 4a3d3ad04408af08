#pragma once
// The lottery board (window 175, "DynamicModules/HammyParty/UIHammyLotteryPanel"): the
// ring of prize cells with its running light, the two draw buttons, the free-draw video
// button, the cake count, the stage bar, the big-prize picture and the big-win marquee.
// A draw sends its request at once while the light speeds up, runs at full speed for at
// least 2.5 s and slows down onto the winning cell once the reply is in; a multiple draw
// ends with one lap lighting the whole ring and three flashes. Opened only by the
// manager, which runs the cloud cover and the camera around it.
//
// Read first: PlayMoveHander, PlayFocusMove, OnMoveDone.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/lottery/HammyLotteryData.h"
#include "features/events/lottery/HammyLotteryMgr.h"
#include "ui/WindowBase.h"

namespace game {
class RewardPreviewItem;
class UICdnImage;
}

namespace game::lottery {

class UIHammyLotteryProgress;

// One cell of the ring.
class UIHammyLotteryGridItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> _normalGo;
    engine::Ref<engine::GameObject> _activeGo;
    engine::Ref<RewardPreviewItem> _rewardItem;

    void SetItem(const HammyGridItemData& data);
    void SetFocus(bool focus);
    bool IsFocused() const;
    // A big prize's cell shows its tip; others do nothing.
    void OnClick();
    const HammyGridItemData* Data() const { return _data ? &*_data : nullptr; }

private:
    std::optional<HammyGridItemData> _data;
};

// One line of the marquee: "<winner> won <prize> x<amount>" from the language pack.
struct HammyLotteryTopMessage {
    explicit HammyLotteryTopMessage(const HammyBoardItemData& info);
    std::string Content;
};

// The marquee strip: one line at a time; a line wider than the strip scrolls sideways and
// back, then the next rolls up from below.
class HammyLotteryTopTips {
public:
    explicit HammyLotteryTopTips(engine::Transform* trans);

    engine::Routine Show();
    const HammyLotteryTopMessage* GetNextMessage() const;
    // Right after the line on show (at the front while none is).
    void InsertNewMsgs(std::vector<HammyLotteryTopMessage> msgs);

    int PlayingIndex = -1;
    std::vector<HammyLotteryTopMessage> HammyLotteryTopMessageList;
    float ShowTextWidth = 0;
    engine::Vector3 TextOriginPos;

    engine::GameObject* Strip() const { return _strip.get(); }
    engine::ui::Text* CurrentText() const { return _currentText.get(); }
    engine::ui::Text* NextText() const { return _nextText.get(); }
    engine::ui::RectTransform* MoveText() const { return _moveTextRectTrans.get(); }

private:
    engine::Ref<engine::GameObject> _strip;
    engine::Ref<engine::ui::RectTransform> _moveTextRectTrans;
    engine::Ref<engine::ui::Text> _currentText;
    engine::Ref<engine::ui::Text> _nextText;
};

class UIHammyLotteryPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/HammyParty/UIHammyLotteryPanel";
    static constexpr const char* LogTag = "UIHammyLotteryPanel";
    static constexpr const char* MoveSound = "olTimeItem.mp3";
    static constexpr const char* MultiSound = "HammyLotteryMultiPlay.mp3";
    static constexpr const char* BigPrizeSound = "MutipleWheelOpen.mp3";
    static constexpr const char* FreeDrawScene = "FreeHammyLottery";

    // One move of the light: the place it moved to and the gap that followed.
    struct LightStep {
        int place;
        float gap;
    };

    engine::Ref<engine::GameObject> _boardGo;
    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::ui::Button> _ruleBtn;
    engine::Ref<engine::Transform> _gridTrans;
    engine::Ref<engine::GameObject> _bigItemTemplate;
    engine::Ref<engine::GameObject> _smallItemTemplate;
    engine::Ref<UIHammyLotteryProgress> _progress;
    engine::Ref<engine::ui::Button> _buttonLeft;
    engine::Ref<engine::ui::Button> _buttonRight;
    engine::Ref<engine::ui::Button> _buttonVideo;
    engine::Ref<engine::ui::Text> _buttonLeftText;
    engine::Ref<engine::ui::Text> _buttonRightText;
    engine::Ref<engine::ui::Text> _buttonLeftMultiText;
    engine::Ref<engine::ui::Text> _buttonRightMultiText;
    engine::Ref<engine::ui::Button> _quickBuyPanelBtn;
    engine::Ref<engine::ui::Text> _currentCakeText;
    engine::Ref<engine::Transform> _topTipsTrans;
    engine::Ref<engine::GameObject> _defaultBgGo;
    engine::Ref<engine::GameObject> _bigPrizeWrapperGo;
    engine::Ref<UICdnImage> _insetBg;
    engine::Ref<engine::anim::Animator> _lightAniLeft;
    engine::Ref<engine::anim::Animator> _lightAniRight;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnWinDisable() override;
    void OnOpen(const std::any& openParams) override;

    // ---- buttons ----
    void OnClickCloseBtn();
    void OnClickRuleBtn();
    void OnClickQuickBuyPanelBtn();
    void OnClickLotteryBtn(bool isMultiple);
    void OnClickFreeBtn();

    // ---- what the buttons and events run ----
    void SetGridItems();
    void SetButtonAndText();
    void RefreshButton();
    void SetLightAniSpeed(bool isNormalSpeed);
    void SetMultipleAni(bool focusStatus, bool playAudio);
    void PlayMoveHander(std::int32_t multiple, HammySceneType type);
    void OnActEndHander();

    // ---- what tests and the dump read ----
    int GridItemCount() const;
    bool IsPlaying() const { return _isPlaying; }
    const std::vector<UIHammyLotteryGridItem*>& GridItems() const { return _gridItemList; }
    const std::vector<LightStep>& LightTrace() const { return _lightTrace; }
    HammyLotteryTopTips* TopTips() const { return _topTips.get(); }

private:
    std::int32_t GetCostCakeNum(bool isMultiple) const;
    bool CanShowAd() const;
    void OnCakeNumChange();
    void OnHammyPartyLotteryResult(const std::shared_ptr<HammyLotteryRspData>& result);
    void OnHanderRequestResult(bool ok);
    void HanderRequestFail();
    void OnGetSceneSubsidyRewardSuccess(const std::string& scene);
    void OnBroadcastComing(const std::vector<HammyBoardItemData>& list);
    void OnDownloadBackgroundComplete(bool isSuccess);
    void OnPlayEnterAni();
    void InitTopMessage();
    engine::Routine PlayFocusMove();
    engine::Routine MoveFocus(float gap);
    engine::Routine PlayMultiTwinkAni();
    void OnMoveDone(bool isSuc);
    void OnRewardFinish();
    engine::Routine WaitInputThenTip(std::shared_ptr<const pb::CommonRewardData> reward);
    engine::Routine ResetGridLater();
    engine::Routine PulseCakeText();
    void SetCurrentFocusIndex(int index);
    int CurrentFoucsIndex() const;

    std::vector<UIHammyLotteryGridItem*> _gridItemList;
    std::shared_ptr<HammyLotteryRspData> _resultData;
    std::shared_ptr<HammyLotteryTopTips> _topTips;
    bool _isUseMultiple = false;
    bool _isPlaying = false;
    bool _isLotteryRequestBack = false;
    int _targetIndex = 0;
    engine::RoutineHandle _moveHandle;
    engine::RoutineHandle _topTipsHandle;
    std::vector<LightStep> _lightTrace;
};

}  // namespace game::lottery
