#pragma once
// What the activity records ask of the shop, which sits above the activity centre (its
// packs are activity kinds): the daily pack's place in the shop, provided by the shop.
// Unprovided, the daily pack is in no shop group. The gift bags' activity reports go
// through core's IGiftBagReports.

#include <string_view>

namespace game::activity {

class IDailyPackShop {
public:
    static constexpr std::string_view ServiceName = "IDailyPackShop";
    static IDailyPackShop& Null();
    virtual ~IDailyPackShop() = default;

    // Puts the product in the shop's daily-pack group once the catalogue is in.
    virtual void PlaceDailyPack(int pid) = 0;
};

}  // namespace game::activity
