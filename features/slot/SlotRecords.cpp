/*
 * Turns the server's spin result into the slot's own record and gives the reel stop styles
 * printable names.
 */
#include "features/slot/SlotRecords.h"

#include <algorithm>
#include <limits>

namespace game::slot {

namespace {
// Caps instead of wrapping: 3000000000 becomes 2147483647, where a bare cast would give a negative
// number.
std::int32_t ToInt32(std::uint32_t v) {
    return static_cast<std::int32_t>(std::min<std::uint32_t>(v, std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

std::string_view SlotAnimTypeName(SlotAnimType type) {
    switch (type) {
        case SlotAnimType::MinLimit: return "MinLimit";
        case SlotAnimType::VeryFast: return "VeryFast";
        case SlotAnimType::Fast1: return "Fast1";
        case SlotAnimType::Fast2: return "Fast2";
        case SlotAnimType::Middle1: return "Middle1";
        case SlotAnimType::Middle2: return "Middle2";
        case SlotAnimType::Slow: return "Slow";
        case SlotAnimType::MaxLimit: return "MaxLimit";
    }
    // Reached only by a number outside 0 to 7 cast to the enum.
    return "MinLimit";
}

// `multiple` is the server's figure and `spin.multiple` the player's bet; both are kept and not
// compared here.
SlotResultData::SlotResultData(const pb::SlotResult& result, SlotSpin played)
    : item(result.item()),
      spin(played),
      multiple(ToInt32(result.multiple())),
      totalNum(result.total()),
      TotalMoney(result.amount().money()),
      TotalEnergy(result.amount().tili()),
      TotalShield(result.amount().shield()) {}

// The other fields keep their defaults: multiple 1 and totals 0.
SlotResultData::SlotResultData(std::string_view type) : IsDataValid(true) { item.set_type(std::string(type)); }

}  // namespace game::slot
