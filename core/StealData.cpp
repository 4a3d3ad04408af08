/*
 * Fills the raid records field by field from protobuf messages or, for the richest player, from
 * JSON.
 */
#include "core/StealData.h"

#include <nlohmann/json.hpp>

#include "core/PlayerBaseData.h"
#include "interface.pb.h"
#include "struct.pb.h"

namespace game {

// Sets every field, so a record can be parsed again: an item without a reward clears the earlier
// RewardData.
void StealData::Parse(const pb::SlotStealResultItem& item) {
    money = item.money();
    // A pick without an extra reward carries none: it shows its coins, or the no-reward tip.
    RewardData = item.has_reward() ? std::make_shared<const pb::CommonRewardData>(item.reward()) : nullptr;
    SteelResultType = item.type();
}

StealTargetData::StealTargetData(const pb::SlotStealTarget& target)
    : PlayerData(std::make_shared<PlayerBaseData>(target.profile())),
      Multiple(static_cast<std::int32_t>(target.multiple())),
      DisplayMoney(target.lockmoney()) {}

// The player's fields and "money" stand side by side in one JSON object, whereas the protobuf
// message nests the player in a profile.
StealCashKingInfo::StealCashKingInfo(const Json& json)
    : PlayerData(std::make_shared<PlayerBaseData>(json)), Money(JsonUtils::GetLong(json, "money", 0)) {}

StealCashKingInfo::StealCashKingInfo(const pb::SlotStealCK* ck) {
    if (!ck) return;
    PlayerData = std::make_shared<PlayerBaseData>(ck->profile());
    Money = ck->lockmoney();
}

}  // namespace game
