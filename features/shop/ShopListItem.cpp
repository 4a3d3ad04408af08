/*
 * Keeps one product's price, reward and discount and answers what the player pays and receives.
 * Coin figures keep an unscaled base and are derived from it through ScaleByIsland, so they can be
 * refreshed any number of times. Store prices arrive later as text through SetOfficialPrice, which
 * has GetRidDecimal bring them into one number format. For cash products under a channel other
 * than "OFFICIAL" the local getters hand over to ProductMgr; otherwise they answer from the item's
 * own parts.
 */
#include "features/shop/ShopListItem.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/Language.h"
#include "core/Services.h"
#include "core/Utils.Platform.h"
#include "features/reward/IIslandCoefficient.h"
#include "features/reward/RewardMgr.h"
#include "features/shop/ProductMgr.h"
#include "state/Global.h"
#include "state/IStartSource.h"
#include "table.pb.h"

namespace game {

// Without a reward manager the coefficient service is asked directly, with island 0 while there is
// no island data.
float ShopIslandCoefficient() {
    if (RewardMgr* rewards = RewardMgr::Instance()) return rewards->IslandCoefficient();
    return Services::Get<IIslandCoefficient>().GetCoefficient(Global::islandData ? Global::islandData->islandId : 0);
}

// The result is cut toward zero: a coefficient of 1.5 turns 15 into 22.
std::int64_t ScaleByIsland(std::int64_t value) {
    return static_cast<std::int64_t>(ShopIslandCoefficient() * static_cast<float>(value));
}

// The whole text must be a plain integer: "1,200", "12.5", empty text and a value out of range all
// give 0, so 0 can also mean unreadable.
std::int64_t ParsePriceInt64(std::string_view text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Same rule within 32 bits: "3000000000" is read by ParsePriceInt64 but gives 0 here.
std::int32_t ParsePriceInt32(std::string_view text) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// ---- ProductBaseItem ----

ProductBaseItem::ProductBaseItem(const pb::PayPriceConfig& cfgData)
    : Id(cfgData.priceid()),
      CfgPrice(cfgData.price()),
      CostType(static_cast<pb::BuyType>(cfgData.buytype())),
      _officialPrice(std::to_string(cfgData.price())) {
    SetPlatId(cfgData);
    // Fills the scaled coin price at once, so DisplayPrice is usable before any later refresh.
    FreshMoneyPrice();
}

void ProductBaseItem::SetPlatId(const pb::PayPriceConfig& cfgData) {
    PlatId = Global::CurrentPlatform() == Platform::RovIdo ? cfgData.rovidoid() : cfgData.androidid();
}

// A cash price is the table's number until SetOfficialPrice replaces it with the store's text,
// which can carry a currency sign; the other two are plain digits.
std::string ProductBaseItem::DisplayPrice() const {
    if (CostType == pb::BuyTypeMoney) return std::to_string(_moneyPrice);
    if (CostType == pb::BuyTypeCash) return _officialPrice;
    return std::to_string(CfgPrice);
}

// Scales from CfgPrice and not from the previous result, so a call after an island change simply
// replaces the old figure.
void ProductBaseItem::FreshMoneyPrice() {
    if (CostType == pb::BuyTypeMoney) _moneyPrice = ScaleByIsland(CfgPrice);
}

// The editor and products not sold for cash have no store price to wait for. A cached price is
// enough unless checkAppStore asks for one that came from the store itself.
bool ProductBaseItem::IsOfficalPriceSynced(bool checkAppStore) const {
    return Utils::IsEditor() || CostType != pb::BuyTypeCash || (!checkAppStore && _isCachedPrice) || _isAppStoreSynced;
}

void ProductBaseItem::SetOfficialPrice(const std::string& newPrice, bool fromNative) {
    // An empty answer keeps the price already held, and its flags with it.
    if (newPrice.empty()) return;
    _officialPrice = GetRidDecimal(newPrice);
    _isCachedPrice = !fromNative;
    _isAppStoreSynced = fromNative;
}

namespace {
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == ',' || c == '.'; }

// A blank between digit groups: space, no-break space, narrow no-break space.
bool IsBlankOnly(std::string_view text) {
    if (text.empty()) return false;
    // The two no-break spaces take two and three bytes in UTF-8, so the index moves on by whole
    // characters.
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
        } else if (text.substr(i, 2) == "\xC2\xA0") {
            i += 2;
        } else if (text.substr(i, 3) == "\xE2\x80\xAF") {
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}
}  // namespace

// Separates the number from the currency text, decides which separators group thousands, then
// rebuilds the number with "," for thousands and "." for decimals, without trailing zeros.
// "1.234,50 €" becomes "1,234.5 €".
std::string ProductBaseItem::GetRidDecimal(const std::string& orginPrice) {
    // The texts around the runs of digits and separators.
    std::vector<std::string> chacters(1);
    // Each run of number characters opens a new text after it, so one number leaves two texts,
    // either of which may be empty: "$5" gives "$" and "".
    for (std::size_t i = 0; i < orginPrice.size();) {
        if (IsNumberChar(orginPrice[i])) {
            while (i < orginPrice.size() && IsNumberChar(orginPrice[i])) ++i;
            chacters.emplace_back();
        } else {
            chacters.back() += orginPrice[i++];
        }
    }
    // A number grouped by blanks (1 234,56 ₽): the blanks are thousands separators, and
    // the currency text around the whole number stays.
    bool blankGrouped = chacters.size() > 2;
    for (std::size_t i = 1; blankGrouped && i + 1 < chacters.size(); ++i) blankGrouped = IsBlankOnly(chacters[i]);
    std::string digits;
    for (std::size_t i = 0; i < orginPrice.size();) {
        if (IsNumberChar(orginPrice[i])) {
            digits += orginPrice[i++];
            continue;
        }
        std::size_t j = i;
        while (j < orginPrice.size() && !IsNumberChar(orginPrice[j])) ++j;
        // A blank run between two digit groups shrinks to one plain space, whichever blank it was,
        // so the split below has a single case to handle.
        if (blankGrouped && !digits.empty() && j < orginPrice.size()) digits += ' ';
        i = j;
    }
    // Leaves just the texts before and after the number, since AddChacter restores the currency
    // for exactly two: "1 234,56 ₽" ends as "1,234.56 ₽".
    if (blankGrouped) chacters = {chacters.front(), chacters.back()};

    std::vector<std::string> groups(1);
    std::vector<char> separators;  // separators[i] stands before groups[i + 1]
    for (char c : digits) {
        if (c == ',' || c == '.' || c == ' ') {
            groups.emplace_back();
            separators.push_back(c);
        } else {
            groups.back() += c;
        }
    }
    // The last separator marks the decimals, whatever their length, when one before it is
    // of another kind (1.234,560) or when it is the only one and the whole part cannot
    // lead a thousands group (0.990, 1234.500). Otherwise a group of three digits is a
    // thousands group (15.000, 1.234.567) and any other the decimal part.
    std::size_t decimalGroup = 0;
    // A decimalGroup of 0 means undecided, which is free to use because the first group has no
    // separator before it. "1 234 567" stays undecided and is settled by group length below.
    if (!separators.empty() && separators.back() != ' ') {
        const char last = separators.back();
        const bool mixed = std::any_of(separators.begin(), separators.end() - 1, [last](char c) { return c != last; });
        const std::string& whole = groups.front();
        const bool wholeLeadsGroup = !whole.empty() && whole.size() <= 3 && whole.front() != '0';
        if (mixed || (separators.size() == 1 && !wholeLeadsGroup)) decimalGroup = groups.size() - 1;
    }
    std::string number = groups.front();
    for (std::size_t i = 1; i < groups.size(); ++i) {
        // Once the decimal group is known, the groups before it are thousands. Otherwise length
        // decides: "15.000" becomes "15,000" and "4.99" keeps its point.
        const bool thousands = decimalGroup != 0 ? i != decimalGroup : groups[i].size() == 3;
        number += (thousands ? "," : ".") + groups[i];
    }

    // Zeros are trimmed only behind a single point: "0.990" becomes "0.99", and "12.00" loses the
    // point too and becomes "12".
    if (const auto dot = number.find('.'); dot != std::string::npos && number.find('.', dot + 1) == std::string::npos) {
        const std::string whole = number.substr(0, dot);
        std::string decimals = number.substr(dot + 1);
        const auto lastDigit = decimals.find_last_not_of('0');
        if (lastDigit == std::string::npos) {
            number = whole;
        } else {
            number = whole + "." + decimals.substr(0, lastDigit + 1);
        }
    }
    return AddChacter(number, chacters);
}

std::string ProductBaseItem::AddChacter(const std::string& num, const std::vector<std::string>& chacters) {
    return chacters.size() == 2 ? chacters[0] + num + chacters[1] : num;
}

// ---- ProductInfoItem ----

ProductInfoItem::ProductInfoItem(const pb::ProductInfoConfig& cfg)
    : Pid(cfg.pid()),
      PriceID(cfg.priceid()),
      TradeType(static_cast<pb::TradeType>(cfg.tradetype())),
      Subtype(cfg.subtype()),
      ReportID(cfg.productid()) {
    std::vector<const pb::CommonRewardItem*> items;
    for (const auto& item : cfg.buyitem()) items.push_back(&item);
    _baseReward = std::make_shared<game::RewardData>(items);
    // The clone must come first, as FreshReward replaces coin entries in the list that it creates.
    CloneBaseReward();
    FreshReward();
}

RewardDetailPtr ProductInfoItem::RewardDetail() const {
    return RewardData && !RewardData->DetailRwardList.empty() ? RewardData->DetailRwardList.front() : nullptr;
}

// Clones the entries instead of sharing them, which keeps the visible reward apart from the base.
void ProductInfoItem::CloneBaseReward() {
    RewardData = std::make_shared<game::RewardData>();
    for (const auto& entry : _baseReward->DetailRwardList) RewardData->DetailRwardList.push_back(entry->Clone());
}

void ProductInfoItem::FreshReward() {
    auto& list = RewardData->DetailRwardList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Entries are paired by position; one beyond the end of the base has no figure to scale
        // from.
        if (list[i]->PropertyKey() != "money" || i >= _baseReward->DetailRwardList.size()) continue;
        // Starting from the base keeps repeated refreshes from adding up: with a coefficient of 2,
        // a base of 100 gives 200 each time. The entry is replaced, not edited, so holders of the
        // old one keep its figures.
        RewardDetailPtr copy = _baseReward->DetailRwardList[i]->Clone();
        copy->minNum = ScaleByIsland(copy->minNum);
        copy->maxNum = ScaleByIsland(copy->maxNum);
        list[i] = copy;
    }
}

void ProductInfoItem::ChangeBaseRewardData(std::shared_ptr<game::RewardData> reward) {
    // Null becomes an empty reward because the base is read without a null check.
    _baseReward = reward ? std::move(reward) : std::make_shared<game::RewardData>();
    FreshReward();
}

// ---- ShopListItem ----

ShopListItem::ShopListItem()
    : ProductInfo(std::make_shared<ProductInfoItem>()), ShopPriceInfo(std::make_shared<ProductBaseItem>()) {}

// The price part is held by shared pointer, so a price change made through baseItem shows in this
// item at once.
ShopListItem::ShopListItem(const pb::ProductInfoConfig& productCfg, std::shared_ptr<ProductBaseItem> baseItem)
    : ProductInfo(std::make_shared<ProductInfoItem>(productCfg)),
      ShopPriceInfo(std::move(baseItem)),
      ShopPeformInfo(productCfg),
      BagPeformInfo(productCfg) {}

std::string ShopListItem::Price() const { return ShopPriceInfo ? ShopPriceInfo->DisplayPrice() : std::string(); }

pb::BuyType ShopListItem::GetCostCurrencyType() const {
    return ShopPriceInfo ? ShopPriceInfo->CostType : pb::BuyTypeCash;
}

namespace {
// Payment channels matter for cash products only; a product bought with anything else keeps its
// own price and reward under every channel.
bool UsesOwnPrice(const ShopListItem& item) {
    return item.GetCostCurrencyType() != pb::BuyTypeCash || ProductMgr::s_defaultChannel == "OFFICIAL";
}
}  // namespace

std::shared_ptr<RewardData> ShopListItem::GetLocalReward() const {
    if (UsesOwnPrice(*this)) return ProductInfo ? ProductInfo->RewardData : nullptr;
    return ProductMgr::GetLocalRewardData(*this);
}

std::string ShopListItem::GetLocalPrice() const {
    if (UsesOwnPrice(*this)) return Price();
    return ProductMgr::GetLocalPayPrice(*this, false);
}

// The first entry stands for the whole reward; null when there is no reward or it is empty.
RewardDetailPtr ShopListItem::GetLocalRewardDetail() const {
    auto reward = GetLocalReward();
    return reward && !reward->DetailRwardList.empty() ? reward->DetailRwardList.front() : nullptr;
}

std::string ShopListItem::PropName() const {
    auto detail = RewardDetail();
    return detail ? detail->PropertyKey() : std::string();
}

std::int64_t ShopListItem::BuyNumOriginal() const {
    auto detail = RewardDetail();
    return detail ? detail->Num() : 0;
}

// A Discount of 50 on a price of "200" gives 0.25. A price that is not a plain integer, such as
// "$4.99", reads as 0 and gives 0, which also rules out a division by zero.
double ShopListItem::DiscountRate() const {
    const std::int32_t p = ParsePriceInt32(Price());
    return p == 0 ? 0 : static_cast<double>(Discount) / p;
}

std::string ShopListItem::DailyLimitTipsText() const {
    // A limit below 1 means no daily limit, the same reading as in AddBuyTime.
    if (MaxDailyLimit < 1) return {};
    return Language::GetText("UI.shop.Description.DailyLimit", buyTimesToday, MaxDailyLimit);
}

std::string ShopListItem::PackageTitle() const {
    return Language::GetText("UI.Shop.shopPackageTitle." + std::to_string(SubType()));
}

bool ShopListItem::IsNeedSecondaryConfirmation() const {
    switch (GroupType()) {
        case ShopGroupType::Money:
        case ShopGroupType::Energy:
        case ShopGroupType::GuardCardBox:
        case ShopGroupType::Prop:
        case ShopGroupType::LimitCardBox: return true;
        default: return false;
    }
}

WinID ShopListItem::GetSecondaryConfirmWin() const {
    switch (GroupType()) {
        case ShopGroupType::Money:
        case ShopGroupType::Energy: return WinID::UIShopSimpleVerify;
        case ShopGroupType::GuardCardBox:
        case ShopGroupType::LimitCardBox: return WinID::UIShopCardBoxVerify;
        // Prop needs confirmation too and gets its window here.
        default: return WinID::UIShopTrade;
    }
}

std::string ShopListItem::ToString() const {
    const std::string trade = ProductInfo ? pb::TradeType_Name(ProductInfo->TradeType) : std::string("null");
    return "pid = " + std::to_string(Pid()) + ", productId = " + std::to_string(ReportID()) + ", tradeType = " + trade +
           ", GroupType = " + ShopGroupTypeName(GroupType());
}

ShopItemReport ShopListItem::ReportInfo() const {
    ShopItemReport report;
    report.Pid = Pid();
    report.HasProduct = ProductInfo != nullptr;
    report.ReportID = ReportID();
    report.TradeType = ProductInfo ? ProductInfo->TradeType : 0;
    report.PropName = PropName();
    report.HasRewardEntry = ProductInfo && !ProductInfo->RewardData->DetailRwardList.empty();
    report.BuyNumTotal = BuyNumTotal();
    // This is the table's price, before the island scaling that DisplayPrice shows for coins.
    report.CfgPrice = ShopPriceInfo ? ShopPriceInfo->CfgPrice : 0;
    return report;
}

void ShopListItem::SetSendAndDisInfo(std::int64_t disNum, std::int64_t sendRate) {
    _sendRate = sendRate >= 1 ? static_cast<std::int32_t>(sendRate) : 0;
    // The unscaled number goes into both fields; the refresh then overwrites Discount for coin
    // products alone, and the base stays for later refreshes.
    _baseDisNum = Discount = disNum >= 0 ? disNum : 0;
    FreshSendAndDisNum();
}

void ShopListItem::FreshSendAndDisNum() {
    if (_baseDisNum > 0 && GetCostCurrencyType() == pb::BuyTypeMoney) Discount = ScaleByIsland(_baseDisNum);
}

void ShopListItem::CleanSendAndDis() { _sendRate = 0, _baseDisNum = 0, Discount = 0; }

void ShopListItem::AddBuyTime() {
    // Purchases are counted only for products with a daily limit.
    if (MaxDailyLimit > 0) ++buyTimesToday;
}

}  // namespace game
