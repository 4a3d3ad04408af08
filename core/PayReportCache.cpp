/*
 * Builds a user-action record for a purchase step, sends it and returns it. The item's trade type
 * picks where the property fields come from: the big gift bag, the gift bag of the item's product
 * id, or the item itself. Each source has its own SetProp overload, and both get the property id
 * through TransformPropId.
 */
#include "core/PayReportCache.h"

#include "core/GiftBagReport.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/ShopItemReport.h"

namespace game {

namespace {
// The gift-bag products take the bag's properties.
constexpr std::int32_t TradeTypeMallBigItem = 3;
constexpr std::int32_t TradeTypeMallMultiPack = 5;
}  // namespace

// An explicit ReportID wins; 0 means none is set, and the id is looked up by property name.
int ReportHelper::TransformPropId(const ShopItemReport& item) {
    return item.ReportID != 0 ? item.ReportID : TransformPropIdByPropertyName(item.PropName);
}

int ReportHelper::TransformPropId(const GiftBagReport& item) { return item.HasProduct ? item.ReportID : 0; }

void ReportOptionalData::SetProp(const ShopItemReport& item) {
    PropId = ReportHelper::TransformPropId(item);
    PropNum = item.HasRewardEntry ? 1 : item.BuyNumTotal;
    Price = static_cast<int>(item.CfgPrice);
}

// Unlike the shop item overload, this sets ModelID and leaves PropNum alone. A bag without a
// product changes nothing.
void ReportOptionalData::SetProp(const GiftBagReport& item) {
    if (!item.HasProduct) return;
    PropId = ReportHelper::TransformPropId(item);
    ModelID = item.ModelID;
    Price = static_cast<int>(item.CfgPrice);
}

void ReportOptionalData::SetGiftDetail(const ShopItemReport& item) {
    GiftDetail = std::to_string(ReportHelper::TransformPropIdByPropertyName(item.PropName));
}

std::shared_ptr<ReportOptionalData> PayReportCache::Report(ReportAction action, const ShopItemReport* item,
                                                           const ReportModules& modules, int autoTradeID,
                                                           int channelType) {
    auto record = std::make_shared<ReportOptionalData>(action, ReportOperationType::Active, modules, channelType);
    if (item && item->HasProduct) {
        if (item->TradeType == TradeTypeMallBigItem)
            record->SetProp(Services::Get<IGiftBagReports>().SuperGiftBag());
        else if (item->TradeType == TradeTypeMallMultiPack)
            record->SetProp(Services::Get<IGiftBagReports>().GetGiftBagData(item->Pid));
        else
            record->SetProp(*item);
    }
    // Zero or below means no auto-trade; an id without a report item leaves GiftDetail unset.
    if (autoTradeID > 0) {
        if (auto traded = Services::Get<IShopItems>().GetReportItem(autoTradeID)) record->SetGiftDetail(*traded);
    }
    ReportHelper::ReportToDataCenter(record);
    return record;
}

}  // namespace game
