#pragma once
// What the activity records ask of the shop's features, which sit above the activity
// centre (their packs are activity kinds): the daily pack's place in the shop, provided
// by the shop; and the gift bags' own reports of their entrance clicks, provided by the
// gift-bag manager. Unprovided, the daily pack is in no shop group and gift-bag clicks
// report nothing.

#include <string>
#include <string_view>

#include "core/ReportDataBase.h"

namespace game::activity {

class IDailyPackShop {
public:
    static constexpr std::string_view ServiceName = "IDailyPackShop";
    static IDailyPackShop& Null();
    virtual ~IDailyPackShop() = default;

    // Puts the product in the shop's daily-pack group once the catalogue is in.
    virtual void PlaceDailyPack(int pid) = 0;
};

class IGiftBagReports {
public:
    static constexpr std::string_view ServiceName = "IGiftBagReports";
    static IGiftBagReports& Null();
    virtual ~IGiftBagReports() = default;

    // The gift bag of the activity reports the action itself.
    virtual void Report(const std::string& activityId, ReportAction action, ReportOperationType operationType,
                        int channelType) = 0;
};

}  // namespace game::activity
