/*
 * Supplies gift bag reports when no feature does: the two bag queries return a GiftBagReport by
 * value.
 */
#include "core/GiftBagReport.h"
#include "core/NullService.h"
#include "core/ReportDataBase.h"

namespace game {

namespace {
class NullGiftBagReports final : public NullService<IGiftBagReports> {
public:
    GiftBagReport SuperGiftBag() override { return Missing<GiftBagReport>("SuperGiftBag"); }
    GiftBagReport GetGiftBagData(int) override { return Missing<GiftBagReport>("GetGiftBagData"); }
    // Unlike the bag queries this yields a pointer, and it is null, so callers must check it
    // before use.
    std::shared_ptr<ReportDataBase> MakeActivityReport(const std::string&, ReportAction, ReportOperationType) override {
        return Missing("MakeActivityReport", nullptr);
    }
};
}  // namespace

IGiftBagReports& IGiftBagReports::Null() { return NullInstance<NullGiftBagReports>(); }
ISLAND_SERVICE(IGiftBagReports);

}  // namespace game
