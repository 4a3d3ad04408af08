#pragma once
// The shop's enumerations shared by the catalogue, the sellers and the windows. The
// currency of a price (pb::BuyType) and the list a product belongs to (pb::TradeType)
// are the wire enums.

#include <cstdint>

#include "features/main/ShopGroupType.h"

namespace game {

// The corner flag of a product.
enum class FlagType : std::int32_t { None = 0, Hot = 1, BestValue = 2, Super = 3, FirstDouble = 11 };

const char* ShopGroupTypeName(ShopGroupType type);

}  // namespace game
