#pragma once
// The shop group of a product and of a shop group, which the main screen's jumps select
// and the shop arranges its list by. 5 and 7 are not assigned.

#include <cstdint>

namespace game {

enum class ShopGroupType : std::int32_t {
    Other = 0, Money = 1, Energy = 2, GuardCardBox = 3, Prop = 4, AdBox = 6, DailyPackage = 8,
    AchievePackage = 9, LimitCardBox = 10, Diamond = 11,
};

}  // namespace game
