#include "features/shop/IShopWindows.h"

#include "core/Services.h"

namespace game {

namespace {

class NullShopWindows final : public IShopWindows {
public:
    void ReLocateGroupUI() override { Services::LogMissing(ServiceName, "ReLocateGroupUI"); }
    void HideQuickBuy() override { Services::LogMissing(ServiceName, "HideQuickBuy"); }
    void ShowQuickBuy(const std::string&, const ReportModules&) override {
        Services::LogMissing(ServiceName, "ShowQuickBuy");
    }
};

}  // namespace

IShopWindows& IShopWindows::Null() {
    static NullShopWindows null;
    return null;
}
ISLAND_SERVICE(IShopWindows);

}  // namespace game
