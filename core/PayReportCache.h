#pragma once
// Turns a purchase step of a catalogue product into a user-action record.

#include <memory>

#include "core/PlainSingleton.h"
#include "core/ReportDataBase.h"

namespace game {

struct ShopItemReport;

class PayReportCache : public PlainSingleton<PayReportCache> {
public:
    // The record of `action` for the item (none: modules and partner only), its
    // properties, the auto-trade product's property as the gift detail; sent at once.
    // Returns the record sent.
    std::shared_ptr<ReportOptionalData> Report(ReportAction action, const ShopItemReport* item,
                                               const ReportModules& modules, int autoTradeID, int channelType = 0);
};

}  // namespace game
