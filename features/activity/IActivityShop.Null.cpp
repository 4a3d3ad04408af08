#include "core/Services.h"
#include "features/activity/IActivityShop.h"

namespace game::activity {

namespace {

class NullDailyPackShop final : public IDailyPackShop {
public:
    void PlaceDailyPack(int) override { Services::LogMissing(ServiceName, "PlaceDailyPack"); }
};

class NullGiftBagReports final : public IGiftBagReports {
public:
    void Report(const std::string&, ReportAction, ReportOperationType, int) override {
        Services::LogMissing(ServiceName, "Report");
    }
};

}  // namespace

IDailyPackShop& IDailyPackShop::Null() {
    static NullDailyPackShop instance;
    return instance;
}

IGiftBagReports& IGiftBagReports::Null() {
    static NullGiftBagReports instance;
    return instance;
}

ISLAND_SERVICE(IDailyPackShop);
ISLAND_SERVICE(IGiftBagReports);

}  // namespace game::activity
