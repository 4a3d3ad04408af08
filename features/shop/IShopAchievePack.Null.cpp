/*
 * Stands in for the achievement pack while nothing provides it: CanShow is false and the figures
 * are 0, which for the product id is the same answer as having no bag.
 */
#include "features/shop/IShopAchievePack.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullShopAchievePack final : public NullService<IShopAchievePack> {
public:
    bool CanShow() override { return Missing("CanShow", false); }
    std::int32_t ProductId() override { return Missing("ProductId", 0); }
    std::int32_t RemainTimes() override { return Missing("RemainTimes", 0); }
    std::int32_t DailyMaxCount() override { return Missing("DailyMaxCount", 0); }
};

}  // namespace

IShopAchievePack& IShopAchievePack::Null() { return NullInstance<NullShopAchievePack>(); }
ISLAND_SERVICE(IShopAchievePack);

}  // namespace game
