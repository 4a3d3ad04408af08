#include "features/shop/IShopAchievePack.h"

#include "core/Services.h"

namespace game {

namespace {

class NullShopAchievePack final : public IShopAchievePack {
public:
    bool CanShow() override {
        Services::LogMissing(ServiceName, "CanShow");
        return false;
    }
    std::int32_t ProductId() override {
        Services::LogMissing(ServiceName, "ProductId");
        return 0;
    }
    std::int32_t RemainTimes() override {
        Services::LogMissing(ServiceName, "RemainTimes");
        return 0;
    }
    std::int32_t DailyMaxCount() override {
        Services::LogMissing(ServiceName, "DailyMaxCount");
        return 0;
    }
};

}  // namespace

IShopAchievePack& IShopAchievePack::Null() {
    static NullShopAchievePack null;
    return null;
}
ISLAND_SERVICE(IShopAchievePack);

}  // namespace game
