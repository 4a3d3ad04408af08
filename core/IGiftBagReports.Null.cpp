#include "core/GiftBagReport.h"
#include "core/ReportDataBase.h"
#include "core/Services.h"

namespace game {

namespace {
class NullGiftBagReports final : public IGiftBagReports {
public:
    GiftBagReport SuperGiftBag() override {
        Services::LogMissing(ServiceName, "SuperGiftBag");
        return {};
    }
    GiftBagReport GetGiftBagData(int) override {
        Services::LogMissing(ServiceName, "GetGiftBagData");
        return {};
    }
    std::shared_ptr<ReportDataBase> MakeActivityReport(const std::string&, ReportAction, ReportOperationType) override {
        Services::LogMissing(ServiceName, "MakeActivityReport");
        return nullptr;
    }
};
}  // namespace

IGiftBagReports& IGiftBagReports::Null() {
    static NullGiftBagReports null;
    return null;
}
ISLAND_SERVICE(IGiftBagReports);

}  // namespace game
