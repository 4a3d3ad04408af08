#pragma once
// What the analytics records take of a gift bag (the shop's GiftBagData), and the bag
// lookups the purchase and activity reports ask for. Provided by the gift-bag registry;
// unprovided, no bag is known and the records keep their defaults.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class ReportDataBase;
enum class ReportAction : std::int32_t;
enum class ReportOperationType : std::int32_t;

struct GiftBagReport {
    bool HasProduct = false;     // the bag's own catalogue product is known
    std::int32_t ReportID = 0;   // that product's report id
    std::int32_t ModelID = 0;    // the server's model id of the bag
    std::int64_t CfgPrice = 0;   // the configured price of the product
};

class IGiftBagReports {
public:
    static constexpr std::string_view ServiceName = "IGiftBagReports";
    static IGiftBagReports& Null();
    virtual ~IGiftBagReports() = default;

    // The super gift bag held now.
    virtual GiftBagReport SuperGiftBag() = 0;
    // The bag that sells `pid` (an empty record when none does).
    virtual GiftBagReport GetGiftBagData(int pid) = 0;
    // The user-action record of a gift-bag activity ("multiPayPack", "bigItem",
    // "achievePackage"), not sent; none when the activity holds no bag.
    virtual std::shared_ptr<ReportDataBase> MakeActivityReport(const std::string& activityId, ReportAction action,
                                                               ReportOperationType operationType) = 0;
};

}  // namespace game
