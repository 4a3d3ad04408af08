#pragma once
// One pick of a raid: the coins it took, whether the pick was empty, big or little, and
// an extra reward.

#include <cstdint>
#include <memory>

#include "core/JsonUtils.h"

namespace pb {
class CommonRewardData;
class SlotStealCK;
class SlotStealResultItem;
class SlotStealTarget;
}  // namespace pb

namespace game {

class PlayerBaseData;

class StealData {
public:
    explicit StealData(const pb::SlotStealResultItem& item) { Parse(item); }
    void Parse(const pb::SlotStealResultItem& item);

    std::int64_t money = 0;
    // SlotStealResultItemType: empty 0, big 1, little 2.
    std::int32_t SteelResultType = 0;
    std::shared_ptr<const pb::CommonRewardData> RewardData;
};

// The raid target: the player, the raid multiplier and the coins shown for it.
class StealTargetData {
public:
    explicit StealTargetData(const pb::SlotStealTarget& target);

    std::shared_ptr<PlayerBaseData> PlayerData;
    std::int32_t Multiple = 0;
    std::int64_t DisplayMoney = 0;
};

// The richest player offered for a raid and the coins it holds.
class StealCashKingInfo {
public:
    // The player record and "money".
    explicit StealCashKingInfo(const Json& json);
    // Null leaves the record empty: no player, no coins.
    explicit StealCashKingInfo(const pb::SlotStealCK* ck);

    std::shared_ptr<PlayerBaseData> PlayerData;
    std::int64_t Money = 0;
};

// The payload of "CashKingChange", which refreshes the richest-player display.
class CashKingUpdateParam {
public:
    CashKingUpdateParam(bool updateImmediately, bool withAnim, float animDelay)
        : _updateImmediately(updateImmediately), _withAnim(withAnim), _animDelay(animDelay) {}
    bool UpdateImmediately() const { return _updateImmediately; }
    bool WithAnim() const { return _withAnim; }
    float AnimDelay() const { return _animDelay; }

private:
    bool _updateImmediately;
    bool _withAnim;
    float _animDelay;
};

}  // namespace game
