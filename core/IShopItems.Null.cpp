/*
 * Answers each report lookup with nullopt, whatever the argument, so callers must cope with an
 * item that has no report.
 */
#include "core/NullService.h"
#include "core/ShopItemReport.h"

namespace game {

namespace {
class NullShopItems final : public NullService<IShopItems> {
public:
    std::optional<ShopItemReport> GetReportItem(int) override { return Missing("GetReportItem", std::nullopt); }
};
}  // namespace

IShopItems& IShopItems::Null() { return NullInstance<NullShopItems>(); }
ISLAND_SERVICE(IShopItems);

}  // namespace game
