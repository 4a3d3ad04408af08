/*
 * Turns the event data held by ScratchCardMgr into what the window shows, and player input and
 * events into timed coroutines. FreshUI reads that data and picks either the buy side or the
 * board. The card entry, lucky icon, win, no-win and paid-fill routines first wait in Idle for
 * _isPlayingAnim to drop, then raise it for their own run. Scratches take another path:
 * ScratchedAct queues positions and OpenInTurn sends them to the manager in order. The window's
 * routines hold a Ref to it and test that after a wait, because the window can be gone by then.
 */
#include "screens/events/scratchcard/UIScratchCard.h"

#include <cmath>

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ReportDataBase.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/events/scratchcard/ScratchCardMgr.h"
#include "net/ReadBacks.h"
#include "screens/events/common/EventWindows.h"
#include "screens/events/scratchcard/SCAutoRollTips.h"
#include "screens/events/scratchcard/ScratchCardPanelItem.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::scratchcard {

using namespace widgets;

namespace {

using BuyTypeListener = EventCenter::TypedListener<MyScratchCardBuyType>;
using ItemListener = EventCenter::TypedListener<ScratchItemRewardEffectParam>;

// Can be null, so callers test the result before they touch the data.
ScratchCardMgr* Mgr() { return ScratchCardMgr::Instance(); }

// Gives 0 while no price config is loaded, so the tips that print it still format.
std::int32_t DefaultBuyNum() {
    ScratchCardMgr* mgr = Mgr();
    return mgr && mgr->Data.PriceConfig ? mgr->Data.PriceConfig->DefaultBuyNum : 0;
}

// Waits frame by frame until no sequence of the window plays.
engine::Until Idle(engine::Ref<UIScratchCard> win) {
    // Also ends when the window is gone, so a caller must test its own Ref after the wait before
    // it uses any member.
    return engine::Until{[win] { return !win || !win->IsPlayingAnim(); }};
}

}  // namespace

// ---- the multiplier badge ----

void ScratchMutipleUI::Awake() {
    _showText = Find<engine::ui::Text>(*this, "Num");
    _effectText = Find<engine::ui::Text>(*this, "Effect");
    _anim = gameObject().GetComponent<engine::anim::Animator>();
    OnClick(gameObject().GetComponent<engine::ui::Button>(), [] {
        OpenWinAsync(WinID::UIScratchCardMutipleTips);
    });
}

// The effect text carries the suffix and the plain text does not: "3" is shown as "3" in one and
// "3x" in the other.
void ScratchMutipleUI::SetNum(const std::string& text) {
    SetText(_showText.get(), text);
    SetText(_effectText.get(), text + "x");
}

void ScratchMutipleUI::PlayAnimation(const char* trigger) { PlayTrigger(_anim.get(), trigger); }

// Returns a reference, so the fallback for a missing text has to be a static string that outlives
// the call.
const std::string& ScratchMutipleUI::Num() const {
    static const std::string empty;
    return _showText ? _showText->text() : empty;
}

// ---- the collect progress ----

void ScratchCollectProcess::Awake() {
    _processTips = Find<engine::ui::Text>(*this, "Tips");
    _processBar = FindGo(*this, "Bar");
    _slider = Find<engine::ui::Image>(*this, "Bar/Fill");
    processText = Find<engine::ui::Text>(*this, "Bar/Text");
    _gainCardNum = Find<engine::ui::Text>(*this, "Bar/Cards");
    _buyTips = Find<engine::ui::Text>(*this, "BuyTips");
    _anim = gameObject().GetComponent<engine::anim::Animator>();
}

// Copies the figures into members as well as drawing them. SetFull later animates from those
// copies, so it depends on this having run first. The copies are refreshed even when the bar is
// hidden.
void ScratchCollectProcess::SetProcess() {
    ScratchCardMgr* mgr = Mgr();
    if (!mgr) return;
    const ProcessData& process = mgr->Data.processData;
    _showProcess = process.showProcess;
    SetText(_gainCardNum.get(), std::to_string(process.targetCardNum));
    _hasNum = process.hasPoints;
    _targetNum = process.needPoints;
    SetText(processText.get(), std::to_string(_hasNum) + "/" + std::to_string(_targetNum));
    Show(_processBar.get(), _showProcess);
    if (!_showProcess) {
        SetText(_processTips.get(), Language::GetText("ScratchCard.Process.NoMore"));
        return;
    }
    SetText(_processTips.get(), Language::GetText("ScratchCard.Process.Tips"));
    // The fill is the share of points held, so 5 of 20 gives 0.25. A target of 0 gives an empty
    // bar instead of a division by zero.
    if (_slider)
        _slider->set_fillAmount(_targetNum > 0 ? static_cast<float>(_hasNum) / static_cast<float>(_targetNum) : 0);
}

void ScratchCollectProcess::SetBuyTips(bool finishTask) {
    SetText(_buyTips.get(), finishTask ? Language::GetText("ScratchCard.QuickBuyTip0")
                                       : Fmt(Language::GetText("ScratchCard.QuickBuyTip1"), DefaultBuyNum()));
}

// Fills the bar to the end and lets the points text count along, then holds for waitTime so the
// full state can be seen. The caller awaits it. With no progress shown or no bar it ends right
// after the sound, with no wait.
engine::Routine ScratchCollectProcess::SetFull(float sliderTime, float waitTime) {
    AudioPlayer::Play("ScratchCardProcessAdd.mp3");
    if (!_showProcess || !_slider) co_return;
    engine::Ref<ScratchCollectProcess> self(this);
    // Shared between this routine and the tween's callback, so the callback still has a valid flag
    // to set if the routine has already ended.
    auto filled = std::make_shared<bool>(false);
    engine::ui::TweenFillAmount(*_slider, 1, sliderTime).OnComplete([filled] { *filled = true; });
    int shown = _hasNum;
    while (self && _slider && !*filled) {
        // Reads the number back from the bar, so text and fill stay in step: at a fill of 0.5 with
        // a target of 20 the text is "10/20". The text is rewritten only when the whole number
        // changes.
        const int now = static_cast<int>(std::floor(_slider->fillAmount() * static_cast<float>(_targetNum)));
        if (now != shown) {
            shown = now;
            SetText(processText.get(), std::to_string(now) + "/" + std::to_string(_targetNum));
        }
        co_await engine::NextFrame{};
    }
    if (!self) co_return;
    PlayTrigger(_anim.get(), "FullTrigger");
    // The loop stops as soon as the tween reports its end, possibly before the last count was
    // drawn, so the full figure is written out here.
    SetText(processText.get(), std::to_string(_targetNum) + "/" + std::to_string(_targetNum));
    co_await engine::Seconds{waitTime};
}

// ---- the remaining cards ----

void ScratchRemainCardTip::Awake() {
    _remainCardNum = Find<engine::ui::Text>(*this, "Remain");
    _originCardNum = Find<engine::ui::Text>(*this, "Origin");
    _buyText = Find<engine::ui::Text>(*this, "Buy");
    _leftAnim = Find<engine::anim::Animator>(*this, "Remain");
}

void ScratchRemainCardTip::OnEnable() {
    EventCenter::AddListener(EventNames::ScratchFreshRemainNum, {this, &ScratchRemainCardTip::OnFreshRemainNum},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::ScratchFreshBuyBtn,
                             BuyTypeListener(this, &ScratchRemainCardTip::OnFreshBuyBtn), WhileEnabled());
}

// Brings the counts back in place of the buy text and writes both from the manager's data, for
// example "7" and "/10".
void ScratchRemainCardTip::SetOriginNum() {
    ScratchCardMgr* mgr = Mgr();
    if (!mgr) return;
    Show(_remainCardNum, true);
    Show(_originCardNum, true);
    Show(_buyText, false);
    SetText(_remainCardNum.get(), std::to_string(mgr->Data.cardTip.nowNum));
    SetText(_originCardNum.get(), "/" + std::to_string(mgr->Data.cardTip.orginCardNum));
}

void ScratchRemainCardTip::OnFreshRemainNum() {
    ScratchCardMgr* mgr = Mgr();
    if (!mgr) return;
    Show(_remainCardNum, true);
    Show(_originCardNum, true);
    // Kept in a member because Change takes no argument and reads the number from here. It must be
    // set before the animation is triggered.
    _remainNum = mgr->Data.cardTip.nowNum;
    // The number changes under the animation's flip; headless, the flip is at once.
    PlayTrigger(_leftAnim.get(), "change");
    // Change only writes the stored number, so running it here and again from the animation gives
    // the same text.
    Change();
}

void ScratchRemainCardTip::Change() { SetText(_remainCardNum.get(), std::to_string(_remainNum)); }

// The counts and the buy text exclude each other, so both counts are hidden first. The buy type
// plays no part: the text names the default buy number.
void ScratchRemainCardTip::OnFreshBuyBtn(const MyScratchCardBuyType&) {
    Show(_remainCardNum, false);
    Show(_originCardNum, false);
    Show(_buyText, true);
    SetText(_buyText.get(), Fmt(Language::GetText("ScratchCard.QuickBuyTip1"), DefaultBuyNum()));
}

void ScratchRemainCardTip::DisableNums() {
    Show(_remainCardNum, false);
    Show(_originCardNum, false);
    Show(_buyText, false);
}

// ---- the quick buy ----

void ScratchQuickBuy::Awake() {
    _quickBuyBtn = Find<engine::ui::Button>(*this, "Button");
    _priceText = Find<engine::ui::Text>(*this, "Button/Price");
    _discountPrice = Find<engine::ui::Text>(*this, "Button/Struck");
    _btnAnim = Find<engine::anim::Animator>(*this, "Button");
    _subsidyGo = FindGo(*this, "Subsidy");
    engine::Ref<ScratchQuickBuy> self(this);
    OnClick(_quickBuyBtn.get(), [self] {
        if (self) self->OnClickBuy();
    });
}

// The discount argument is the figure for the second price text, not an amount taken off. That
// text appears only from 1 up, so callers pass 0 for a plain price. Each call shows the button
// again, replays its animation and reports an exposure for the type.
void ScratchQuickBuy::SetPrice(std::int32_t price, std::int32_t discount, MyScratchCardBuyType type) {
    _price = price;
    _buyType = type;
    SetText(_priceText.get(), std::to_string(price));
    SetText(_discountPrice.get(), std::to_string(discount));
    Show(_discountPrice, discount >= 1);
    Show(_quickBuyBtn, true);
    Show(_subsidyGo.get(), true);
    PlayTrigger(_btnAnim.get(), "ShakeAppear");
    ScratchCardMgr::Report(static_cast<std::int32_t>(ReportAction::PanelExposure), _buyType);
}

void ScratchQuickBuy::HideBtn() {
    Show(_quickBuyBtn, false);
    Show(_subsidyGo.get(), false);
}

// Looks at the button's own active flag, so it can be true while a parent such as the gain panel
// is hidden.
bool ScratchQuickBuy::IsShown() const { return _quickBuyBtn && _quickBuyBtn->gameObject().activeSelf(); }

void ScratchQuickBuy::OnClickBuy() {
    // None is the value before the first SetPrice. Such a click has no price behind it, so the
    // button is hidden and no report or purchase is started.
    if (_buyType == MyScratchCardBuyType::None) {
        HideBtn();
        KTDebug::LogError("ScratchQuickBuy", "Error Buy Type!");
        return;
    }
    ScratchCardMgr::Report(static_cast<std::int32_t>(ReportAction::ClickTrade), _buyType);
    // Started on the shared runner and not on this component, so the purchase does not hang on the
    // button staying alive.
    if (ScratchCardMgr* mgr = Mgr()) CoroutineProxy::Start(mgr->Buy(_buyType));
}

// ---- the window ----

void UIScratchCard::OnAwake() {
    _closeBtn = Find<engine::ui::Button>(*this, "Content/Close");
    _countDownText = Find<engine::ui::Text>(*this, "Content/CountDown");
    _roller = Find<SCAutoRollTips>(*this, "Content/Roller");
    _gainPanel = FindGo(*this, "Content/Gain");
    _processPart = Find<ScratchCollectProcess>(*this, "Content/Gain/Process");
    _remainCardTip = Find<ScratchRemainCardTip>(*this, "Content/Gain/RemainTip");
    _quickBuy = Find<ScratchQuickBuy>(*this, "Content/Gain/QuickBuy");
    _flashAnim = Find<engine::anim::Animator>(*this, "Content/Flash");
    _noRewardsTips = Find<engine::anim::Animator>(*this, "Content/NoReward");
    _popAnim = Find<engine::anim::Animator>(*this, "Content");
    _mutipleUI = Find<ScratchMutipleUI>(*this, "Content/Mutiple");
    _luckyIconItem = FindGo(*this, "Templates/LuckyIcon");
    _tuowei = FindGo(*this, "Content/Trail");
    _rewardEffect = FindGo(*this, "Content/RewardEffect");
    _rewardHappenEffect = FindGo(*this, "Content/HappenEffect");
    _disablePanel = FindGo(*this, "Content/Blocker");
    _scratchPanel = Find<ScratchCardPanelItem>(*this, "Content/Board");
    // The click handler holds a Ref and tests it, so a click that arrives after the window is gone
    // does nothing.
    engine::Ref<UIScratchCard> self(this);
    OnClick(_closeBtn.get(), [self] {
        if (self) self->OnClickClose();
    });
}

void UIScratchCard::OnWinEnable() {
    EventCenter::AddListener(EventNames::OnScratchInfoDataBack, {this, &UIScratchCard::OnInfoBack}, WhileEnabled());
    EventCenter::AddListener(EventNames::OnScratchBuyQuestBack, BuyTypeListener(this, &UIScratchCard::OnBuyBack),
                             WhileEnabled());
    EventCenter::AddListener(EventNames::OnScratchRewardDataBack, {this, &UIScratchCard::OnRewardBack}, WhileEnabled());
    EventCenter::AddListener(EventNames::OnScratchNoRewardDataBack, {this, &UIScratchCard::OnNoRewardBack},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::ScratchFreshBuyBtn, BuyTypeListener(this, &UIScratchCard::OnFreshBuyBtn),
                             WhileEnabled());
    EventCenter::AddListener(EventNames::OnUIScratchItemChanged, ItemListener(this, &UIScratchCard::OnItemChanged),
                             WhileEnabled());
}

void UIScratchCard::OnOpen(const std::any&) {
    StartRoutine(CountDown());
    Show(_disablePanel.get(), false);
    Show(_rewardEffect.get(), false);
    Show(_rewardHappenEffect.get(), false);
    // These flags must start clear. A leftover _isPlayingAnim would keep the sequences waiting in
    // Idle and make OnClickClose ignore the player, and a leftover _opening would make
    // ScratchedAct queue positions that no routine picks up.
    _isPlayingAnim = false;
    _blocking = false;
    _toOpen.clear();
    _opening = false;
    // Set before FreshUI because the card entry it may start reads this to skip the sweep flash.
    _isFirstOpen = true;
    FreshUI();
}

void UIScratchCard::OnInfoBack() { FreshUI(); }

// Runs on opening and again whenever the info data comes back. With a card open it restarts the
// card entry, which rebuilds the board; otherwise it draws the buy side.
void UIScratchCard::FreshUI() {
    ScratchCardMgr* mgr = Mgr();
    if (!mgr) return;
    // Points into the manager's own data and is no copy, so later changes, such as a raised
    // multiplier, are visible here without another refresh.
    _data = &mgr->Data;
    if (_roller) _roller->InitTips();
    Show(_mutipleUI, _data->showMutiple);
    if (_mutipleUI) _mutipleUI->SetNum(std::to_string(_data->mutiple));
    Show(_rewardEffect.get(), false);
    const bool open = _data->nowStatue == ScratchCardStatus::Open;
    Show(_gainPanel.get(), !open);
    Show(_scratchPanel, open);
    if (open)
        StartRoutine(PlayOpenAnim());
    else
        TurnToDefaultStatus();
}

bool UIScratchCard::IsCardShown() const { return _scratchPanel && _scratchPanel->gameObject().activeSelf(); }

// Clears _isFirstOpen, so a card bought from this state enters with the sweep flash. The exchange
// ticket is offered only if the progress is shown and the ticket is open, and the tip and the
// button follow that same choice.
void UIScratchCard::TurnToDefaultStatus() {
    _isFirstOpen = false;
    if (_mutipleUI) _mutipleUI->PlayAnimation(ScratchMutipleUI::Stain);
    if (_processPart) _processPart->SetProcess();
    if (_remainCardTip) _remainCardTip->DisableNums();
    const bool ticket = _data->processData.showProcess && _data->buyBtnContent.exchangeTicketOpend;
    if (_processPart) _processPart->SetBuyTips(ticket);
    FreshBuyBtn(ticket ? MyScratchCardBuyType::ScratchCardBuyTypeTicket
                       : MyScratchCardBuyType::ScratchCardBuyTypeNormal);
}

// Without prices, or for a type not listed, the button is hidden. For a discount the normal price
// goes in as the second figure: a normal price of 100 and a discount price of 80 show "80" with
// "100" beside it.
void UIScratchCard::FreshBuyBtn(MyScratchCardBuyType type) {
    if (!_quickBuy) return;
    const ScratchCardMgr* mgr = Mgr();
    const MyScratchCardBuy* prices = mgr && mgr->Data.PriceConfig ? &*mgr->Data.PriceConfig : nullptr;
    if (!prices) {
        _quickBuy->HideBtn();
        return;
    }
    switch (type) {
        case MyScratchCardBuyType::ScratchCardBuyTypeNormal:
            _quickBuy->SetPrice(prices->NormalPrice, 0, type);
            break;
        case MyScratchCardBuyType::ScratchCardBuyTypeDiscount:
            _quickBuy->SetPrice(prices->DiscountPrice, prices->NormalPrice, type);
            break;
        case MyScratchCardBuyType::ScratchCardBuyTypeTicket:
            _quickBuy->SetPrice(prices->ExchangeTicketPrice, 0, type);
            break;
        default:
            _quickBuy->HideBtn();
            break;
    }
}

void UIScratchCard::OnFreshBuyBtn(const MyScratchCardBuyType& type) { FreshBuyBtn(type); }

// Raises or drops both flags together. PlayLuckyIcon sets _isPlayingAnim alone, which keeps other
// sequences waiting but leaves the board open to scratching.
void UIScratchCard::Block(bool on) {
    _isPlayingAnim = on;
    _blocking = on;
    ShowBlocker();
}

// Only the sequences that Block and the opens on their way hold the board: a lucky icon's
// flight lets the player scratch on, and clears no blocker when it lands.
void UIScratchCard::ShowBlocker() { Show(_disablePanel.get(), _blocking || _opening); }

bool UIScratchCard::IsBlocked() const { return _disablePanel && _disablePanel->activeSelf(); }

// Fills and reveals a new card in steps. With the default times after the flash starts, items
// begin at 0.42 s, lucky numbers at 0.84 s and the multiplier badge at 1.39 s. Without the flash
// each step comes 0.42 s sooner.
engine::Routine UIScratchCard::PlayOpenAnim() {
    engine::Ref<UIScratchCard> self(this);
    const engine::Until idle = Idle(self);
    co_await idle;
    if (!self || !_scratchPanel || !_data) co_return;
    _scratchPanel->PlayInitAnim();
    if (_quickBuy) _quickBuy->HideBtn();
    co_await engine::NextFrame{};
    if (!self || !_scratchPanel || !_data) co_return;
    // The board reports each scratched position through this callback, which is how ScratchedAct
    // gets its input.
    _scratchPanel->InitContents(_data->luckyNums, _data->scratchItems, [self](std::int32_t position) {
        if (self) self->ScratchedAct(position);
    });
    _emptyTime = 0;
    Block(true);
    // A card that was already out when the window opened skips the flash and has its card tip
    // figures refreshed instead.
    if (_isFirstOpen) {
        _data->FreshCardTip();
    } else {
        ++_sweepFlashes;
        if (_mutipleUI) _mutipleUI->PlayAnimation(ScratchMutipleUI::Empty);
        AudioPlayer::Play("ScratchCardFresh.mp3");
        PlayTrigger(_flashAnim.get(), "saoguang");
        co_await engine::Seconds{_animParams.saoGuangToShowScratchItemTime};
        if (!self || !_scratchPanel) co_return;
    }
    _isFirstOpen = false;
    if (_remainCardTip) _remainCardTip->SetOriginNum();
    EventCenter::Invoke(EventNames::ScratchFreshRemainNum);
    if (!self || !_scratchPanel) co_return;
    // Started on the board and not awaited, so the items appear one by one while this routine
    // moves on after its own fixed delay.
    _scratchPanel->StartRoutine(_scratchPanel->ShowScratchItems(_animParams.everyScratchItemShowGap));
    co_await engine::Seconds{_animParams.showScratchItemToLuckyNumsTime};
    if (!self || !_scratchPanel) co_return;
    _scratchPanel->StartRoutine(_scratchPanel->ShowLuckyText(_animParams.everyLuckyNumsShowGap));
    if (_data && _data->showMutiple) {
        co_await engine::Seconds{_animParams.luckyNumsToPlayMutipleShowTime};
        if (!self) co_return;
        AudioPlayer::Play("ScratchCardMutipleShow.mp3");
        if (_mutipleUI) _mutipleUI->PlayAnimation(ScratchMutipleUI::ShowOut);
    }
    Block(false);
}

// Only one OpenInTurn runs at a time. If position 3 is on its way and 5 is scratched, 5 just joins
// the queue and the running loop takes it after 3 is answered.
void UIScratchCard::ScratchedAct(std::int32_t position) {
    if (!Mgr()) return;
    _toOpen.push_back(position);
    if (_opening) return;
    _opening = true;
    ShowBlocker();
    StartRoutine(OpenInTurn());
}

engine::Routine UIScratchCard::OpenInTurn() {
    engine::Ref<UIScratchCard> self(this);
    while (!_toOpen.empty()) {
        const std::int32_t position = _toOpen.front();
        // Taken off before the wait, so positions added meanwhile line up behind it and none is
        // sent twice.
        _toOpen.pop_front();
        ScratchCardMgr* mgr = Mgr();
        if (!mgr) break;
        // The callback holds the board and not the window, since the reply may arrive after both
        // are gone. A failed open makes the board refresh that one position.
        engine::Ref<ScratchCardPanelItem> board = _scratchPanel;
        // On the shared runner: the open's handling outlives the window.
        engine::RoutineHandle open = CoroutineProxy::Start(mgr->ScratchAtPosition(position, [board, position](bool ok) {
            if (!ok && board) board->FreshScratchPosition(position);
        }));
        co_await open;
        if (!self) co_return;
        if (ReadBacks::Running()) {
            // Its reply was lost: the card read back redraws the board as the server holds
            // it, the positions revealed since covered again for the player to scratch.
            _toOpen.clear();
            const engine::Until readBack{[] { return !ReadBacks::Running(); }};
            co_await readBack;
            if (!self) co_return;
        }
    }
    _opening = false;
    // Works the blocker out anew instead of hiding it, because a sequence started meanwhile may
    // still need it.
    ShowBlocker();
}

// Any revealed item counts as activity and restarts the idle count. A multiplier icon starts its
// flight only if the multiplier is shown; a win plays the reward on the matching lucky number.
void UIScratchCard::OnItemChanged(const ScratchItemRewardEffectParam& item) {
    const ScratchItemRewardEffectParam* param = &item;
    _emptyTime = 0;
    if (param->Type == ScratchCardPositionType::Multiple) {
        if (_data && _data->showMutiple) StartRoutine(PlayLuckyIcon(param->Trans));
    } else if (param->Type == ScratchCardPositionType::Win) {
        if (_scratchPanel) _scratchPanel->PlayLuckyNumReward(param->Num);
        // Switched off and on again so that a second win activates the effect anew even if it is
        // still on from the first.
        Show(_rewardHappenEffect.get(), false);
        Show(_rewardHappenEffect.get(), true);
    }
}

engine::Routine UIScratchCard::PlayLuckyIcon(engine::Transform* from) {
    engine::Ref<UIScratchCard> self(this);
    // The routine may wait a while for its turn, and the scratched item can be destroyed by then.
    // The Ref makes that detectable where the raw pointer would not.
    engine::Ref<engine::Transform> origin(from);
    const engine::Until idle = Idle(self);
    co_await idle;
    if (!self) co_return;
    _isPlayingAnim = true;
    co_await engine::Seconds{_animParams.delayShowMutipleTime};
    if (!self) co_return;
    // The manager's multiplier goes up before the flight, but the badge gets its new number only
    // after the icon lands.
    if (ScratchCardMgr* mgr = Mgr()) mgr->AddMutiple();
    // Counts as arrived from the start if the template, the origin or the badge is missing. The
    // flight is then skipped and the rest still runs.
    auto arrived = std::make_shared<bool>(!_luckyIconItem || !origin || !_mutipleUI);
    if (!*arrived) {
        engine::GameObject* icon = engine::Instantiate(*_luckyIconItem, origin.get(), false);
        // Created under the scratched item to take its place, then moved to the window with its
        // world position kept, so the flight starts there and no longer depends on the item.
        icon->transform().SetParent(&transform(), true);
        icon->SetActive(true);
        AudioPlayer::Play("ScratchCardLuckyIconFly.mp3");
        engine::Ref<engine::GameObject> iconRef(icon);
        FlyAction(*icon, _mutipleUI->transform(), _animParams.flyToMutipleIconTime, [iconRef, arrived] {
            if (iconRef) engine::Destroy(iconRef.get());
            *arrived = true;
        });
        // Also ends if the icon is destroyed in flight. Waiting for arrived alone could then leave
        // _isPlayingAnim raised for good.
        const engine::Until landed{[arrived, iconRef] { return *arrived || !iconRef; }};
        co_await landed;
        if (!self) co_return;
    }
    if (_mutipleUI) {
        _mutipleUI->PlayAnimation(ScratchMutipleUI::Collect);
        if (_data) _mutipleUI->SetNum(std::to_string(_data->mutiple));
    }
    co_await engine::Seconds{1};
    if (self) _isPlayingAnim = false;
}

void UIScratchCard::OnRewardBack() { StartRoutine(PlayReward()); }

// Plays the win and only then has the manager hand over the reward, so the reward follows the
// animation.
engine::Routine UIScratchCard::PlayReward() {
    engine::Ref<UIScratchCard> self(this);
    const engine::Until idle = Idle(self);
    co_await idle;
    if (!self || !_data) co_return;
    Block(true);
    // A multiplier of 1 changes nothing and takes the short branch. From 2 up the badge breaks and
    // its lights fly to the board, which by default adds 1.5 s and 0.8 s before the reward effect.
    if (_data->mutiple > 1 && _data->showMutiple && _scratchPanel) {
        if (_mutipleUI) _mutipleUI->PlayAnimation(ScratchMutipleUI::Break);
        _scratchPanel->PlayMaskEffect();
        co_await engine::Seconds{_animParams.mutipleHideTime};
        if (!self || !_scratchPanel || !_data) co_return;
        _scratchPanel->StartRoutine(
            _scratchPanel->PlayMutipleEffect(_tuowei.get(), _data->mutiple, _animParams.sixLightFlyTime));
        // The light effect was started without being awaited, so this waits the same flight time
        // that was handed to it.
        co_await engine::Seconds{_animParams.sixLightFlyTime};
        if (!self) co_return;
        AudioPlayer::Play("ScratchCardGainReward.mp3");
    } else {
        AudioPlayer::Play("SmashEggsFinalReward.mp3");
    }
    Show(_rewardEffect.get(), true);
    if (_scratchPanel)
        co_await _scratchPanel->PlayWinLights(_popAnim.get(), _flashAnim.get(), _animParams.happyEffectToLightGapTime,
                                              _animParams.lightToSCItemWaiGuangGapTime,
                                              _animParams.itemWaiGuangToGainRewardTime);
    if (!self) co_return;
    // Released before the reward is fetched, so a sequence waiting in Idle, such as the entry of
    // the next card, can go ahead.
    Block(false);
    if (ScratchCardMgr* mgr = Mgr()) mgr->GetReward();
}

void UIScratchCard::OnNoRewardBack() { StartRoutine(PlayNoReward()); }

engine::Routine UIScratchCard::PlayNoReward() {
    engine::Ref<UIScratchCard> self(this);
    const engine::Until idle = Idle(self);
    co_await idle;
    if (!self) co_return;
    Block(true);
    PlayTrigger(_noRewardsTips.get(), "display");
    AudioPlayer::Play("ScratchCardNoRewardTips.mp3");
    co_await engine::Seconds{2};
    if (self) Block(false);
}

// A ticket purchase first fills the progress bar and refreshes at the end of PlayPaidFill. Other
// types refresh at once.
void UIScratchCard::OnBuyBack(const MyScratchCardBuyType& type) {
    if (type == MyScratchCardBuyType::ScratchCardBuyTypeTicket) {
        StartRoutine(PlayPaidFill());
        return;
    }
    if (ScratchCardMgr* mgr = Mgr()) CoroutineProxy::Start(mgr->FreshDataAndUI());
}

engine::Routine UIScratchCard::PlayPaidFill() {
    engine::Ref<UIScratchCard> self(this);
    const engine::Until idle = Idle(self);
    co_await idle;
    if (!self) co_return;
    Block(true);
    // The fill is skipped if the progress part is not visible, for example with the gain panel
    // hidden. The refresh below still follows.
    if (_processPart && _processPart->gameObject().activeInHierarchy())
        co_await _processPart->SetFull(_animParams.sliderPlusTime, _animParams.sliderWaitTime);
    if (!self) co_return;
    Block(false);
    if (ScratchCardMgr* mgr = Mgr()) CoroutineProxy::Start(mgr->FreshDataAndUI());
}

// Redraws the remaining time once a second and counts idle seconds on an open card. Leaving that
// state, by a guide or a running sequence for instance, sets the count back to 0.
engine::Routine UIScratchCard::CountDown() {
    engine::Ref<UIScratchCard> self(this);
    bool first = true;
    while (self) {
        ScratchCardMgr* mgr = Mgr();
        if (mgr) SetText(_countDownText.get(), mgr->GetRemainTime());
        // The first pass runs at once on opening, before a second has gone by, so it only draws
        // the time.
        if (!first) {
            const bool idle =
                mgr && _data && _data->nowStatue == ScratchCardStatus::Open && !mgr->isPlayingGuide && !_isPlayingAnim;
            if (!idle) {
                _emptyTime = 0;
            } else if (++_emptyTime > IdleGuideSeconds) {
                _emptyTime = 0;
                if (_scratchPanel) _scratchPanel->ShowGuide();
            }
        }
        first = false;
        co_await engine::Seconds{1};
    }
}

void UIScratchCard::HandlerForBackButton() { OnClickClose(); }

// Serves both the close button and the back button. The leave question is asked only while a card
// is open and the event is still online; once the event is over the window closes directly.
void UIScratchCard::OnClickClose() {
    if (_isPlayingAnim) return;
    ScratchCardMgr* mgr = Mgr();
    if (mgr && _data && _data->nowStatue == ScratchCardStatus::Open && mgr->ActivityOnline()) {
        engine::Ref<UIScratchCard> self(this);
        // Passed to the leave dialog as its open parameter. Only a yes closes this window, and
        // only if it still exists by then.
        ScratchLeaveHandler leave = [self](bool yes) {
            if (yes && self) self->DoClose();
        };
        OpenWinAsync(WindowIds::UIScratchLeave, leave);
        return;
    }
    DoClose();
}

// Has the manager refresh its notice before the window goes. Both ways of closing, direct and
// through the dialog, come through here.
void UIScratchCard::DoClose() {
    if (ScratchCardMgr* mgr = Mgr()) mgr->FreshNotice();
    CloseWithoutParam();
}

}  // namespace game::scratchcard
