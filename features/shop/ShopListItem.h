#pragma once
// The catalogue's records: a price row (ProductBaseItem), a product row
// (ProductInfoItem) and the purchasable product that joins them (ShopListItem), the
// record every seller passes around. Integer arithmetic is 64-bit; coin amounts follow
// the current island's coefficient (single precision, truncated).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ShopItemReport.h"
#include "enum.pb.h"
#include "features/reward/RewardData.h"
#include "features/shop/ProductPerform.h"
#include "ui/WindowRegistry.h"

namespace pb {
class PayPriceConfig;
class ProductInfoConfig;
}  // namespace pb

namespace game {

class ProductBaseItem {
public:
    ProductBaseItem() = default;
    explicit ProductBaseItem(const pb::PayPriceConfig& cfgData);

    std::int32_t Id = 0;
    std::int64_t CfgPrice = 0;
    pb::BuyType CostType = pb::BuyTypeCash;
    std::string PlatId;
    bool _isAppStoreSynced = false;
    bool _isCachedPrice = false;
    std::string _officialPrice;
    std::int64_t _moneyPrice = 0;

    std::string DisplayPrice() const;
    void SetPlatId(const pb::PayPriceConfig& cfgData);
    void FreshMoneyPrice();
    bool IsOfficalPriceSynced(bool checkAppStore) const;
    // An empty text changes nothing; `fromNative` marks it synced, else cached.
    void SetOfficialPrice(const std::string& newPrice, bool fromNative);
    // The store's localised text as shown: a three-digit group is thousands, any other
    // group the decimals, trailing decimal zeros dropped, the currency text kept.
    static std::string GetRidDecimal(const std::string& orginPrice);
    static std::string AddChacter(const std::string& num, const std::vector<std::string>& chacters);
};

class ProductInfoItem {
public:
    ProductInfoItem() = default;
    explicit ProductInfoItem(const pb::ProductInfoConfig& cfg);

    std::int32_t Pid = 0;
    std::int32_t PriceID = 0;
    pb::TradeType TradeType = pb::TradeTypeDefault;
    std::int32_t Subtype = 0;
    std::int32_t ReportID = 0;
    std::shared_ptr<::game::RewardData> _baseReward = std::make_shared<::game::RewardData>();
    std::shared_ptr<::game::RewardData> RewardData = std::make_shared<::game::RewardData>();

    RewardDetailPtr RewardDetail() const;
    void CloneBaseReward();
    // Every "money" entry of the base rescaled for the current island.
    void FreshReward();
    std::shared_ptr<game::RewardData> GetConfigRewardData() const { return _baseReward; }
    void ChangeBaseRewardData(std::shared_ptr<game::RewardData> reward);
};

class ShopListItem {
public:
    ShopListItem();
    ShopListItem(const pb::ProductInfoConfig& productCfg, std::shared_ptr<ProductBaseItem> baseItem);

    std::int64_t _baseDisNum = 0;
    std::int32_t _sendRate = 0;
    std::int64_t Discount = 0;
    std::int32_t buyTimesToday = 0;
    std::int32_t MaxDailyLimit = 0;
    std::shared_ptr<ProductInfoItem> ProductInfo;
    std::shared_ptr<ProductBaseItem> ShopPriceInfo;
    ::game::ShopPeformInfo ShopPeformInfo;
    GiftBagPeformInfo BagPeformInfo;
    std::string tempKey;

    std::int32_t Pid() const { return ProductInfo ? ProductInfo->Pid : -1; }
    std::int32_t ReportID() const { return ProductInfo ? ProductInfo->ReportID : 0; }
    std::int32_t SubType() const { return ProductInfo ? ProductInfo->Subtype : 0; }
    ShopGroupType GroupType() const { return ShopPeformInfo.GroupType; }
    std::string Price() const;
    pb::BuyType GetCostCurrencyType() const;
    std::shared_ptr<game::RewardData> GetLocalReward() const;
    std::string GetLocalPrice() const;
    RewardDetailPtr GetLocalRewardDetail() const;
    RewardDetailPtr RewardDetail() const { return GetLocalRewardDetail(); }
    std::string PropName() const;
    std::int64_t BuyNumOriginal() const;
    std::int64_t SendNum() const { return BuyNumOriginal() * _sendRate / 100; }
    std::int64_t BuyNumTotal() const { return BuyNumOriginal() + BuyNumOriginal() * _sendRate / 100; }
    std::int32_t SendRate() const { return _sendRate; }
    double DiscountRate() const;
    bool HasDailyLimit() const { return MaxDailyLimit > 0; }
    bool IsTriggerDailyLimit() const { return MaxDailyLimit >= 1 && buyTimesToday >= MaxDailyLimit; }
    std::string DailyLimitTipsText() const;
    std::string PackageTitle() const;
    static constexpr const char* TransactionType = "inapp";
    bool IsNeedSecondaryConfirmation() const;
    WinID GetSecondaryConfirmWin() const;
    std::string ToString() const;
    // What the analytics records take of the item.
    ShopItemReport ReportInfo() const;

    void SetSendAndDisInfo(std::int64_t disNum, std::int64_t sendRate);
    void FreshSendAndDisNum();
    void CleanSendAndDis();
    void AddBuyTime();
};

using ShopListItemPtr = std::shared_ptr<ShopListItem>;

// The current island's coin coefficient.
float ShopIslandCoefficient();
// `value` × the coefficient in single precision, truncated toward zero.
std::int64_t ScaleByIsland(std::int64_t value);
// The text as a whole 64-bit (or 32-bit) number; 0 when it is not one.
std::int64_t ParsePriceInt64(std::string_view text);
std::int32_t ParsePriceInt32(std::string_view text);

}  // namespace game
