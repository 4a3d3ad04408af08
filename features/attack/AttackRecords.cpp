/*
 * Turns server replies into the records an attack or a friend help works from, and applies a
 * shot's outcome to the shown island. An offer yields a proposed target with its island, then
 * typed and sorted lists of friends and, for an attack, of revenge targets. A result takes the
 * money and outcome from the reply, then the pet extras, and changes the building last, because
 * that step depends on both the outcome and the repair flag. The island object is shared, so its
 * other holders see the change.
 */
#include "features/attack/AttackRecords.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/IslandData.h"
#include "core/PlayerBaseData.h"
#include "core/UserId.h"
#include "features/social/FriendMgr.h"
#include "interface.pb.h"
#include "net/Base64.h"
#include "struct.pb.h"

namespace game {

namespace {

bool IsFriendOutsideUnion(UserId uid) {
    FriendMgr* friends = FriendMgr::Instance();
    return friends && friends->HasFriendExceptUnion(uid);
}

}  // namespace

InteractInfoDataBase::InteractInfoDataBase(const Json& json) {
    // Without a usable target the record stays empty: island and target remain null, and the
    // friend array is not read either.
    if (!json.is_object() || !json.contains("fireTarget")) return;
    const Json& target = json["fireTarget"];
    if (target.is_null() || target.empty()) return;
    fireTarget = std::make_shared<const Json>(target);
    randomIslandData = std::make_shared<IslandData>();
    randomIslandData->Parse(target);
    randomTargetData = std::make_shared<InteractTargetDataBase>();
    randomTargetData->Parse(target);
    // The proposed target can itself be a friend, so its type comes from the friend list; with no
    // FriendMgr it falls back to Rand.
    randomTargetData->SetType(IsFriendOutsideUnion(randomTargetData->Uid()) ? SlotFireType::Friend
                                                                             : SlotFireType::Rand);
    if (json.contains("friend") && json["friend"].is_array()) {
        for (const Json& entry : json["friend"]) {
            auto item = std::make_shared<InteractTargetDataBase>();
            item->Parse(entry);
            item->SetupFriendData();
            item->SetType(SlotFireType::Friend);
            friendList.push_back(std::move(item));
        }
        AttackTargetDataComparer::Sort(friendList);
    }
}

void InteractInfoDataBase::RefreshFriendData() {
    for (const Target& target : friendList)
        if (target) target->SetupFriendData();
}

AttackInfoData::AttackInfoData(const pb::SlotFireInfo& info) {
    // An unset protobuf submessage reads as a default instance, so each level is tested; otherwise
    // a missing fire would produce a target made of default values.
    if (!info.has_fire() || !info.fire().has_target() || !info.fire().target().has_profile()) return;
    DefaultUID = info.defaultuid();
    multiple = static_cast<std::int32_t>(info.multiple());
    const pb::SlotFirePlayEntry& fire = info.fire().target();
    randomIslandData = std::make_shared<IslandData>();
    randomIslandData->ParseViewData(fire.profile());
    randomTargetData = std::make_shared<InteractTargetDataBase>();
    randomTargetData->ParseAttack(fire);
    randomTargetData->SetType(SlotFireType::Rand);
    for (const pb::SlotFireFriend& entry : info.friends()) {
        auto item = std::make_shared<InteractTargetDataBase>();
        item->ParseAttack(entry.target());
        item->SetType(SlotFireType::Friend);
        friendList.push_back(std::move(item));
    }
    AttackTargetDataComparer::Sort(friendList);
    for (const pb::SlotFireRevenge& entry : info.revenges()) {
        auto item = std::make_shared<InteractTargetDataBase>();
        item->ParseAttack(entry.target());
        item->SetType(SlotFireType::Revenge);
        revengeTargetList.push_back(std::move(item));
    }
    AttackTargetDataComparer::Sort(revengeTargetList);
}

AttackResultData::AttackResultData(const pb::SlotFireRsp& rsp, std::shared_ptr<IslandData> island,
                                   std::int32_t buildingIndex, const Json* pet)
    : InteractResultDataBase(std::move(island), buildingIndex) {
    // An unset multiple reads as 0 and would wipe out the reward, so it is raised to 1: money 500
    // totals 500 at multiple 0 or 1, and 1500 at 3.
    multiple = std::max<std::int32_t>(1, static_cast<std::int32_t>(rsp.multiple()));
    rewardMoney = rsp.money();
    totalReward = rsp.money() * multiple;
    totalMoney = rsp.globalmoney();
    resultType = static_cast<SlotFireResultType>(rsp.resulttype());
    if (targetIslandData && targetIslandData->PlayerData) AttackUserName = targetIslandData->PlayerData->Name;
    // A repaired building keeps its level.
    if (pet) ParsePet(*pet);
    RefreshIslandData();
}

void AttackResultData::ParsePet(const Json& json) {
    if (!json.is_object()) return;
    if (const auto it = json.find("repair"); it != json.end()) {
        repair = true;
        // Keys count buildings from 1: for index 2 the entry "3" is read, and [0.5, 1] becomes
        // Repair{2, 0.5, 1}. The flag above stays set even when this entry is missing or
        // malformed.
        const std::string key = std::to_string(goalBuildingIndex + 1);
        if (it->is_object() && it->contains(key)) {
            const Json& hp = (*it)[key];
            if (hp.is_array() && hp.size() >= 2 && hp[0].is_number() && hp[1].is_number())
                repairData = Repair{goalBuildingIndex, hp[0].get<float>(), hp[1].get<float>()};
        }
    }
    if (const auto it = json.find("petItem"); it != json.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
        auto item = std::make_shared<pb::PetItem>();
        try {
            if (item->ParseFromString(Base64::Decode(it->get<std::string>()))) petData = std::move(item);
        } catch (const std::invalid_argument&) {
            // Not Base64: no pet item.
        }
    }
}

void AttackResultData::RefreshIslandData() {
    if (!targetIslandData) return;
    targetIslandData->platformUid = platformUid;
    auto& buildings = targetIslandData->buildingDataList;
    // For an index outside the list, leftHp and leftLevel keep their defaults of 1 and 0.
    if (goalBuildingIndex < 0 || static_cast<std::size_t>(goalBuildingIndex) >= buildings.size()) return;
    IslandBuildingData& building = buildings[static_cast<std::size_t>(goalBuildingIndex)];
    // A hit takes a level 3 building to level 2 at health 0.5; level 0 stays 0, and with a repair
    // the level stays 3. Each run takes another level, so this must run once per result.
    if (resultType == SlotFireResultType::Damage) {
        building.hp = 0.5f;
        if (!repair) building.level = std::max(0, building.level - 1);
    }
    leftHp = building.hp;
    leftLevel = building.level;
}

EmojiStatus AttackResultData::GetEmojiStatus() const {
    // Every outcome other than Damage, Init included, counts as defended.
    if (resultType != SlotFireResultType::Damage) return EmojiStatus::AttackDefend;
    return leftHp > 0 ? EmojiStatus::AttackDamage : EmojiStatus::AttackDestroy;
}

}  // namespace game
