/*
 * Runs the confirmation dialog for a shop purchase, together with the stepper that sets how many
 * times the item is bought. Opening the dialog copies the request, fills in the reward and hands
 * the stepper a cost callback. Each refresh of the stepper pushes a new total through that
 * callback, and the dialog keeps it as the amount to check against the player's coins. No coins
 * are taken here: an accepted trade closes the dialog with the request, which then carries the
 * chosen count.
 */
#include "screens/shop/UIShopTrade.h"

#include "assets/TopTip.h"
#include "core/Language.h"
#include "core/PayReportCache.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/Utils.Money.h"
#include "core/Utils.Scene.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/PropertyUtils.h"
#include "features/shop/IShopCardBoxes.h"
#include "features/shop/ShopMgr.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/Global.h"
#include "ui/UISmallWin.h"

namespace game {

// ---- TradeTimes ----

void TradeTimes::Awake() {
    if (minus) minus->onClick().AddListener([this] { OnBtnMinusClick(); });
    if (plus) plus->onClick().AddListener([this] { OnBtnPlusClick(); });
}

// Swaps the three references for their counterparts in the map, so that a cloned stepper drives
// its own buttons and number instead of the source's.
void TradeTimes::RemapReferences(const engine::CloneMap& map) {
    minus = map.Map(minus.get());
    plus = map.Map(plus.get());
    num = map.Map(num.get());
}

// The callback is stored and the count reset before the refresh, because SetBtnStatus calls back
// at once: the owner receives the cost of one purchase before Init returns.
void TradeTimes::Init(ShopListItemPtr item, std::function<void(std::int64_t)> costChangeCallBack) {
    _item = std::move(item);
    _costChange = std::move(costChangeCallBack);
    _times = 1;
    SetBtnStatus();
}

int TradeTimes::MaxLimitCardBoxBuyTimes() const {
    // 0 until the card collection answers: the plus button stays locked.
    return _item ? Services::Get<IShopLimitCardBoxes>().RemainingBuyTimes(*_item) : 0;
}

// Recomputes everything that depends on the count: both locks, the number shown and the cost. It
// must run after any change to the count or to the item's discount.
void TradeTimes::SetBtnStatus() {
    if (!_item) return;
    if (minus) Utils::SetButtonLocked(minus.get(), _times < 2, true);
    const std::string prop = _item->PropName();
    bool plusLocked = false;
    if (prop == "guardCardBox") {
        // Five purchases is the cap: going from 4 to 5 is allowed, then plus locks.
        plusLocked = _times >= 5;
    } else if (prop == "limitCardBox") {
        plusLocked = _times >= MaxLimitCardBoxBuyTimes();
    } else {
        // Looks one step ahead: at 10 units a purchase and a count of 3, the 40 units of the next
        // step are compared with MaxUnits.
        plusLocked = _item->BuyNumTotal() * (_times + 1) >= MaxUnits;
    }
    if (plus) Utils::SetButtonLocked(plus.get(), plusLocked, true);
    // Shows units, not purchases: 3 purchases of 10 read as 30.
    if (num) num->set_text(std::to_string(_times * _item->BuyNumTotal()));
    // The discount comes off each purchase: price 100, discount 20 and count 3 give 240.
    if (_costChange) _costChange(_times * (ParsePriceInt64(_item->Price()) - _item->Discount));
}

void TradeTimes::OnBtnMinusClick() {
    --_times;
    SetBtnStatus();
}

void TradeTimes::OnBtnPlusClick() {
    // Applies to every kind of item, card boxes included, and leaves the count unchanged when it
    // refuses.
    if (_item && _times * _item->BuyNumOriginal() >= MaxUnits) {
        TopTip::ShowTopTip(Language::GetText("Quickpay.prop.limit"), 2);
        return;
    }
    ++_times;
    SetBtnStatus();
}

// ---- UIShopTrade ----

void UIShopTrade::OnAwake() {
    // The asset's parts, unless set already: "Frame" (the small window's title and close),
    // "Reward", "Desc", "TradeTimes", "IconMoney", "OrginPrice", "Price", "TradeBtn".
    engine::Transform& root = transform();
    if (!_smallWin) _smallWin = engine::ComponentAt<UISmallWin>(root, "Frame");
    if (_smallWin) _smallWin->Init();
    if (!_rewardItem)
        if (engine::Transform* reward = root.Find("Reward")) _rewardItem = &RewardPreviewItem::Of(reward->gameObject());
    if (!_descText) _descText = engine::ComponentAt<engine::ui::Text>(root, "Desc");
    if (!tradeTimes) tradeTimes = engine::ComponentAt<TradeTimes>(root, "TradeTimes");
    if (!_iconMoney)
        if (engine::Transform* icon = root.Find("IconMoney")) _iconMoney = &icon->gameObject();
    if (!_originalPrice) _originalPrice = engine::ComponentAt<engine::ui::Text>(root, "OrginPrice");
    if (!price) price = engine::ComponentAt<engine::ui::Text>(root, "Price");
    if (!_tradeBtn) _tradeBtn = engine::ComponentAt<engine::ui::Button>(root, "TradeBtn");
    if (_smallWin && _smallWin->closeBtn) _smallWin->closeBtn->onClick().AddListener([this] { CloseWithoutParam(); });
    if (_tradeBtn) _tradeBtn->onClick().AddListener([this] { OnBtnTradeClick(); });
}

void UIShopTrade::OnOpen(const std::optional<ShopTradeParam>& param) {
    if (!param || !param->item) {
        LogWrongOpenParams();
        return;
    }
    // The dialog works on its own copy, into which the chosen count is written later.
    _param = std::make_shared<TradeController::Param>(*param);
    SetDetail();
    // Must follow SetDetail: Init triggers SetCost, which picks the font size by whether the coin
    // icon is active.
    if (tradeTimes) tradeTimes->Init(_param->item, [this](std::int64_t cost) { SetCost(cost); });
    // The discount's seconds left come from the shop model, when there is one.
    if (ShopMgr::Instance()) StartRoutine(CountDown());
}

void UIShopTrade::SetDetail() {
    const ShopListItem& item = *_param->item;
    if (_iconMoney) _iconMoney->SetActive(item.GetCostCurrencyType() == pb::BuyTypeMoney);
    auto reward = item.RewardDetail();
    if (_rewardItem && reward) _rewardItem->SetItem(reward);
    // Without a reward, the title and description keep their previous text.
    if (!reward) return;
    if (_smallWin && _smallWin->titleText)
        _smallWin->titleText->set_text(PropertyUtils::GetPropertyNameText(reward->PropertyKey(), reward->SubKey()));
    if (_descText) _descText->set_text(PropertyUtils::GetShopProductDescription(reward->PropertyKey(), reward->SubKey()));
}

void UIShopTrade::SetCost(std::int64_t cost) {
    _cost = cost;
    const bool coinIcon = _iconMoney && _iconMoney->activeSelf();
    if (price) price->set_fontSize(coinIcon ? 26 : 40);
    // A zero total shows no figures at all, though _cost is still stored for the trade check.
    if (cost == 0) {
        if (_originalPrice) _originalPrice->gameObject().SetActive(false);
        if (price) price->set_text({});
        return;
    }
    const ShopListItem& item = *_param->item;
    const int times = tradeTimes ? tradeTimes->Times() : 1;
    if (_originalPrice) {
        // The undiscounted total appears only beside a real discount: 300 next to 240 for three
        // purchases at 100 less 20.
        _originalPrice->gameObject().SetActive(item.Discount >= 1);
        _originalPrice->set_text(
            Utils::FormatNum(static_cast<std::int64_t>(ParsePriceInt32(item.Price())) * times));
    }
    if (price) price->set_text(Utils::FormatNum(_cost));
}

// Waits in one-second steps and looks the shop up again after each, since it may be gone by then.
// A group with no time left skips the wait and goes straight to the cleanup.
engine::Routine UIShopTrade::CountDown() {
    const ShopGroupType group = _param->item->GroupType();
    while (ShopMgr::Instance() && ShopMgr::Instance()->GetExpireTime(group) > 0) co_await engine::Seconds{1};
    // The discount period is over: every group whose promotion ran out drops it and the
    // shop's rows are told; this item too when no live group holds it.
    if (ShopMgr* shop = ShopMgr::Instance()) shop->CleanSendAndDis();
    _param->item->CleanSendAndDis();
    // Dropping the discount changes the unit price, so the total is worked out again for the count
    // already chosen.
    if (tradeTimes) tradeTimes->SetBtnStatus();
}

void UIShopTrade::OnBtnTradeClick() {
    const ShopListItem& item = *_param->item;
    const ShopItemReport report = item.ReportInfo();
    // Reported before the balance check, so clicks that fail for lack of coins count too.
    PayReportCache::Instance()->Report(ReportAction::ClickTrade, &report, _param->modules, 0);
    const std::int64_t coins = Global::userData ? Global::userData->Money()->Value() : 0;
    // An exact balance is enough, and missing user data counts as 0 coins. Items in another
    // currency take the refusal path below whatever the balance.
    if (item.GetCostCurrencyType() == pb::BuyTypeMoney && coins >= _cost) {
        _param->tradeTimes = tradeTimes ? tradeTimes->Times() : 1;
        Close(*_param);
        return;
    }
    // Set before closing, so that code run by the close already sees it.
    NeedAutoShowShop = true;
    TopTip::ShowTopTip(Language::GetText("UI.shop.noMoney"), 2);
    CloseWithoutParam();
}

}  // namespace game
