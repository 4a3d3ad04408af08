/*
 * Runs two purchase confirmations over one shared path. Opening stores the trade's parameter and
 * its item, fills in the detail and then starts a routine that watches a time limit once a second.
 * Pressing buy reports the click and either closes with the parameter, which then carries the
 * count, or closes without it; no coins are deducted here. TakeParam must succeed first, because
 * the detail and cost code reads the item without a null test. The simple window works out its
 * cost from the price, while the card-box window receives it from its count chooser through
 * SetCost.
 */
#include "screens/shop/UIShopVerify.h"

#include "assets/TopTip.h"
#include "core/Language.h"
#include "core/PayReportCache.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/Utils.Money.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/reward/PropertyUtils.h"
#include "features/shop/ShopMgr.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/shop/UIProductPrice.h"
#include "screens/shop/UIShopTrade.h"
#include "state/Global.h"
#include "ui/UISmallWin.h"
#include "ui/Widgets.h"

namespace game {

namespace {

// Gives null when the path is absent, so a prefab without a preview leaves the field null and the
// callers test it before use.
RewardPreviewItem* PreviewOf(engine::Transform& root, std::string_view path) {
    engine::Transform* t = root.Find(path);
    return t ? &RewardPreviewItem::Of(t->gameObject()) : nullptr;
}

// Counts as 0 without user data, so a positive cost is then refused as not affordable.
std::int64_t Coins() { return Global::userData ? Global::userData->Money()->Value() : 0; }

// The card kinds of a guard box (its reward's sub key).
enum class GuardCardBoxType : std::int32_t { Normal = 1, Middle = 2, Super = 3 };

}  // namespace

// ---- UIShopVerifyBase ----

bool UIShopVerifyBase::TakeParam(const std::optional<ShopTradeParam>& param) {
    // The empty optional is tested before its item is read. Callers must return at once on false,
    // since _param and _item are not set by this call.
    if (!param || !param->item) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return false;
    }
    // The window works on an object of its own: writing tradeTimes later changes this one and not
    // the value the opener passed in.
    _param = std::make_shared<TradeController::Param>(*param);
    _item = _param->item;
    return true;
}

engine::Routine UIShopVerifyBase::WaitOfferEnd() {
    // The group is read once, before the first wait, and stays the same for the whole loop. The
    // shop manager is fetched anew on each pass because it may be gone after a suspension; a
    // missing manager ends the wait just as an expired offer does.
    const ShopGroupType group = _item->GroupType();
    while (ShopMgr::Instance() && ShopMgr::Instance()->GetExpireTime(group) > 0) co_await engine::Seconds{1};
    if (ShopMgr* shop = ShopMgr::Instance()) shop->CleanSendAndDis();
    // Runs after the offers are dropped, so the detail and the cost are worked out again from the
    // item as it stands then. If there was no offer to begin with, the loop does not wait and the
    // detail is simply filled in twice.
    SetDetail();
}

void UIShopVerifyBase::CloseIfAffordable(int times) {
    // Both conditions must hold: an item priced in another currency takes the tip path whatever
    // the balance. The limit is inclusive: with a cost of 300, 300 coins go on and 299 get the
    // tip.
    if (_item->GetCostCurrencyType() == pb::BuyTypeMoney && Coins() >= _cost) {
        // Must be set before Close, which hands this parameter to the opener.
        _param->tradeTimes = times;
        Close(*_param);
        return;
    }
    TopTip::ShowTopTip(Language::GetText("UI.shop.noMoney"), 2);
    CloseWithoutParam();
}

// ---- UIShopSimpleVerify ----

void UIShopSimpleVerify::OnAwake() {
    engine::Transform& root = transform();
    _uiSmallWin = engine::ComponentAt<UISmallWin>(root, "Frame");
    _buyBtn = engine::ComponentAt<engine::ui::Button>(root, "BuyBtn");
    _numText = engine::ComponentAt<engine::ui::Text>(root, "Num");
    _orginNum = engine::ComponentAt<engine::ui::Text>(root, "OrginNum");
    _rewardItem = PreviewOf(root, "Reward");
    _priceUI = engine::ComponentAt<UIProductPrice>(root, "BuyBtn/Price");
    _orginPriceUI = engine::ComponentAt<UIProductPrice>(root, "OrginPrice");
    if (_buyBtn) _buyBtn->onClick().AddListener([this] { Buy(); });
    // The close listener is attached after the frame's Init, and a frame without a close button
    // simply gets none.
    if (_uiSmallWin) {
        _uiSmallWin->Init();
        if (_uiSmallWin->closeBtn) _uiSmallWin->closeBtn->onClick().AddListener([this] { CloseWithoutParam(); });
    }
}

void UIShopSimpleVerify::OnOpen(const std::optional<ShopTradeParam>& param) {
    // On a refused parameter the window is already closing, so nothing below may run: it would
    // read a null item.
    if (!TakeParam(param)) return;
    SetDetail();
    if (_rewardItem) _rewardItem->SetItem(_item->RewardDetail());
    StartRoutine(WaitOfferEnd());
}

// Called on opening and again by WaitOfferEnd, so it must be repeatable: it overwrites texts,
// visibility and cost and adds no listeners.
void UIShopSimpleVerify::SetDetail() {
    auto reward = _item->RewardDetail();
    if (_uiSmallWin && _uiSmallWin->titleText && reward)
        _uiSmallWin->titleText->set_text(PropertyUtils::GetPropertyNameText(reward->PropertyKey(), reward->SubKey()));
    if (_numText) _numText->set_text(Utils::FormatNum(_item->BuyNumTotal()));
    if (_orginNum) {
        _orginNum->set_text(Utils::FormatNum(_item->BuyNumOriginal()));
        // The original amount is shown only when the item sends something extra; otherwise it is
        // still filled in but hidden.
        widgets::Show(_orginNum, _item->SendNum() > 0);
    }
    if (_priceUI) _priceUI->SetShopItem(_item);
    if (_orginPriceUI) _orginPriceUI->SetShopItem(_item);
    // This is what CloseIfAffordable compares with the coins: a price of 500 with a Discount of 50
    // costs 450. Being stored, it is refreshed only by another SetDetail.
    _cost = ParsePriceInt64(_item->Price()) - _item->Discount;
}

void UIShopSimpleVerify::Buy() {
    // The listener exists from OnAwake on, before a parameter has been taken, so a press without
    // one does nothing.
    if (!_param) return;
    const ShopItemReport report = _item->ReportInfo();
    PayReportCache::Instance()->Report(ReportAction::ClickTrade, &report, _param->modules, 0);
    // This window has no count chooser, so it confirms exactly one trade.
    CloseIfAffordable(1);
}

// ---- UICardBoxVerifyCardDisplay ----

void UICardBoxVerifyCardDisplay::Awake() { Init(); }

// Reached from Awake and from SetBgAndStar, so the window can fill a display whose Awake has not
// run yet. The flag makes the second call a no-op. The copy constructor copies just the base, so a
// clone starts with the flag unset and looks up its own children instead of keeping the source's.
void UICardBoxVerifyCardDisplay::Init() {
    if (_inited) return;
    _inited = true;
    _starsTran = transform().Find("Stars");
    if (engine::Transform* bg = transform().Find("NormalBg")) _normalBg = &bg->gameObject();
    if (engine::Transform* bg = transform().Find("SpecialBg")) _specialBg = &bg->gameObject();
}

void UICardBoxVerifyCardDisplay::SetStars(int starNum) {
    if (!_starsTran) return;
    // Shows the first starNum children and hides the rest: 3 with five children leaves indices 0
    // to 2 on. 0 hides them all, and a number above the child count shows them all.
    for (int i = 0; i < _starsTran->childCount(); ++i) _starsTran->GetChild(i)->gameObject().SetActive(i < starNum);
}

// One to three stars get the normal background, four and more the special one.
void UICardBoxVerifyCardDisplay::SetCardStar(int starNum) { SetBgAndStar(starNum < 4, starNum); }

void UICardBoxVerifyCardDisplay::SetBgAndStar(bool useNormalBg, int starNum) {
    Init();
    if (_normalBg) _normalBg->SetActive(useNormalBg);
    if (_specialBg) _specialBg->SetActive(!useNormalBg);
    SetStars(starNum);
}

// Adds one for each child whose own active flag is set; a hidden parent does not change the
// result.
int UICardBoxVerifyCardDisplay::ShownStars() const {
    int shown = 0;
    if (_starsTran)
        for (int i = 0; i < _starsTran->childCount(); ++i) shown += _starsTran->GetChild(i)->gameObject().activeSelf();
    return shown;
}

bool UICardBoxVerifyCardDisplay::NormalBgShown() const { return _normalBg && _normalBg->activeSelf(); }

// ---- UIShopCardBoxVerify ----

void UIShopCardBoxVerify::OnAwake() {
    engine::Transform& root = transform();
    _tradeTimes = engine::ComponentAt<TradeTimes>(root, "TradeTimes");
    _cardDisLeft = engine::ComponentAt<UICardBoxVerifyCardDisplay>(root, "CardLeft");
    _cardDisRight = engine::ComponentAt<UICardBoxVerifyCardDisplay>(root, "CardRight");
    _boxItem = PreviewOf(root, "Box");
    _buyBtn = engine::ComponentAt<engine::ui::Button>(root, "BuyBtn");
    _closeBtn = engine::ComponentAt<engine::ui::Button>(root, "CloseBtn");
    if (engine::Transform* icon = root.Find("IconMoney")) _iconMoney = &icon->gameObject();
    _orginPrice = engine::ComponentAt<engine::ui::Text>(root, "OrginPrice");
    _price = engine::ComponentAt<engine::ui::Text>(root, "Price");
    _titleText = engine::ComponentAt<engine::ui::Text>(root, "Title");
    _cardNum = engine::ComponentAt<engine::ui::Text>(root, "CardNum");
    // The text's parent object is the badge that SetDetail switches on and off, so the text must
    // stay a child of it.
    _extraCardNum = engine::ComponentAt<engine::ui::Text>(root, "Extra/Text");
    _remainTimesText = engine::ComponentAt<engine::ui::Text>(root, "RemainTimes");
    if (_buyBtn) _buyBtn->onClick().AddListener([this] { Buy(); });
    if (_closeBtn) _closeBtn->onClick().AddListener([this] { CloseWithoutParam(); });
}

// Asks the service on each call and keeps no copy, so Buy compares the figures of the moment of
// the press, not those shown on opening.
std::optional<UIShopCardBoxVerify::LimitCardBoxRecord> UIShopCardBoxVerify::Record() const {
    return _item ? Services::Get<IShopLimitCardBoxes>().LimitCardBoxRecord(*_item) : std::nullopt;
}

void UIShopCardBoxVerify::OnOpen(const std::optional<ShopTradeParam>& param) {
    if (!TakeParam(param)) return;
    // Must come before SetDetail and SetFixedContent, which branch on it; otherwise they would use
    // the previous or the default type.
    _boxType = _item->PropName();
    SetDetail();
    SetFixedContent();
    // A guard box waits for its group's offer to end and then refreshes, while a limited box waits
    // for its activity to end and then closes. Another type starts no routine.
    if (_boxType == "guardCardBox")
        StartRoutine(WaitOfferEnd());
    else if (_boxType == "limitCardBox")
        StartRoutine(CountDown());
}

void UIShopCardBoxVerify::SetDetail() {
    // The chooser reports the cost through this callback, so SetCost keeps _cost and the price
    // texts in step with the count. When an offer ends, this runs again and sets the chooser up
    // anew.
    if (_tradeTimes) _tradeTimes->Init(_item, [this](std::int64_t cost) { SetCost(cost); });
    if (_iconMoney) _iconMoney->SetActive(_item->GetCostCurrencyType() == pb::BuyTypeMoney);
    auto reward = _item->RewardDetail();
    const int kind = reward ? reward->SubKey() : 0;
    // Stays 0 for anything but a guard box, which hides the badge below.
    int extra = 0;
    if (_boxType == "guardCardBox") {
        IShopGuardCardBoxes& cards = Services::Get<IShopGuardCardBoxes>();
        if (_cardNum) {
            // A kind without a figure gives an empty text rather than a 0.
            const std::optional<int> perBox = cards.GuardCardBoxNum(kind);
            _cardNum->set_text(perBox ? std::to_string(*perBox) : std::string());
        }
        extra = cards.ExtraSendNum(kind);
        widgets::Show(_remainTimesText, false);
    } else if (_boxType == "limitCardBox") {
        if (auto record = Record()) {
            if (_remainTimesText) {
                // Purchases made over the limit: 2 of 10 reads "2/10". A limit of 0 hides the
                // text.
                _remainTimesText->set_text(std::to_string(record->HasBuyTimes) + "/" +
                                           std::to_string(record->BuyTimesLimit));
                widgets::Show(_remainTimesText, record->BuyTimesLimit > 0);
            }
            if (_cardNum) _cardNum->set_text(std::to_string(record->CanGetCardNum));
        } else {
            if (_cardNum) _cardNum->set_text({});
            widgets::Show(_remainTimesText, false);
        }
    }
    if (_extraCardNum) {
        if (engine::Transform* badge = _extraCardNum->transform().parent()) badge->gameObject().SetActive(extra != 0);
        _extraCardNum->set_text(std::to_string(extra));
    }
}

void UIShopCardBoxVerify::SetFixedContent() {
    auto reward = _item->RewardDetail();
    if (_boxItem) _boxItem->SetItem(reward);
    if (_titleText && reward)
        _titleText->set_text(PropertyUtils::GetPropertyNameText(reward->PropertyKey(), reward->SubKey()));
    if (_boxType == "guardCardBox") {
        // A missing reward or an unlisted kind matches no case, so left stays -1 and both displays
        // are left untouched.
        const auto kind = static_cast<GuardCardBoxType>(reward ? reward->SubKey() : 0);
        int left = -1, right = -1;
        // The pair is the star count on each side, and SetCardStar derives the background from it:
        // Normal gives two normal cards, Middle a normal one with 3 stars beside a special one
        // with 4, Super two special ones.
        switch (kind) {
            case GuardCardBoxType::Normal: left = 1, right = 2; break;
            case GuardCardBoxType::Middle: left = 3, right = 4; break;
            case GuardCardBoxType::Super: left = 4, right = 5; break;
        }
        if (left > 0) {
            if (_cardDisLeft) _cardDisLeft->SetCardStar(left);
            if (_cardDisRight) _cardDisRight->SetCardStar(right);
        }
    } else if (_boxType == "limitCardBox") {
        if (_cardDisLeft) _cardDisLeft->SetBgAndStar(true, 0);
        if (_cardDisRight) _cardDisRight->SetBgAndStar(false, 0);
    }
}

void UIShopCardBoxVerify::SetCost(std::int64_t cost) {
    _cost = cost;
    // A cost of 0 blanks the price and hides the original one instead of showing a zero.
    if (cost == 0) {
        widgets::Show(_orginPrice, false);
        if (_price) _price->set_text({});
        return;
    }
    // Relies on the chooser already holding the new count when it calls back.
    const int times = _tradeTimes ? _tradeTimes->Times() : 1;
    if (_orginPrice) {
        widgets::Show(_orginPrice, _item->Discount >= 1);
        // The full price before the discount, times the count. The cast comes before the
        // multiplication so that it runs in 64 bits: 50,000,000 times 50 is 2,500,000,000, more
        // than a 32-bit int holds.
        _orginPrice->set_text(Utils::FormatNum(static_cast<std::int64_t>(ParsePriceInt32(_item->Price())) * times));
    }
    if (_price) _price->set_text(Utils::FormatNum(cost));
}

engine::Routine UIShopCardBoxVerify::CountDown() {
    while (true) {
        co_await engine::Seconds{1};
        activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
        auto data = centre ? centre->GetActDataByID(activity::ActivityName::LimitCardBox) : nullptr;
        // Missing activity data keeps the window open and is asked for again a second later.
        // Exactly 0 seconds left still counts as running; only a negative value closes.
        if (data && data->LeftSecond() < 0) {
            CloseWithoutParam();
            co_return;
        }
    }
}

void UIShopCardBoxVerify::Buy() {
    if (!_param) return;
    // Reported ahead of the checks below, so a press that is then refused is counted as a click
    // too.
    auto report = std::make_shared<ReportOptionalData>(ReportAction::ClickTrade, ReportOperationType::Active,
                                                       _param->modules, 0);
    report->SetProp(_item->ReportInfo());
    ReportHelper::ReportToDataCenter(report);
    if (_boxType == "limitCardBox") {
        auto record = Record();
        // At 10 purchases of 10 the press ends with the limit tip; at 9 of 10 it goes on to the
        // coin check.
        if (record && record->HasBuyTimes >= record->BuyTimesLimit) {
            TopTip::ShowTopTip(Language::GetText("LimitCardBox.OverBuyTimesLimit"), 2);
            CloseWithoutParam();
            return;
        }
    }
    CloseIfAffordable(_tradeTimes ? _tradeTimes->Times() : 1);
}

}  // namespace game
