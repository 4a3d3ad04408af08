#pragma once
// The shop's enumerations shared by the catalogue, the sellers and the windows. The
// currency of a price (pb::BuyType) and the list a product belongs to (pb::TradeType)
// are the wire enums.

#include <cstdint>

namespace game {

// The shop group of a product and of a shop group. 5 and 7 are not assigned.
enum class ShopGroupType : std::int32_t {
    Other = 0, Money = 1, Energy = 2, GuardCardBox = 3, Prop = 4, AdBox = 6, DailyPackage = 8,
    AchievePackage = 9, LimitCardBox = 10, Diamond = 11,
};

// The corner flag of a product.
enum class FlagType : std::int32_t { None = 0, Hot = 1, BestValue = 2, Super = 3, FirstDouble = 11 };

const char* ShopGroupTypeName(ShopGroupType type);

}  // namespace game
