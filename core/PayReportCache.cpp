#include "core/PayReportCache.h"

#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/ShopItemReport.h"

namespace game {

namespace {
// The gift-bag products take the bag's properties; the gift bags are not built yet, and
// a record without its bag keeps its defaults.
constexpr std::int32_t TradeTypeMallBigItem = 3;
constexpr std::int32_t TradeTypeMallMultiPack = 5;
}  // namespace

int ReportHelper::TransformPropId(const ShopItemReport& item) {
    return item.ReportID != 0 ? item.ReportID : TransformPropIdByPropertyName(item.PropName);
}

void ReportOptionalData::SetProp(const ShopItemReport& item) {
    PropId = ReportHelper::TransformPropId(item);
    PropNum = item.HasRewardEntry ? 1 : item.BuyNumTotal;
    Price = static_cast<int>(item.CfgPrice);
}

void ReportOptionalData::SetGiftDetail(const ShopItemReport& item) {
    GiftDetail = std::to_string(ReportHelper::TransformPropIdByPropertyName(item.PropName));
}

std::shared_ptr<ReportOptionalData> PayReportCache::Report(ReportAction action, const ShopItemReport* item,
                                                           const ReportModules& modules, int autoTradeID,
                                                           int channelType) {
    auto record = std::make_shared<ReportOptionalData>(action, ReportOperationType::Active, modules, channelType);
    if (item && item->HasProduct && item->TradeType != TradeTypeMallBigItem && item->TradeType != TradeTypeMallMultiPack)
        record->SetProp(*item);
    if (autoTradeID > 0) {
        if (auto traded = Services::Get<IShopItems>().GetReportItem(autoTradeID)) record->SetGiftDetail(*traded);
    }
    ReportHelper::ReportToDataCenter(record);
    return record;
}

}  // namespace game
