#pragma once
// The product catalogue: "PayPrice.bytes" (price rows) joined with "ProductInfo.bytes"
// (product rows) into one ShopListItem per pid, the store's localised cash prices
// (synchronised from the store, cached in "productData/<MD5 of productPriceData>"),
// the island rescale of coin prices and rewards, and the lookups and amount pickers.
// Read ShopListItem.h first.

#include <any>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/ShopItemReport.h"
#include "engine/Routine.h"
#include "features/shop/ShopListItem.h"
#include "features/shop/ShopTypes.h"
#include "proto/ConfigKeys.h"

namespace google::protobuf {
class Message;
}
namespace pb {
class LocalPaymentChannelInfo;
class LocalPaymentItemConfig;
class ProductPriceList;
}

namespace game {

// One local channel's switch settings; "OFFICIAL" has weight 0, no wait, no flags.
struct LocalPaymentCfgItem {
    std::string ChannleId;
    std::int32_t SortIndex = 0;
    std::int32_t WaitTime = 0;
    bool ShowTag = false;
    bool UseWebView = false;
};

class ProductMgr : public ComponentSingleton<ProductMgr>, public IShopItems {
public:
    static constexpr const char* FolderName = "productData";
    static constexpr const char* PriceFileName = "productPriceData";
    static constexpr const char* PriceTableKey = pb::ConfigKeys::PayPriceConfig;
    static constexpr const char* ProductTableKey = pb::ConfigKeys::ProductInfoConfig;
    static constexpr const char* LocalSwitchTableKey = pb::ConfigKeys::LocalPaymentSwitchCfg;
    static constexpr const char* LocalChannelIdTableKey = pb::ConfigKeys::LocalPaymentChannelIDInfo;
    // The device-wide (not per player) choice of channel.
    static constexpr const char* DefaultPayChannelKey = "DefaultPayChannelNew";
    using Table = std::shared_ptr<const google::protobuf::Message>;
    // The shop group lists the pickers choose from (the shop model's, once it is built).
    using GroupListSource = std::function<std::vector<ShopListItemPtr>(ShopGroupType)>;

    // The current payment channel id.
    static inline std::string s_defaultChannel = "OFFICIAL";
    // The catalogue changed since the shop window last laid its items out.
    static inline bool s_itemsChanged = false;

    std::map<std::int32_t, ShopListItemPtr> Items;

    // Starts the loading routine on the catalogue (once per call; each step skips what
    // is in). Nothing without a catalogue.
    static void InitData();
    engine::Routine Init();
    bool IsDataBack() const { return _shopPriceCfgBack && _isShopConfigBack; }
    bool IsPriceTableBack() const { return _shopPriceCfgBack; }

    // Null while the tables are not in; a new empty item for an unknown pid.
    ShopListItemPtr GetItemByPid(int pid) const;
    std::vector<ShopListItemPtr> GetItemList(pb::TradeType type) const;
    ShopListItemPtr GetPropItem(const std::string& propType, int subKey = INT_MIN) const;
    std::string GetPlatIdByPriceId(int priceId) const;
    std::vector<std::shared_ptr<ProductBaseItem>> GetProductBaseItems() const;
    static std::string FormatPrice(const ShopListItem& item) { return FormatPrice(item.Price()); }
    static std::string FormatPrice(const std::string& shopPrice);
    static std::string RemoveUnit(const std::string& orginStr);

    std::vector<ShopListItemPtr> GetItemListForBasicAsset(const std::string& propertyKey, std::int64_t needNum,
                                                          int expectLength, ShopListItemPtr& hitItem) const;
    ShopListItemPtr GetItemByMoney(std::int64_t needMoney) const;
    static ShopListItemPtr GetItemBuyTarget(std::int64_t tarNum, const std::vector<ShopListItemPtr>& list);
    static bool SortUp(const ShopListItemPtr& a, const ShopListItemPtr& b);
    void SetGroupListSource(GroupListSource source) { _groupLists = std::move(source); }

    void AddBuyTime(int pid);
    void DeleteItem(int pid);

    // The price-row and product-row handlers of the table requests.
    void OnPriceConfig(const Table& table);
    void ParseShopItemCfg(const Table& table);
    void CheckOfficalPrice();
    void OnOfficialInfoBack(const nlohmann::json& list);
    void SaveToFile();
    void FreshMoneyPrice();
    // The cache file's path.
    static std::string PriceFilePath();

    // ---- local payment channels ----
    std::map<std::string, LocalPaymentCfgItem> ChannelCfgDict;
    bool IsLocalPaymentCfgBack = false;

    // Reads the switch and report-id tables (not in app review).
    void CheckLocalPayment();
    engine::Routine CheckLocalPaymentRoutine();
    void OnChannelSwitchBack(const Table& table);
    void RequestContryCfg();
    static std::string GetLocalPaymentConfigKey(const std::string& country);
    void OnLocalPriceBack(const Table& table);
    void GetLocalDefaultChannel();
    void SetDefaultChannel(const std::string& channelID);
    std::vector<std::string> GetSupportedLocalPayChannel(int pItemID, bool inverted) const;
    void SortChannel(std::vector<std::string>& channelList, bool inverted) const;
    bool IsCurrentChannelCanPay(int pid) const;
    const pb::LocalPaymentChannelInfo* GetChannelInfo(int pid, const std::string& channelKey) const;
    bool NeedShowTag(const std::string& channelKey) const;
    const std::vector<std::string>& LocalChannelIDs() const { return _localChannelIDs; }
    bool IsLocalConfigBack() const { return _isLocalConfigBack; }
    // The selected channel's settings; null when it has none.
    const LocalPaymentCfgItem* CurrentChannelCfg() const;

    // The selected channel's figures for a product, else the product's own (0 / its
    // reward / its store price). The local price without its unit keeps only digits.
    static double GetLocalDisRate(int pid);
    static std::shared_ptr<RewardData> GetLocalRewardData(const ShopListItem& item);
    static std::string GetLocalPayPrice(const ShopListItem& item, bool removeUnit);

    std::optional<ShopItemReport> GetReportItem(int pid) override;

    void ClearDataAndStatus() override;
    void OnAwake() override;

private:
    void ReadPriceCache();

    std::map<std::int32_t, std::shared_ptr<ProductBaseItem>> _shopBaseDict;
    bool _shopPriceCfgBack = false;
    bool _isShopConfigBack = false;
    bool _isLocalConfigBack = false;
    std::shared_ptr<pb::ProductPriceList> _productListInMemory;
    // Store prices received since the start, in the order the ids first came.
    std::vector<std::pair<std::string, std::string>> _needSaveLocal;
    std::map<std::string, ShopGroupType> _basicAssetGroupTypeMapDict;
    GroupListSource _groupLists;
    std::map<std::int32_t, std::shared_ptr<const pb::LocalPaymentItemConfig>> _localChannelsInfoDict;
    std::vector<std::string> _localChannelIDs;
    std::string _cfgDefaultChannel = "OFFICIAL";
};

}  // namespace game
