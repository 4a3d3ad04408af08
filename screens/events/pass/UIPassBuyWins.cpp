/*
 * Sells the battle pass and extra pass levels. The two pass offers share one path: a press on buy
 * checks that the season is still on, refreshes the pass record, then hands the product to the
 * cash or the trade flow. That flow's success event comes back to the window, which marks the pass
 * bought and closes with true. The boost window keeps a count of levels, prices it from a unit
 * price read on opening, and sends its own request. Each window shows its rewards in cells filled
 * through one shared helper.
 */
#include "screens/events/pass/UIPassBuyWins.h"

#include <algorithm>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/PayReportCache.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/ShopItemReport.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Money.h"
#include "core/Utils.Scene.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "features/shop/IPayChannelPicker.h"
#include "features/shop/LocalPayManager.h"
#include "features/shop/PayController.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/QuickPaymentParam.h"
#include "features/shop/TradeController.h"
#include "report.pb.h"
#include "screens/events/pass/PassUi.h"
#include "screens/events/pass/UIPassListItem.h"
#include "screens/shop/UIProductPrice.h"
#include "state/Global.h"
#include "struct.pb.h"
#include "table.pb.h"
#include "ui/TapShowItem.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::pass {

using namespace ui;
using namespace widgets;

namespace {

constexpr float kBuyTipSeconds = 2;

// Fills `holder` with one cell per reward, reusing `cells` and making more from the
// template; cells beyond the rewards are hidden.
void FillCells(std::vector<engine::Ref<UIPassRewardItem>>& cells, engine::GameObject* holder,
               engine::GameObject* cellTemplate, const std::shared_ptr<RewardData>& rewards) {
    // Null rewards count as zero, which hides every cell already made. With 3 cells and 5 rewards
    // two more are made; with 5 cells and 3 rewards the last two are hidden and kept for the next
    // fill.
    const int count = rewards ? rewards->RewardCount() : 0;
    // Without a holder or a template nothing is made, yet the existing cells are still refilled
    // below.
    while (static_cast<int>(cells.size()) < count && holder && cellTemplate) {
        engine::GameObject* made = engine::Instantiate(*cellTemplate, &holder->transform(), false);
        // The entry is added even if the component is null, so the size grows and the loop ends;
        // the fill below skips such entries.
        cells.emplace_back(made->GetComponent<UIPassRewardItem>());
    }
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        UIPassRewardItem* cell = cells[static_cast<std::size_t>(i)].get();
        if (!cell) continue;
        cell->gameObject().SetActive(i < count);
        if (i < count) cell->SetData(rewards->GetRewardByIndex(i), true);
    }
}

// Gate for the buy buttons: true means the press must go no further. Without a manager it is also
// true, but then no tip appears. When the season has ended the window closes from the tip's
// callback, not here, so the caller has only to return. The callback can run after the window is
// gone, hence the ref.
bool SeasonOver(UIWin& window) {
    PassMgr* mgr = Mgr();
    if (mgr && mgr->IsEventOnline()) return false;
    engine::Ref<UIWin> self(&window);
    if (mgr)
        mgr->ShowEventEndTips([self] {
            if (self) self->CloseWithoutParam();
        });
    return true;
}

// Gives 0 when the node or its rect is missing, which the boost list's delayed scroll takes as
// nothing to scroll.
float ContentHeight(const engine::GameObject* content) {
    auto* rect = content ? content->GetComponent<engine::ui::RectTransform>() : nullptr;
    return rect ? rect->rect().height : 0;
}

}  // namespace

// ---- what both pass offers share ----

void PassOfferWin::ShowLocalPayChannel(const ShopListItemPtr& product) {
    // The gate is the status the picker last reported. Once that is anything but NotCreated, later
    // calls do nothing, so the windows may call this on each refresh without stacking pickers.
    if (!product || _createStatus != static_cast<int>(LocalPayManager::CreateStatus::NotCreated) || !_channelGo) return;
    engine::Ref<PassOfferWin> self(this);
    CoroutineProxy::Start(Services::Get<IPayChannelPicker>().ShowPullUp(
        &_channelGo->transform(), product->Pid(),
        [self](LocalPayManager::CreateStatus status) {
            if (self) self->_createStatus = static_cast<int>(status);
        },
        _reportModule));
}

// Refreshes first because the record on the device may be behind: a pass already bought is then
// unlocked here instead of being paid for twice. The routine ends once the payment is handed over;
// the unlock after it comes through OnPaySuccess or OnTradeSuccess.
engine::Routine PassOfferWin::BuyAfterRefresh() {
    engine::Ref<PassOfferWin> self(this);
    PassMgr* mgr = Mgr();
    if (!mgr) co_return;
    engine::Routine refresh = mgr->RequestInfo({}, true);
    co_await std::move(refresh);
    // The wait can outlast both the window and the manager, so the pointer is fetched again and
    // the window checked before any member is touched.
    mgr = Mgr();
    if (!self || !mgr) co_return;
    if (mgr->Data().PassUnlock) {
        mgr->DoActivePass();
        Close(true);
        co_return;
    }
    // Read after the refresh, not before it, so that the product matches the updated record. With
    // no product the press ends quietly and the window stays open.
    ShopListItemPtr product = mgr->GetBuyPassShopItem();
    if (!product) co_return;
    // A pass priced in coins or diamonds is traded for, as every seller buys such a product.
    if (product->GetCostCurrencyType() == pb::BuyTypeCash)
        PayController::Pay(Purchase{product, _reportModule});
    else
        TradeController::TradeGoods(TradeController::Param(product, _reportModule, {}));
}

// The purchase events carry whatever product was bought, so a window must compare product ids
// before it unlocks anything. A null item, a missing manager or no pass product on offer all give
// false.
bool PassOfferWin::IsPassProduct(const ShopListItemPtr& item) {
    PassMgr* mgr = Mgr();
    ShopListItemPtr product = mgr && item ? mgr->GetBuyPassShopItem() : nullptr;
    return product && product->Pid() == item->Pid();
}

void PassOfferWin::OnPaySuccess(const ShopListItemPtr& item) {
    // IsPassProduct is false without a manager, which is why Mgr() is used unchecked on the next
    // lines. IsRealPaySuccess is a further condition for cash only; the trade handler has no such
    // test.
    if (!IsPassProduct(item) || !PayController::IsRealPaySuccess()) return;
    Mgr()->DoActivePass();
    Close(true);
}

void PassOfferWin::OnTradeSuccess(const ShopListItemPtr& item) {
    if (!IsPassProduct(item)) return;
    Mgr()->DoActivePass();
    Close(true);
}

// Belongs in OnWinEnable: the listeners last only while the window is enabled, so each enabling
// has to add them again. The lambdas hold a bare this and rely on that lifetime.
void PassOfferWin::ListenToPurchases() {
    EventCenter::AddListener(EventNames::PaySucc, [this](const ShopListItemPtr& item) { OnPaySuccess(item); },
                             WhileEnabled());
    EventCenter::AddListener(EventNames::TradeGoodsSucc, [this](const ShopListItemPtr& item) { OnTradeSuccess(item); },
                             WhileEnabled());
}

// ---- 157: the pass ----

void UIPassBuyPass::OnAwake() {
    _reportModule = ReportModules(pb::ReportMod1Action, pb::ReportMod2Pass, pb::ReportMod3Pass, std::string());
    _dueList = FindGo(*this, "Content/DueList");
    _rewardTemplate = FindGo(*this, "Templates/Reward");
    _headlines = FindGo(*this, "Content/Headlines");
    _headlineTemplate = FindGo(*this, "Templates/Headline");
    _discountGo = FindGo(*this, "Content/Discount");
    _discountText = Find<engine::ui::Text>(*this, "Content/Discount/Text");
    _loadingGo = FindGo(*this, "Content/Loading");
    _channelGo = FindGo(*this, "Content/Channel");
    _price = Find<UIProductPrice>(*this, "Content/Buy/Price");
    _struckPrice = Find<UIProductPrice>(*this, "Content/Buy/Struck");
    _bubbleGo = FindGo(*this, "Content/Bubble");
    _bubble = Find<TapShowItem>(*this, "Content/Bubble");
    _bubbleRewards = FindGo(*this, "Content/Bubble/Rewards");
    _catcherGo = FindGo(*this, "Content/Catcher");
    engine::Ref<UIPassBuyPass> self(this);
    OnClick(Find<engine::ui::Button>(*this, "Content/Close"), CloseOf(this));
    OnClick(Find<engine::ui::Button>(*this, "Content/Buy"), [self] {
        if (self) self->OnBuyButtonClicked();
    });
    OnClick(Find<engine::ui::Button>(*this, "Content/AllRewards"), [self] {
        if (self) self->OnAllRewardsClicked();
    });
    OnClick(Find<engine::ui::Button>(*this, "Content/Catcher"), [self] {
        if (self) self->HideBubble();
    });
}

void UIPassBuyPass::OnWinEnable() {
    EventCenter::AddListener(EventNames::OnButtonClick, [this] { HideBubble(); }, WhileEnabled());
    EventCenter::AddListener(EventNames::PayOfficalPriceBack, {this, &UIPassBuyPass::RefreshPrice}, WhileEnabled());
    EventCenter::AddListener(EventNames::LocalPaymentChannelChange, {this, &UIPassBuyPass::RefreshPrice},
                             WhileEnabled());
    ListenToPurchases();
}

// Runs on each opening, so every fill has to cope with cells left from the last one. The price
// routine is stopped before a new one starts; otherwise two could wait for the catalogue and both
// write the price.
void UIPassBuyPass::OnOpen(const std::any&) {
    FillDueList();
    FillHeadlines();
    FillBubble();
    _priceRoutine.Stop();
    _priceRoutine = StartRoutine(ShowPrice());
    if (_bubble) _bubble->HideImmediately();
    Show(_catcherGo.get(), false);
}

void UIPassBuyPass::FillDueList() {
    const PassMgr* mgr = Mgr();
    if (!mgr) return;
    const PassRuntimeData& data = mgr->Data();
    // The bounds follow the ladder's numbering, where the level shown is one below the stored one:
    // a stored level of 5 asks for 4 down to 0.
    FillCells(_rewardItemList, _dueList.get(), _rewardTemplate.get(),
              data.GetAllRewardByLevel(data.CurrentLevel - 1, 0, true, true));
}

// Each headline goes to the slot named by its place, counted from 1: entry 0 to "1", entry 1 to
// "2". Cells are made on the first pass only and later openings refill them. They are kept in a
// list indexed by the same place, so slots and entries must run on without a gap.
void UIPassBuyPass::FillHeadlines() {
    const PassMgr* mgr = Mgr();
    if (!mgr || !_headlines) return;
    const auto& list = mgr->Data().SpecialRewardList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::Transform* slot = _headlines->transform().Find(std::to_string(i + 1));
        if (!slot || !list[i]) continue;
        // An empty slot is the sign that its cell is still to be made. The icon and number nodes
        // are looked up once here and kept, and either may be null.
        if (slot->childCount() == 0 && _headlineTemplate) {
            engine::GameObject* made = engine::Instantiate(*_headlineTemplate, slot, false);
            made->SetActive(true);
            SpecialRewardItem item;
            item._go = made;
            if (engine::Transform* icon = made->transform().Find("RewardItem/Icon"))
                item._icon = icon->gameObject().GetComponent<engine::ui::Image>();
            if (engine::Transform* num = made->transform().Find("Bg/RewardNum"))
                item._rewardNum = num->gameObject().GetComponent<engine::ui::Text>();
            _specialItemList.push_back(item);
        }
        if (i >= _specialItemList.size()) continue;
        const SpecialRewardItem& item = _specialItemList[i];
        auto reward = std::make_shared<RewardDetailData>(*list[i]);
        // The first entry is the main prize: its icon is twice the size and its text is the
        // reward's name. The others keep scale 1 and show an amount.
        const bool top = i == 0;
        if (item._icon) {
            CoroutineProxy::Start(PropertyUtils::SetRewardIcon(item._icon.get(), reward));
            const float scale = top ? 2.0f : 1.0f;
            item._icon->transform().set_localScale({scale, scale, scale});
        }
        std::string text;
        if (top) {
            text = PropertyUtils::GetPropertyNameText(reward->PropertyKey(), reward->SubKey());
        } else {
            // These two keys are shown as bare amounts; any other reward gets an "x" in front of
            // its shortened number.
            const bool plain = reward->PropertyKey() == "money" || reward->PropertyKey() == "tili";
            text = (plain ? "" : "x") + Utils::ShortenMoney(reward->Num());
        }
        SetText(item._rewardNum.get(), text);
    }
}

// Filled once in the window's life: children under the holder mean it is done. The local list of
// cells can therefore be dropped, and if the reward list was empty or null the next opening tries
// again.
void UIPassBuyPass::FillBubble() {
    const PassMgr* mgr = Mgr();
    if (!mgr || !_bubbleRewards || _bubbleRewards->transform().childCount() > 0) return;
    std::vector<engine::Ref<UIPassRewardItem>> cells;
    FillCells(cells, _bubbleRewards.get(), _rewardTemplate.get(), mgr->Data().AllPassReward);
}

// Waits for the product catalogue, then fills in the price, the channels and the discount. The
// discount badge is hidden first and shown again only at the end, so a reopened window does not
// keep an old badge while it waits.
engine::Routine UIPassBuyPass::ShowPrice() {
    engine::Ref<UIPassBuyPass> self(this);
    Show(_discountGo.get(), false);
    ProductMgr* products = ProductMgr::Instance();
    if (products && !products->IsDataBack()) {
        ProductMgr::InitData();
        Show(_loadingGo.get(), true);
        while (self && ProductMgr::Instance() && !ProductMgr::Instance()->IsDataBack()) co_await engine::NextFrame{};
        // The wait also ends when the window is gone, and then no member may be touched. If the
        // product manager goes away instead, the routine carries on and takes the loading sign
        // down.
        if (!self) co_return;
    }
    Show(_loadingGo.get(), false);
    PassMgr* mgr = Mgr();
    ShopListItemPtr product = mgr ? mgr->GetBuyPassShopItem() : nullptr;
    // Stopping here leaves the badge hidden and the price nodes as they were.
    if (!product) co_return;
    ShowLocalPayChannel(product);
    SetText(_discountText.get(), product->BagPeformInfo.GetFakeDiscountText(false, false));
    if (_price) _price->SetShopItem(product);
    if (_struckPrice) _struckPrice->SetShopItem(product);
    // A rate of 0 keeps the badge hidden, although its text has been set above.
    Show(_discountGo.get(), product->BagPeformInfo.DiscountRate() > 0);
}

// Redraws the product that ShowPrice set, for when the official price comes back or the payment
// channel changes. It picks no new product.
void UIPassBuyPass::RefreshPrice() {
    if (_price) _price->FreshItem();
    if (_struckPrice) _struckPrice->FreshItem();
}

void UIPassBuyPass::OnBuyButtonClicked() {
    if (SeasonOver(*this)) return;
    PassMgr* mgr = Mgr();
    ShopListItemPtr product = mgr ? mgr->GetBuyPassShopItem() : nullptr;
    if (product) {
        // The click is reported before the refresh and the payment, so it counts presses, not
        // purchases. The channel is 0 without a local payment manager.
        const ShopItemReport report = product->ReportInfo();
        LocalPayManager* local = LocalPayManager::Instance();
        PayReportCache::Instance()->Report(ReportAction::ClickPay, &report, _reportModule, 0,
                                           local ? local->GetCurrentReportChannel(product->Pid()) : 0);
    }
    // Started even when no product was found above, since the refresh may bring one.
    StartRoutine(BuyAfterRefresh());
}

void UIPassBuyPass::OnAllRewardsClicked() {
    if (!_bubble) return;
    if (_bubble->IsShowing()) {
        HideBubble();
        return;
    }
    // The catcher goes up with the bubble so that a press elsewhere closes it. HideBubble takes
    // both down; the two must stay paired, or a leftover catcher would go on taking presses.
    Show(_catcherGo.get(), true);
    _bubble->Show();
}

void UIPassBuyPass::HideBubble() {
    Show(_catcherGo.get(), false);
    if (_bubble && _bubble->IsShowing()) _bubble->Hide();
}

// ---- the compact offer ----

void UIPassBuyPassTips::OnAwake() {
    _reportModule = ReportModules(pb::ReportMod1Action, pb::ReportMod2GiftPackage, pb::ReportMod3Pass, std::string());
    _list = FindGo(*this, "Content/Rewards");
    _rewardTemplate = FindGo(*this, "Templates/Reward");
    _channelGo = FindGo(*this, "Content/Channel");
    engine::Ref<UIPassBuyPassTips> self(this);
    OnClick(Find<engine::ui::Button>(*this, "Content/Close"), CloseOf(this));
    OnClick(Find<engine::ui::Button>(*this, "Content/Buy"), [self] {
        if (self) self->OnBuyButtonClicked();
    });
}

void UIPassBuyPassTips::OnWinEnable() {
    EventCenter::AddListener(EventNames::LocalPaymentChannelChange, [this] { Refresh(); }, WhileEnabled());
    ListenToPurchases();
}

void UIPassBuyPassTips::OnOpen(const std::any&) { Refresh(); }

// Throws the old cells away and builds new ones, on opening and again whenever the payment channel
// changes. The old ones are removed even without a manager, which leaves the list empty.
void UIPassBuyPassTips::Refresh() {
    PassMgr* mgr = Mgr();
    if (_list)
        for (int i = _list->transform().childCount() - 1; i >= 0; --i) {
            engine::GameObject& old = _list->transform().GetChild(i)->gameObject();
            // Out of the layout at once: destroyed objects linger until the frame ends.
            old.SetActive(false);
            engine::Destroy(&old);
        }
    // Must come before the fill: FillCells reuses whatever is in this list, and these cells have
    // just been destroyed.
    _cells.clear();
    if (!mgr) return;
    const PassRuntimeData& data = mgr->Data();
    FillCells(_cells, _list.get(), _rewardTemplate.get(), data.GetAllRewardByLevel(data.CurrentLevel - 1, 0, true, false));
    // Before the catalogue is back there is no product to offer channels for.
    const ProductMgr* products = ProductMgr::Instance();
    if (products && products->IsDataBack()) ShowLocalPayChannel(mgr->GetBuyPassShopItem());
}

void UIPassBuyPassTips::OnBuyButtonClicked() {
    if (SeasonOver(*this)) return;
    StartRoutine(BuyAfterRefresh());
}

// ---- 158: the boost ----

void UIPassBuyBoost::OnAwake() {
    _buyBtn = Find<engine::ui::Button>(*this, "Content/Buy");
    _addBtn = Find<engine::ui::Button>(*this, "Content/Add");
    _minusBtn = Find<engine::ui::Button>(*this, "Content/Minus");
    _countText = Find<engine::ui::Text>(*this, "Content/Count");
    _priceText = Find<engine::ui::Text>(*this, "Content/Buy/Price");
    _tipsText = Find<engine::ui::Text>(*this, "Content/Tips");
    _scroll = Find<engine::ui::ScrollRect>(*this, "Content/List");
    _listContent = FindGo(*this, "Content/List/Rewards");
    _rewardTemplate = FindGo(*this, "Templates/Reward");
    engine::Ref<UIPassBuyBoost> self(this);
    OnClick(Find<engine::ui::Button>(*this, "Content/Close"), CloseOf(this));
    OnClick(_addBtn.get(), [self] {
        if (self) self->OnAdd();
    });
    OnClick(_minusBtn.get(), [self] {
        if (self) self->OnMinus();
    });
    OnClick(_buyBtn.get(), [self] {
        if (self) self->OnBuyButtonClicked();
    });
}

// Starts each opening from one level, whatever count was left before. The price and the limit are
// read once here, so they hold until the window is opened again.
void UIPassBuyBoost::OnOpen(const std::any&) {
    const PassMgr* mgr = Mgr();
    if (!mgr) {
        CloseWithoutParam();
        return;
    }
    const PassRuntimeData& data = mgr->Data();
    _times = 1;
    // The most levels that can still be bought: with a top level of 30 and a current level of 5 it
    // is 25.
    _maxBuyTime = data.MaxLevel() - data.CurrentLevel;
    _unitPrice = data.UpgradeProp ? data.UpgradeProp->upgradeprice() : 0;
    // A price below 1 would make the total 0 or less, and the diamond check on buying would then
    // pass for anybody. The window closes instead.
    if (_unitPrice < 1) {
        KTDebug::LogError(LogTag, "Can't find ShopItem [passBoostItem].");
        CloseWithoutParam();
        return;
    }
    RefreshButton();
    RefreshList();
}

void UIPassBuyBoost::RefreshButton() {
    const PassMgr* mgr = Mgr();
    if (!mgr) return;
    Utils::SetButtonLocked(_minusBtn.get(), _times < 2, true);
    if (_addBtn) Utils::SetImageGreyStatus(&_addBtn->gameObject(), _times < _maxBuyTime);
    SetText(_countText.get(), std::to_string(_times));
    SetText(_priceText.get(), std::to_string(Price()));
    // The level reached after buying, in the shown numbering, which is one below the stored one:
    // stored level 5 with 3 bought reads 5 + 3 - 1 = 7.
    SetText(_tipsText.get(), TextFmt("UIPass.BuyBoost.Tips", mgr->Data().CurrentLevel + _times - 1));
}

// Shows the rewards that the chosen count would add and, when the list has grown, glides down to
// the new ones. At stored level 5 with 3 bought, end is 8 and the bounds passed are 7 and 5.
void UIPassBuyBoost::RefreshList() {
    const PassMgr* mgr = Mgr();
    if (!mgr) return;
    const PassRuntimeData& data = mgr->Data();
    const int end = std::min(data.CurrentLevel + _times, data.MaxLevel());
    // Must be read before the fill, as it is the height the scroll starts from.
    const float before = ContentHeight(_listContent.get());
    FillCells(_cells, _listContent.get(), _rewardTemplate.get(),
              data.GetAllRewardByLevel(end - 1, data.CurrentLevel, true, true));
    engine::Ref<UIPassBuyBoost> self(this);
    if (PassMgr* m = Mgr())
        m->DelayDo(
            [self, before] {
                if (!self || !self->_scroll) return;
                // Measured after a short delay, since the layout has not yet taken in the new
                // cells when the fill returns. A list that shrank or stayed the same is left where
                // it is.
                const float after = ContentHeight(self->_listContent.get());
                if (after <= before || after <= 0) return;
                // Position 1 is the top and 0 the bottom. Growing from 200 to 300 starts the glide
                // at 1 - 200 / 300, about 0.33, and an empty list starts it at 1.
                self->_scroll->set_verticalNormalizedPosition(1 - before / after);
                engine::Ref<engine::ui::ScrollRect> scroll(self->_scroll);
                engine::anim::Tweens::To<float>([scroll] { return scroll ? scroll->verticalNormalizedPosition() : 0.0f; },
                                                [scroll](float v) {
                                                    if (scroll) scroll->set_verticalNormalizedPosition(v);
                                                },
                                                0.0f, 0.3f)
                    .SetTarget(scroll.get());
            },
            0.05f);
}

// Counts active cells only, because the pool keeps hidden ones from a larger count.
int UIPassBuyBoost::ShownRewards() const {
    return static_cast<int>(std::count_if(_cells.begin(), _cells.end(), [](const auto& cell) {
        return cell && cell->gameObject().activeSelf();
    }));
}

void UIPassBuyBoost::OnAdd() {
    // At the limit the press only brings up a tip; the count never passes what the top level
    // allows.
    if (_times >= _maxBuyTime) {
        TopTip::ShowTopTip(Language::GetText("UIPass.BuyBoost.BuyLimit"), kBuyTipSeconds);
        return;
    }
    ++_times;
    RefreshButton();
    RefreshList();
}

void UIPassBuyBoost::OnMinus() {
    // One level is the least that can be bought, so lower presses are ignored without a tip.
    if (_times < 2) return;
    --_times;
    RefreshButton();
    RefreshList();
}

// Compares the diamonds held with the total price, then either sends the request or offers to buy
// diamonds. The report goes out before that check, so it counts presses that could not be paid for
// as well.
void UIPassBuyBoost::OnBuyButtonClicked() {
    if (SeasonOver(*this)) return;
    ReportHelper::ReportToDataCenter(std::make_shared<ReportOptionalData>(
        ReportAction::PassBoostBuy, ReportOperationType::Active, ReportModules(pb::ReportMod1Action, pb::ReportMod2Pass),
        0));
    PassMgr* mgr = Mgr();
    if (!mgr) return;
    const std::int64_t diamonds = Global::userData ? Global::userData->Diamond()->Value() : 0;
    if (diamonds >= Price()) {
        // Disabled until the answer comes, so a second press cannot send the same purchase again.
        // The callback enables it for both outcomes, and on failure the window stays open for
        // another try.
        if (_buyBtn) _buyBtn->set_interactable(false);
        engine::Ref<UIPassBuyBoost> self(this);
        StartRoutine(mgr->ReqBuyBoost(_times, [self](bool ok) {
            if (!self) return;
            if (self->_buyBtn) self->_buyBtn->set_interactable(true);
            if (ok) self->CloseWithoutParam();
        }));
        return;
    }
    // The payment window is given the full price, not the shortfall: with 100 diamonds held and
    // 300 needed it receives 300.
    TopTip::ShowTopTip(Language::GetText("UIPass.BuyBoost.NoDiamond"), kBuyTipSeconds);
    if (UIManager* ui = UIManager::Instance())
        CoroutineProxy::Start(ui->OpenWin(
            WindowIds::UIFastPaymentOptional, {},
            FastPaymentOptionalOpenParam("diamond", Price(), ReportModules(pb::ReportMod1Action, pb::ReportMod2Pass))));
}

}  // namespace game::pass
