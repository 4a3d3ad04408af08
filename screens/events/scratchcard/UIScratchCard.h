#pragma once
// Window 161, the event's main window ("DynamicModules/ScratchCard/UIScratchCard"). With
// no card out it shows the collect progress, the remaining cards and the quick buy; with
// a card out, the board. Sequences (card entry, lucky icon, win, no win, paid fill) run
// one at a time behind a blocker; closing waits for none of them but is ignored while one
// plays, and asks through the leave dialog (163) while a card is open.
//
// Read first: FreshUI, PlayOpenAnim, PlayReward.

#include <any>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/scratchcard/ScratchCardData.h"
#include "ui/WindowBase.h"

namespace game::scratchcard {

struct ScratchItemRewardEffectParam;

class SCAutoRollTips;
class ScratchCardPanelItem;

// The multiplier badge; its button opens the explanation (164).
class ScratchMutipleUI : public engine::Component {
public:
    static constexpr const char* Collect = "collect";
    static constexpr const char* Empty = "empty";
    static constexpr const char* Break = "fade";
    static constexpr const char* Stain = "show";
    static constexpr const char* ShowOut = "showOut";

    void Awake() override;
    void SetNum(const std::string& text);
    void PlayAnimation(const char* trigger);
    const std::string& Num() const;

    engine::Ref<engine::ui::Text> _showText;
    engine::Ref<engine::ui::Text> _effectText;
    engine::Ref<engine::anim::Animator> _anim;
};

class ScratchCollectProcess : public engine::Component {
public:
    void Awake() override;
    void SetProcess();
    void SetBuyTips(bool finishTask);
    engine::Routine SetFull(float sliderTime, float waitTime);

    engine::Ref<engine::ui::Text> _processTips;
    engine::Ref<engine::GameObject> _processBar;
    engine::Ref<engine::ui::Image> _slider;
    engine::Ref<engine::ui::Text> _gainCardNum;
    engine::Ref<engine::ui::Text> _buyTips;
    engine::Ref<engine::ui::Text> processText;
    engine::Ref<engine::anim::Animator> _anim;

private:
    bool _showProcess = false;
    std::int32_t _hasNum = 0;
    std::int32_t _targetNum = 0;
};

class ScratchRemainCardTip : public GameComponent {
public:
    void Awake() override;
    void OnEnable() override;
    void SetOriginNum();
    void DisableNums();
    // Called by the number's animation.
    void Change();

    engine::Ref<engine::ui::Text> _remainCardNum;
    engine::Ref<engine::ui::Text> _originCardNum;
    engine::Ref<engine::ui::Text> _buyText;
    engine::Ref<engine::anim::Animator> _leftAnim;

private:
    void OnFreshRemainNum();
    void OnFreshBuyBtn(const MyScratchCardBuyType& type);
    std::int32_t _remainNum = 0;
};

class ScratchQuickBuy : public engine::Component {
public:
    void Awake() override;
    void SetPrice(std::int32_t price, std::int32_t discount, MyScratchCardBuyType type);
    void HideBtn();
    void OnClickBuy();
    MyScratchCardBuyType BuyType() const { return _buyType; }
    bool IsShown() const;

    engine::Ref<engine::ui::Button> _quickBuyBtn;
    engine::Ref<engine::ui::Text> _discountPrice;
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<engine::anim::Animator> _btnAnim;
    engine::Ref<engine::GameObject> _subsidyGo;

private:
    std::int32_t _price = 0;
    MyScratchCardBuyType _buyType = MyScratchCardBuyType::None;
};

class UIScratchCard : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/ScratchCard/UIScratchCard";
    static constexpr float IdleGuideSeconds = 10;

    struct AnimParams {
        float sliderPlusTime = 0.5f;
        float sliderWaitTime = 1;
        float flyToMutipleIconTime = 0.6f;
        float sixLightFlyTime = 0.8f;
        float flyRandomMin = 0;
        float flyRandomMax = 0.1f;
        float mutipleHideTime = 1.5f;
        float happyEffectToLightGapTime = 1.2f;
        float lightToSCItemWaiGuangGapTime = 0.3f;
        float itemWaiGuangToGainRewardTime = 0.7f;
        float saoGuangToShowScratchItemTime = 0.42f;
        float showScratchItemToLuckyNumsTime = 0.42f;
        float luckyNumsToPlayMutipleShowTime = 0.55f;
        float everyScratchItemShowGap = 0.05f;
        float everyLuckyNumsShowGap = 0.05f;
        float delayShowMutipleTime = 0.05f;
    };

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void HandlerForBackButton() override;

    void FreshUI();
    void OnClickClose();
    void FreshBuyBtn(MyScratchCardBuyType type);

    bool IsPlayingAnim() const { return _isPlayingAnim; }
    // The blocker is up: a sequence plays, or a scratch waits for the server.
    bool IsBlocked() const;
    bool IsCardShown() const;
    // How many card entries played the sweep flash (tests: the first card plays none).
    int SweepFlashes() const { return _sweepFlashes; }
    float EmptyTime() const { return _emptyTime; }
    ScratchCardPanelItem* Board() const { return _scratchPanel.get(); }
    ScratchMutipleUI* MutipleUI() const { return _mutipleUI.get(); }
    ScratchQuickBuy* QuickBuy() const { return _quickBuy.get(); }
    SCAutoRollTips* Roller() const { return _roller.get(); }

    AnimParams _animParams;

private:
    void TurnToDefaultStatus();
    engine::Routine PlayOpenAnim();
    engine::Routine PlayLuckyIcon(engine::Transform* from);
    engine::Routine PlayReward();
    engine::Routine PlayNoReward();
    engine::Routine PlayPaidFill();
    engine::Routine CountDown();
    engine::Routine WaitIdle();
    void ScratchedAct(std::int32_t position);
    // The revealed positions' opens, one at a time.
    engine::Routine OpenInTurn();
    void ShowBlocker();
    void OnInfoBack();
    void OnBuyBack(const MyScratchCardBuyType& type);
    void OnRewardBack();
    void OnNoRewardBack();
    void OnFreshBuyBtn(const MyScratchCardBuyType& type);
    void OnItemChanged(const ScratchItemRewardEffectParam& item);
    void Block(bool on);
    void DoClose();

    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::ui::Text> _countDownText;
    engine::Ref<SCAutoRollTips> _roller;
    engine::Ref<engine::GameObject> _gainPanel;
    engine::Ref<ScratchCollectProcess> _processPart;
    engine::Ref<ScratchRemainCardTip> _remainCardTip;
    engine::Ref<ScratchQuickBuy> _quickBuy;
    engine::Ref<engine::anim::Animator> _flashAnim;
    engine::Ref<engine::anim::Animator> _noRewardsTips;
    engine::Ref<engine::anim::Animator> _popAnim;
    engine::Ref<ScratchMutipleUI> _mutipleUI;
    engine::Ref<engine::GameObject> _luckyIconItem;
    engine::Ref<engine::GameObject> _tuowei;
    engine::Ref<engine::GameObject> _rewardEffect;
    engine::Ref<engine::GameObject> _rewardHappenEffect;
    engine::Ref<engine::GameObject> _disablePanel;
    engine::Ref<ScratchCardPanelItem> _scratchPanel;
    ScratchCardData* _data = nullptr;
    bool _isPlayingAnim = false;
    // A sequence holds the board behind the blocker (a lucky icon's flight plays without it).
    bool _blocking = false;
    // Revealed positions whose opens wait for the one on its way: a scratch holds the board
    // until the server has answered it, or, its reply lost, until the card is read back.
    std::deque<std::int32_t> _toOpen;
    bool _opening = false;
    bool _isFirstOpen = false;
    float _emptyTime = 0;
    int _sweepFlashes = 0;
};

}  // namespace game::scratchcard
