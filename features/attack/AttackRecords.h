#pragma once
// What carries an attack from the spin to its result: the targets a spin offers
// (InteractInfoDataBase, AttackInfoData) and the outcome of a shot with the change it
// makes to the shown island (InteractResultDataBase, AttackResultData). The base records
// are shared with the friend help.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/InteractTargetDataBase.h"
#include "core/JsonUtils.h"
#include "core/UserId.h"

namespace pb {
class PetItem;
class SlotFireInfo;
class SlotFireRsp;
}  // namespace pb

namespace game {

class IslandData;

// The wire's SlotFireResultType.
enum class SlotFireResultType : std::int32_t { Init = 0, Shield = 1, Damage = 2 };

// The wire's ATTACK_DEFEND_TYPE: what stopped a shot.
enum class AttackDefendType : std::int32_t { None = 0, ShieldDefend = 1, TurtleDefend = 2, MiniShieldDefend = 3, Manta = 9 };

// The reaction face an outcome shows.
enum class EmojiStatus : std::int32_t { AttackDefend = 0, AttackDamage = 1, AttackDestroy = 2, Steal = 3, Help = 4 };

class InteractInfoDataBase {
public:
    using Target = std::shared_ptr<InteractTargetDataBase>;

    // An empty record with an empty friend list.
    InteractInfoDataBase() = default;
    // A friend-help reply: its "fireTarget" object and the array "friend".
    explicit InteractInfoDataBase(const Json& json);
    virtual ~InteractInfoDataBase() = default;

    // Completes every friend target again from the friend list.
    void RefreshFriendData();

    // The "fireTarget" object it was read from, when read from JSON.
    std::shared_ptr<const Json> fireTarget;
    std::shared_ptr<IslandData> randomIslandData;
    Target randomTargetData;
    std::vector<Target> friendList;
    std::int32_t multiple = 0;
};

class AttackInfoData : public InteractInfoDataBase {
public:
    AttackInfoData() = default;
    // A spin's fire information; without a fire target the record stays empty.
    explicit AttackInfoData(const pb::SlotFireInfo& info);

    std::vector<Target> revengeTargetList;
    // The target the server proposes first; 0 or less means none.
    UserId DefaultUID = 0;
};

class InteractResultDataBase {
public:
    InteractResultDataBase(std::shared_ptr<IslandData> island, std::int32_t buildingIndex)
        : targetIslandData(std::move(island)), goalBuildingIndex(buildingIndex) {}
    virtual ~InteractResultDataBase() = default;

    virtual std::int64_t TotalRewardMoney() const { return rewardMoney; }

    // The shown island's own data object, changed in place.
    std::shared_ptr<IslandData> targetIslandData;
    std::int32_t multiple = 0;
    std::int64_t rewardMoney = 0;
    std::string platformUid;  // the attack reply gives none
    std::int64_t totalMoney = 0;
    std::int32_t goalBuildingIndex = 0;  // 0-based
};

class AttackResultData : public InteractResultDataBase {
public:
    // A starfish's repair of the hit building: its health from and to (0-based index).
    struct Repair {
        std::int32_t Index = 0;
        float HpFrom = 0;
        float HpTo = 0;
    };

    // Applies the result to the island at once; `pet`, when given, is a document with the
    // pets' extras (ParsePet), read before the island changes.
    AttackResultData(const pb::SlotFireRsp& rsp, std::shared_ptr<IslandData> island, std::int32_t buildingIndex,
                     const Json* pet = nullptr);

    std::int64_t TotalRewardMoney() const override { return totalReward; }
    EmojiStatus GetEmojiStatus() const;

    bool IsDefendSuccess() const { return resultType != SlotFireResultType::Damage; }
    bool IsDefend() const { return IsDefendSuccess(); }
    bool IsNormalShieldDefend() const { return resultType == SlotFireResultType::Shield; }
    bool IsTurtleDefend() const { return defendType == AttackDefendType::TurtleDefend; }
    bool IsMiniShieldDefend() const { return defendType == AttackDefendType::MiniShieldDefend; }

    // "repair" sets the repair flag, and its entry under the building number (index plus
    // 1, decimal) when it is [from, to] the repair; "petItem" is a Base64 PetItem. A
    // malformed entry is left out.
    void ParsePet(const Json& json);

    float leftHp = 1;  // 1 whole, 0.5 damaged, 0 destroyed
    std::int32_t leftLevel = 0;
    SlotFireResultType resultType = SlotFireResultType::Init;
    std::int32_t defenseCount = 0;  // the fire reply does not carry it
    std::string AttackUserName;
    // The fire reply carries none of these; the attack plays whichever a result holds.
    AttackDefendType defendType = AttackDefendType::None;
    std::shared_ptr<const Json> recruitmentEarnings;
    std::int32_t petMoney = 0;
    bool repair = false;
    std::optional<Repair> repairData;
    std::shared_ptr<const pb::PetItem> petData;
    std::int64_t totalReward = 0;

private:
    void RefreshIslandData();
};

}  // namespace game
