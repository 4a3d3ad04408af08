/*
 * Sells the lottery's quick-buy offers and holds a small unlock tip window. The panel builds one
 * offer per product id in the manager's list and hands each its catalogue entry; the offer then
 * keeps its own price text current as the payment channel changes or official prices arrive. A tap
 * passes the entry to the pay controller, and the panel closes when a success event comes back.
 * Offers are built once in OnAwake, while the window is still hidden.
 */
#include "screens/events/lottery/UIHammyLotteryQuickBuyPanel.h"

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/lottery/HammyLotteryMgr.h"
#include "features/shop/IPayChannelPicker.h"
#include "features/shop/PayController.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/ShopListItem.h"
#include "report.pb.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/Widgets.h"

namespace game::lottery {

namespace {

using namespace widgets;

// Purchases and the channel picker share these modules, so both report under the same place.
ReportModules QuickBuyModules() { return ReportModules(pb::ReportMod1Action, pb::ReportMod2Hammy); }

// An entry without price info counts as not paid in money. SetPriceText relies on this before it
// reads the price info unchecked.
bool PaidInMoney(const ShopListItem& item) { return item.ShopPriceInfo && item.ShopPriceInfo->CostType == pb::BuyTypeCash; }

}  // namespace

// ---- one offer ----

void UIHammyLotteryQuickBuyItem::Init() {
    // Awake and SetItem both call this, and either may come first; the flag keeps the lookups to
    // one run.
    if (_inited) return;
    _inited = true;
    _rewardItem = Find<RewardPreviewItem>(*this, "Reward");
    _flagGo = FindGo(*this, "Flag");
    _flagText = Find<engine::ui::Text>(*this, "Flag/Text");
    _buyBtn = Find<engine::ui::Button>(*this, "Buy");
    _priceText = Find<engine::ui::Text>(*this, "Buy/Price");
}

void UIHammyLotteryQuickBuyItem::Awake() {
    Init();
    engine::Ref<UIHammyLotteryQuickBuyItem> self(this);
    if (_buyBtn)
        _buyBtn->onClick().AddListener([self] {
            if (self) self->OnClickBuyBtn();
        });
    // Bound to the object rather than to its enabled state, so a channel change also reaches an
    // offer that is switched off, unlike the price listener in OnEnable.
    EventCenter::AddListener(EventNames::LocalPaymentChannelChange, {this, &UIHammyLotteryQuickBuyItem::SetPriceText},
                             this);
}

void UIHammyLotteryQuickBuyItem::OnEnable() {
    EventCenter::AddListener(EventNames::PayOfficalPriceBack, {this, &UIHammyLotteryQuickBuyItem::SetPriceText},
                             WhileEnabled());
}

// Null leaves the offer as it was, which is why InitUI passes an empty entry for an unknown id.
void UIHammyLotteryQuickBuyItem::SetItem(std::shared_ptr<ShopListItem> data) {
    if (!data) return;
    // The window fills its offers while it is still hidden, before they wake.
    Init();
    _itemData = std::move(data);
    if (_rewardItem) {
        // RewardDetail is asked for only when product info exists; without it the reward cell
        // keeps its present look.
        if (RewardDetailPtr reward = _itemData->ProductInfo ? _itemData->RewardDetail() : nullptr)
            _rewardItem->SetItem(reward);
    }
    SetPriceText();
    SetFlagAndText();
}

// Offers without a positive product id or not priced in money keep whatever text the button has.
void UIHammyLotteryQuickBuyItem::SetPriceText() {
    if (!_itemData || _itemData->Pid() <= 0 || !PaidInMoney(*_itemData) || !_priceText) return;
    // The price stays blank until the official one has synced; the PayOfficalPriceBack event then
    // runs this again and fills it in.
    const bool synced = _itemData->ShopPriceInfo->IsOfficalPriceSynced(false);
    _priceText->set_text(synced ? _itemData->GetLocalPrice() : std::string());
}

// Only flags 1 and 2 have a badge: 2 reads the key ending in "FlagText_2", while 0 or 3 hides the
// badge and leaves its text alone.
void UIHammyLotteryQuickBuyItem::SetFlagAndText() {
    if (!_itemData) return;
    const int flag = static_cast<int>(_itemData->ShopPeformInfo.FlagType);
    const bool shown = flag == 1 || flag == 2;
    if (_flagGo) _flagGo->SetActive(shown);
    if (shown && _flagText)
        _flagText->set_text(Language::GetText("HammyLotteryQuickBuyPanel.FlagText_" + std::to_string(flag)));
}

// Taps on offers not priced in money do nothing.
void UIHammyLotteryQuickBuyItem::OnClickBuyBtn() {
    if (!_itemData || !PaidInMoney(*_itemData)) return;
    PayController::Pay(Purchase{_itemData, QuickBuyModules()});
}

// ---- the window ----

void UIHammyLotteryQuickBuyPanel::OnAwake() {
    if (engine::GameObject* content = FindGo(*this, "Content/List")) _contentTrans = &content->transform();
    _closeBtn = Find<engine::ui::Button>(*this, "Content/Close");
    _itemTemplate = FindGo(*this, "Templates/Offer");
    if (engine::GameObject* group = FindGo(*this, "Content/ChannelGroup")) _channelSelectGroupTrans = &group->transform();
    OnClick(_closeBtn.get(), CloseOf(this));
    // Must follow the lookups above, since InitUI gives up without the list and the template.
    InitUI();
}

void UIHammyLotteryQuickBuyPanel::InitUI() {
    HammyLotteryMgr* mgr = HammyLotteryMgr::Instance();
    ProductMgr* products = ProductMgr::Instance();
    if (!mgr || !_contentTrans || !_itemTemplate) return;
    for (const std::int32_t pid : mgr->Data.HammyLotteryPidList) {
        engine::GameObject* offer = engine::Instantiate(*_itemTemplate, _contentTrans.get(), false);
        offer->SetActive(true);
        auto* item = offer->GetComponent<UIHammyLotteryQuickBuyItem>();
        if (!item) continue;
        ShopListItemPtr catalogue = products ? products->GetItemByPid(pid) : nullptr;
        // An id missing from the catalogue still takes its place in the list, with an empty entry.
        item->SetItem(catalogue ? catalogue : std::make_shared<ShopListItem>());
        _items.push_back(item);
    }
    // The picker is started only while its status is still NotCreated; the callback stores the
    // reported status, which keeps a later run from starting another.
    if (_createStatus != static_cast<int>(LocalPayManager::CreateStatus::NotCreated) || !_channelSelectGroupTrans) return;
    engine::Ref<UIHammyLotteryQuickBuyPanel> self(this);
    // The routine runs on the proxy, not on this window, so the callback may come after the window
    // is gone and has to test its Ref.
    CoroutineProxy::Start(Services::Get<IPayChannelPicker>().ShowPullUp(
        _channelSelectGroupTrans.get(), 0,
        [self](LocalPayManager::CreateStatus status) {
            if (self) self->_createStatus = static_cast<int>(status);
        },
        QuickBuyModules()));
}

void UIHammyLotteryQuickBuyPanel::OnWinEnable() {
    EventCenter::AddListener(EventNames::PaySuccessBeforeShowReward, {this, &UIHammyLotteryQuickBuyPanel::OnPaySuccess},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::TradeSuccessBeforeShowReward,
                             {this, &UIHammyLotteryQuickBuyPanel::OnPaySuccess}, WhileEnabled());
}

// Any non-null item closes the window; it is not compared with the offers listed here.
void UIHammyLotteryQuickBuyPanel::OnPaySuccess(const std::shared_ptr<ShopListItem>& item) {
    if (item) CloseWithoutParam();
}

void UIHammyLotteryQuickBuyPanel::OnOpen(const std::any&) {}

// ---- the unlock tip ----

void UIHammyLotteryFucUnlockTipsPanel::OnAwake() {
    _closeBtn = Find<engine::ui::Button>(*this, "Content/Close");
    _confirmBtn = Find<engine::ui::Button>(*this, "Content/Confirm");
    _descText = Find<engine::ui::Text>(*this, "Content/Desc");
    _icon = Find<engine::ui::Image>(*this, "Content/Icon");
    engine::Ref<UIHammyLotteryFucUnlockTipsPanel> self(this);
    // Both buttons share this handler, so confirming does no more than closing.
    auto close = [self] {
        if (self) self->CloseWithoutParam();
    };
    if (_closeBtn) _closeBtn->onClick().AddListener(close);
    if (_confirmBtn) _confirmBtn->onClick().AddListener(close);
}

// Without data there is nothing to tell, so the window closes at once.
void UIHammyLotteryFucUnlockTipsPanel::OnOpen(const std::shared_ptr<HammyFucunlockTipData>& data) {
    if (!data) {
        CloseWithoutParam();
        return;
    }
    InitUI(*data);
}

void UIHammyLotteryFucUnlockTipsPanel::InitUI(const HammyFucunlockTipData& data) {
    if (_descText) _descText->set_text(data.Tips);
    // Slot 0 is the pet icon and slot 1 serves everything else. If the list holds just one sprite,
    // a non-pet tip keeps the icon already in place.
    const std::size_t index = data.IsPet ? 0 : 1;
    if (_icon && index < _fucIconList.size()) {
        _icon->set_sprite(_fucIconList[index]);
        // Has to come after the sprite is set, because the size is taken from it.
        _icon->SetNativeSize();
    }
}

}  // namespace game::lottery
