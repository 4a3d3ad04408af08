/*
 * Declares reward windows of the card feature and one label component that counts down an expiry.
 * Each window names the type of its open parameter through UIWinOf and receives that value in
 * OnOpen. Where a window has a static Show, callers get a Routine from it and hand over the data
 * as arguments. Longer sequences are private Routines, and they share flags and pointers with the
 * tap handlers through the window's members. The open data is mostly held by shared_ptr, so a
 * routine that is still suspended can keep it alive.
 */
#pragma once
// What the collection has just given, presented: the box opening (96), one gained card
// (97), the group-completion flight (154), the universal card (103) with its expiry tip
// (104) and label, and the upgrade windows (111, 112).
//
// Read first: UIGuardCardBoxAnimation::InitSpine, UIGuardCardGainCard::ShowContent.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/card/GuardCardData.h"
#include "features/reward/RewardDetailData.h"
#include "ui/WindowBase.h"

namespace game {

// Names alone are enough here because the header uses these types only through pointers,
// references and unique_ptr. A source file that calls into one of them, or destroys it, must
// include its full definition.
class DynamicSpine;
class FadeImage;
class GuardCardCardItem;
class GuardCardCompleteTips;
class ObjectPool;
class RewardData;
class RewardFlyToPosHandler_GuardCard;
class RewardPreviewItem;
class SkeletonGraphic;
class StarBar;
class UIFillSlicedImage;
class UIGuardCardItemPos;
class UISmallWin;

// The card tab of the bottom navigation, where stored cards fly (null when none is shown).
engine::Transform* CardTabButton();

// Carries the gained card together with what the window should do around it. Declaring a
// constructor rules out a default-built or half-filled value, so each creator must decide both
// flags and both handlers.
struct GainGuardCardShowParam {
    using StoreHandler = std::function<void(engine::Transform& card, float scale)>;
    // The two bools sit side by side and swap without a compile error: (reward, true, false, ...)
    // means auto-close on and always-click off. The handlers come by value and are moved in, so a
    // temporary lambda is fine.
    GainGuardCardShowParam(RewardDetailPtr reward, bool autoClose, bool alwaysAllowClick, std::function<void()> click,
                           StoreHandler store)
        : Reward(std::move(reward)),
          ClickHandler(std::move(click)),
          IsAutoClose(autoClose),
          IsAlwaysAllowClick(alwaysAllowClick),
          StoreCardHandler(std::move(store)) {}
    RewardDetailPtr Reward;
    std::function<void()> ClickHandler;
    bool IsAutoClose = false;
    bool IsAlwaysAllowClick = false;
    // Gets the card's transform by reference, so the handler works on the live object and not on a
    // copy. Like ClickHandler it may be empty, and calling an empty std::function throws, so test
    // it first.
    StoreHandler StoreCardHandler;
};

// Deals the cards of one opened box. The list, the extra count and the click flag are members
// because the opening routine, the spine events and the taps all work on the same deal.
class UIGuardCardBoxAnimation : public UIWinOf<std::shared_ptr<RewardDetailData>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGuardCardBoxAnimation";
    static constexpr int MaxShowCardNum = 12;

    // Constructor and destructor are only declared here because the unique_ptr members point to
    // types that are incomplete in this header. Defaulting them inline would need the deleters of
    // those types and fail to compile. The copy constructor is written by hand since unique_ptr
    // cannot be copied.
    UIGuardCardBoxAnimation();
    UIGuardCardBoxAnimation(const UIGuardCardBoxAnimation& o);
    ~UIGuardCardBoxAnimation() override;

    static engine::Routine Show(RewardDetailPtr boxRewardData);

    void OnAwake() override;
    void OnOpen(const RewardDetailPtr& reward) override;
    void OnClose() override;
    void OnWinDestroy() override;
    void OnClick();
    void SetLeftNumText(int index);
    // The box's animation event: "go" lets the cards out, "yan" puffs smoke.
    void BoxSpineEventHandler(const std::string& name);

    std::string GetSpineKey() const;
    // Cards left after taking off the extra ones: 10 in the list with 2 extra gives 8. The cast
    // comes before the subtraction to keep it signed, otherwise an extra count above the size
    // would wrap to a huge unsigned value.
    int UnExtraSendNum() const { return static_cast<int>(_cardList.size()) - _extraSendNum; }
    bool CanClick() const { return _canClick; }
    bool ShowingCards() const { return _showCardItem; }
    std::string LeftNumText() const;
    std::string ExtraSendNumText() const;
    bool ExtraShown() const;
    const std::string& LoadedSpineName() const { return _loadedSpine; }
    // Lends the handler without giving up ownership. The result is null while none exists and must
    // not be kept beyond the window.
    RewardFlyToPosHandler_GuardCard* FlyHandler() const { return _flyHandler.get(); }

private:
    // Takes the pointer by value so that the coroutine frame holds its own share of the reward. A
    // reference could dangle after the first suspension.
    engine::Routine InitSpine(RewardDetailPtr reward);
    engine::Routine PlayBoxLoopAni();
    engine::Routine PlaySmoke();
    engine::Routine CloseWin();
    void HideUI();
    void OnDisplayDone();
    void ShowClickTipsGo(bool show);
    // The name is a copy for the same reason as in InitSpine: the caller's string may be gone by
    // the time the routine resumes.
    engine::Routine PlayBox(std::string name, bool loop);

    engine::ui::Text* _leftNumText = nullptr;
    engine::ui::Text* _extraSendNumText = nullptr;
    engine::GameObject* _leftNumGO = nullptr;
    engine::GameObject* _extraSendNumGO = nullptr;
    engine::GameObject* _extraSendTitleGO = nullptr;
    engine::GameObject* _clickTipsGo = nullptr;
    engine::Transform* _cardContainerTrans = nullptr;
    engine::GameObject* _boxSpineGo = nullptr;
    SkeletonGraphic* _boxSpine = nullptr;
    SkeletonGraphic* _smogSpine = nullptr;
    int _extraSendNum = 0;
    bool _showCardItem = false;
    std::vector<RewardDetailPtr> _cardList;
    std::unique_ptr<ObjectPool> _cardItemPool;
    engine::GameObject* _cardPosGo = nullptr;
    UIGuardCardItemPos* _cardPos = nullptr;
    StarBar* _starBar = nullptr;
    // Members are destroyed in reverse order, so both routine handles below go before this handler
    // and the card pool. Keep that order, so that the handles are gone before the objects a deal
    // may use.
    std::unique_ptr<RewardFlyToPosHandler_GuardCard> _flyHandler;
    // The deal of the cards, on the routine host: it ends with the window.
    engine::RoutineHandle _deal;
    // The opening's hold of the input: it ends with the window, however that goes.
    engine::RoutineHandle _opening;
    std::string _boxType = "guardCardBox";
    // Starts false, so CanClick refuses until some step of the opening sets it.
    bool _canClick = false;
    std::string _loadedSpine;
};

// Shows one gained card, with optional group progress, and can then send it to storage. The flags
// below let the tap handler and the running routines see how far the presentation has come.
class UIGuardCardGainCard : public UIWinOf<std::shared_ptr<GainGuardCardShowParam>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGuardCardGainCard";
    static constexpr float ContainerEndScale = 1.2f;
    static constexpr float AniShowTime = 0.5f;
    static constexpr float AniHideTime = 0.55f;

    UIGuardCardGainCard() = default;
    // Copies the base part only. The members fall back to their in-class defaults, so a copy
    // starts with null widgets, no parameter and cleared flags, and shares no running state with
    // its source.
    UIGuardCardGainCard(const UIGuardCardGainCard& o) : UIWinOf(o) {}

    static engine::Routine Show(std::shared_ptr<GainGuardCardShowParam> showParam, CloseCallback closeAction);

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<GainGuardCardShowParam>& param) override;
    void OnClose() override;
    void OnButtonClick();
    void OnProgressCallBack(const std::string& text);

    bool ClickAccepted() const;
    bool ProgressShown() const;
    bool IsNewCard() const { return _isNewCard; }
    StarBar* Stars() const { return _starBar; }
    GuardCardCardItem* CardItem() const { return _cardItem; }

private:
    engine::Routine ShowContent();
    engine::Routine PlayEffectAndProgressAni();
    engine::Routine PlayStoreCard();
    void SetProgress();
    void ShowClickTextAndEnableClick(bool show);
    void StoreCardHandle();
    // Returns void and not a Routine, so a caller cannot await the end of the fade. A step that
    // must follow it has to wait for the same number of seconds itself.
    void FadeMask(engine::ui::CanvasGroup* mask, float to, float seconds);

    engine::ui::CanvasGroup* _normalMaskCanvas = nullptr;
    engine::ui::CanvasGroup* _actionMaskCanvas = nullptr;
    engine::GameObject* _clickTipsGO = nullptr;
    engine::Transform* _containerTrans = nullptr;
    engine::GameObject* _progress = nullptr;
    UIFillSlicedImage* _fillImage = nullptr;
    engine::ui::Text* _totalNumText = nullptr;
    engine::ui::Text* _newNumText = nullptr;
    engine::Transform* _lightEffectTrans = nullptr;
    engine::ui::CanvasGroup* _canvasGroup = nullptr;
    StarBar* _starBar = nullptr;
    GuardCardCardItem* _cardItem = nullptr;
    // Keeps the parameter and its handlers alive for the routines, since OnOpen only receives a
    // reference.
    std::shared_ptr<GainGuardCardShowParam> _showParam;
    GuardCardGroupPtr _groupData;
    GuardCardCardPtr _cardData;
    // These defaults apply at construction only. If the same instance is opened again, the flags
    // keep their last values until code resets them.
    bool _isNewCard = false;
    bool _isGlodCard = false;
    bool _isReadyToRefreshProgress = false;
    bool _progressPlaying = false;
    bool _stored = false;
    // Slightly wider than tall: a 100 by 100 card would show as 119 by 116, with depth unchanged.
    engine::Vector3 _cardShowScale{1.19f, 1.16f, 1};
};

class UIGuardCardGroupRewardAnimat : public UIWinOf<std::shared_ptr<GuardCardRewardAnimatData>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGuardCardGroupRewardAnimat";

    UIGuardCardGroupRewardAnimat() = default;
    UIGuardCardGroupRewardAnimat(const UIGuardCardGroupRewardAnimat& o) : UIWinOf(o) {}

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<GuardCardRewardAnimatData>& data) override;

private:
    engine::Routine PlayCompleteAnimat();
    // Only closes the window, with no result for the opener. Nothing is granted here.
    void OnClaim() { CloseWithoutParam(); }

    engine::Transform* _targetTrans = nullptr;
    std::shared_ptr<GuardCardRewardAnimatData> _rewardAnimatData;
    engine::Transform* _tipsTrans = nullptr;
    GuardCardCompleteTips* _completeTips = nullptr;
};

// The open parameter of UIGainUniversalCard.
struct GainUniversalCardParam {
    // Both callbacks may be left empty, so check them before calling.
    std::function<void()> OnCardHold;
    std::function<void()> OnDisplayDone;
    bool BeginWithMask = false;
};

class UIGainUniversalCard : public UIWinOf<std::shared_ptr<GainUniversalCardParam>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGainUniversalCard";
    using OpenParam = GainUniversalCardParam;

    UIGainUniversalCard() = default;
    UIGainUniversalCard(const UIGainUniversalCard& o) : UIWinOf(o) {}

    static engine::Routine Show(std::shared_ptr<OpenParam> param);

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<OpenParam>& param) override;
    void OnSpineEvent(const std::string& name);
    void OnClickGain();
    bool ContentShown() const;
    bool MaskShown() const;

private:
    engine::Routine BeginDisplay();
    engine::Routine PlayStarBurst();

    engine::GameObject* _contentGO = nullptr;
    engine::Transform* _cardSpineTrans = nullptr;
    SkeletonGraphic* _cardSpine = nullptr;
    engine::GameObject* _starEffectGO = nullptr;
    SkeletonGraphic* _starEffectSpine = nullptr;
    FadeImage* _fadeMask = nullptr;
    std::shared_ptr<OpenParam> _param;
};

// Counts down to the next universal card's expiry: "GuardCard.UIUniversalCard.ExpireTime"
// with hours, minutes and seconds; `onEnd` runs when the time runs out.
engine::Routine UniversalCardCountDown(engine::Ref<engine::ui::Text> label, std::function<void()> onEnd);

// The open parameter can be empty in two ways: no optional value, or a value holding an empty
// function. Both have to be handled before the callback is run.
class UIUniversalCardExpireTip : public UIWinOf<std::optional<std::function<void()>>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIUniversalCardExpireTip";

    UIUniversalCardExpireTip() = default;
    UIUniversalCardExpireTip(const UIUniversalCardExpireTip& o) : UIWinOf(o) {}

    void OnAwake() override;
    void OnOpen(const std::optional<std::function<void()>>& action) override;
    void OnWinClose();
    std::string TimeText() const;

private:
    UISmallWin* _contentWin = nullptr;
    engine::ui::Text* _timeCountDown = nullptr;
    std::function<void()> _callBackAction;
    engine::RoutineHandle _countDown;
};

// A plain component and not a window, so it has no open parameter and no close hook. It holds its
// label as the same Ref type that UniversalCardCountDown takes.
class UnversalCardExpireTime : public engine::Component {
public:
    void OnEnable() override;

private:
    engine::Ref<engine::ui::Text> _countDownText;
};

// The open parameter of UIGuardCardUpgrade.
struct GuardCardUpgradeParam {
    // Brace initialisation follows this field order, ids first and reward second, which is the
    // reverse of the arguments of UIGuardCardUpgrade::Show.
    std::vector<int> cardIdList;
    std::shared_ptr<RewardData> UpgradeReward;
};

class UIGuardCardUpgrade : public UIWinOf<std::shared_ptr<GuardCardUpgradeParam>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGuardCardUpgrade";
    using OpenParam = GuardCardUpgradeParam;
    struct RewardItem {
        engine::GameObject* _iconGO = nullptr;
        engine::GameObject* _numGO = nullptr;
        engine::ui::Text* _numText = nullptr;
        // Takes 64 bits, so an amount above 2,147,483,647 arrives without being cut.
        void Set(std::int64_t amount);
    };

    UIGuardCardUpgrade() = default;
    UIGuardCardUpgrade(const UIGuardCardUpgrade& o) : UIWinOf(o) {}

    static engine::Routine Show(std::shared_ptr<RewardData> upgradeReward, std::vector<int> cardIdList, CloseCallback onClose);

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<OpenParam>& param) override;
    void OnClaim();
    int ShownCards() const;
    bool NoCardTipsShown() const;
    const RewardItem& StarItem() const { return _starRewardItem; }
    const RewardItem& EnergyItem() const { return _energyRewardItem; }
    bool AddShown() const;

private:
    engine::Routine CreateCards();

    RewardItem _starRewardItem;
    RewardItem _energyRewardItem;
    engine::GameObject* _addSymbolGO = nullptr;
    engine::GameObject* _noCardTipsGO = nullptr;
    engine::Transform* _cardGridTrans = nullptr;
    std::shared_ptr<OpenParam> _param;
};

class UIGuardCardUpgradeConfirm : public UIWinOf<std::shared_ptr<RewardData>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGuardCardUpgradeConfirm";

    UIGuardCardUpgradeConfirm() = default;
    UIGuardCardUpgradeConfirm(const UIGuardCardUpgradeConfirm& o) : UIWinOf(o) {}

    static engine::Routine Show(std::shared_ptr<RewardData> reward);

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<RewardData>& reward) override;

private:
    // Leaves without a result and without passing through OnClaim, so work tied to claiming does
    // not belong here.
    void OnCloseClick() { CloseWithoutParam(); }
    void OnClaim();

    engine::GameObject* _rewardItemPrefab = nullptr;
    engine::Transform* _rewardParentTrans = nullptr;
    // Plain pointers: clearing the list forgets the items but does not destroy them.
    std::vector<RewardPreviewItem*> _rewardItemList;
};

}  // namespace game
