#pragma once
// What the shop's tab tip and its achievement-pack group read of the achievement gift
// bag. Unprovided: the bag never shows.

#include <cstdint>
#include <string_view>

namespace game {

class IShopAchievePack {
public:
    static constexpr std::string_view ServiceName = "IShopAchievePack";
    static IShopAchievePack& Null();
    virtual ~IShopAchievePack() = default;

    // The activity "achievePackage" exists and is active.
    virtual bool CanShow() = 0;
    // The bag's product id; 0 without a bag.
    virtual std::int32_t ProductId() = 0;
    // Purchases left, shown over the daily maximum.
    virtual std::int32_t RemainTimes() = 0;
    virtual std::int32_t DailyMaxCount() = 0;
};

}  // namespace game
