#pragma once
// The wish tree's activity record ("wishTree"): the wish buttons, the rewards a wish can
// pay, the personal and server-wide ladders of boxes, what the player may claim, the
// rewards won so far and the takers of server-wide boxes, read from the server's JSON.
// The manager fetches the JSON; the windows only read the record.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/JsonUtils.h"
#include "features/activity/ActivityData.h"

namespace game {
class PlayerBaseData;
class RewardData;
}  // namespace game

namespace game::wishtree {

enum class WishTreeTargetType : std::int32_t { Self = 1, Entire = 2 };
enum class WishTreeTargetBoxStatus : std::int32_t { None = 0, HasGet = 1, CanGet = 2, NextTarget = 3, CanNotGet = 4 };

// One box of a ladder: reached at `Value` wishes.
class WishTreeTargetData {
public:
    // A placeholder: count 0, no rewards.
    explicit WishTreeTargetData(std::int32_t id);
    // {"id", "count", "rewards"}.
    explicit WishTreeTargetData(const Json& box);

    std::int32_t Value() const { return _value; }
    std::int32_t Id = 0;
    std::shared_ptr<RewardData> reward;

private:
    std::int32_t _value = 0;
};
using WishTreeTargetPtr = std::shared_ptr<WishTreeTargetData>;

// One ladder: its boxes by count, the wish count that climbs it, the boxes claimable now.
class WishTreeTargetInfo {
public:
    explicit WishTreeTargetInfo(const Json& boxes);

    void ParseCanGetBox(const Json& ids);
    void SetWishCount(std::int32_t count) { WishCount = count; }
    // The box of that id, or a placeholder for it (not added).
    WishTreeTargetPtr GetTargetData(std::int32_t id) const;
    // The first box not yet reached.
    bool IsNextTarget(std::size_t index) const;
    bool CanGetReward(std::int32_t id) const { return _canGetBoxIdSet.count(id) != 0; }
    void RemoveCanGetRewardId(std::int32_t id) { _canGetBoxIdSet.erase(id); }
    bool IsAnyBoxCanGet() const { return !_canGetBoxIdSet.empty(); }

    std::vector<WishTreeTargetPtr> targetList;
    std::int32_t WishCount = 0;

private:
    std::set<std::int32_t> _canGetBoxIdSet;
};

// The taker of a server-wide box; what "WishTreeEnireBroadcast" carries.
struct EntireBoxPlayerInfo {
    // A player object: "id" is the box, "fpic" the head picture, the rest the player.
    explicit EntireBoxPlayerInfo(const Json& json);
    EntireBoxPlayerInfo(std::int32_t id, std::shared_ptr<PlayerBaseData> player);
    std::int32_t Id = 0;
    std::shared_ptr<PlayerBaseData> PlayerData;
};

class WishTreeData : public activity::ActivityData {
public:
    static constexpr std::int32_t ReportModule = 88;  // ReportMod2 WishTree

    // One wish button; missing keys read as 0.
    struct ButtonConfig {
        explicit ButtonConfig(const Json& json);
        std::int32_t Id = 0;     // "id"
        std::int32_t Count = 0;  // "wishCount"
        std::int32_t Cost = 0;   // "ballCount"
    };

    using EntireBoxPlayerInfo = wishtree::EntireBoxPlayerInfo;

    // Starts the manager's configuration request without error tips.
    explicit WishTreeData(const pb::ActData& row);
    // A record of no row (tests).
    WishTreeData();

    void ParseConfig(const Json& json);
    // Raises "WishTreeRefreshData", also when the object held nothing it reads.
    void ParseDetail(const Json& json);
    void ParseHasWishReward(const Json& array);

    bool IsEnoughWishProp() const;
    std::shared_ptr<RewardData> GetTotalHasWishReward() const;
    bool IsAnyBoxCanGet() const;
    bool IsShowNotice() const override;

    const std::map<std::int32_t, std::shared_ptr<RewardData>>& RewardConfigDict() const { return _rewardConfigDict; }
    const std::map<std::int32_t, std::int32_t>& HasWishRewardNumDict() const { return _hasWishRewardNumDict; }

    std::vector<ButtonConfig> buttonConfigList;
    // Both exist once the configuration has been read.
    std::shared_ptr<WishTreeTargetInfo> selfTargetInfo;
    std::shared_ptr<WishTreeTargetInfo> entireTargetInfo;
    std::map<std::int32_t, EntireBoxPlayerInfo> entireBoxPlayerDict;

private:
    std::map<std::int32_t, std::shared_ptr<RewardData>> _rewardConfigDict;
    std::map<std::int32_t, std::int32_t> _hasWishRewardNumDict;
};

}  // namespace game::wishtree
