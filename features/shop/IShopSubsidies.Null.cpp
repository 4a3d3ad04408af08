#include "features/shop/IShopSubsidies.h"

#include "core/Services.h"
#include "core/UserData.h"

namespace game {

std::int64_t ShopADBoxConfig::RemainWaitTime() const { return EndTimestamp - UserData::ServerTime(); }

namespace {

class NullShopSubsidies final : public IShopSubsidies {
public:
    bool IsADBoxOpend() override {
        Services::LogMissing(ServiceName, "IsADBoxOpend");
        return false;
    }
    // Nothing will come, so nothing waits for it.
    bool IsADBoxDataBack() override {
        Services::LogMissing(ServiceName, "IsADBoxDataBack");
        return true;
    }
    std::vector<ShopADBoxConfig> ADCFGDict() override {
        Services::LogMissing(ServiceName, "ADCFGDict");
        return {};
    }
    bool IsTriggerAble(const std::string&) override {
        Services::LogMissing(ServiceName, "IsTriggerAble");
        return false;
    }
    void Trigger(const std::string&, std::function<void()> onDone) override {
        Services::LogMissing(ServiceName, "Trigger");
        if (onDone) onDone();
    }
    void ShowNoAdTips() override { Services::LogMissing(ServiceName, "ShowNoAdTips"); }
    std::int32_t WatchAdTimesToday() override {
        Services::LogMissing(ServiceName, "WatchAdTimesToday");
        return 0;
    }
};

}  // namespace

IShopSubsidies& IShopSubsidies::Null() {
    static NullShopSubsidies null;
    return null;
}
ISLAND_SERVICE(IShopSubsidies);

}  // namespace game
