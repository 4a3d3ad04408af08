#include "core/Services.h"
#include "core/ShopItemReport.h"

namespace game {

namespace {
class NullShopItems final : public IShopItems {
public:
    std::optional<ShopItemReport> GetReportItem(int) override {
        Services::LogMissing(ServiceName, "GetReportItem");
        return std::nullopt;
    }
};
}  // namespace

IShopItems& IShopItems::Null() {
    static NullShopItems null;
    return null;
}
ISLAND_SERVICE(IShopItems);

}  // namespace game
