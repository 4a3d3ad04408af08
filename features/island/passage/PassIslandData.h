#pragma once
// What passing an island pays, by island id: the passing reward (shown while the island
// is built) and the share reward (shown in the new-island window that follows its
// completion). Both are previews; the server grants them. Filled from the table
// "GoPlanetReward.bytes".

#include <map>
#include <memory>

#include "proto/ConfigKeys.h"

namespace pb {
class GoPlanetRewardConfigAry;
}

namespace game {
class RewardData;
}

namespace game::island {

class PassIslandRewardData {
public:
    int PlanetID = 0;
    std::shared_ptr<RewardData> PassIslandReward;
    std::shared_ptr<RewardData> ShareReward;

    // An island without a row: id 0, both rewards empty.
    PassIslandRewardData();
};

class PassIslandData {
public:
    static constexpr const char* ConfigKey = pb::ConfigKeys::PassIslandRewardCfg;

    // Replaces every row; a later row with the same island id wins.
    void ParseConfig(const pb::GoPlanetRewardConfigAry& rewardConfig);
    // The row of the island, or a new empty record.
    std::shared_ptr<const PassIslandRewardData> GetPassIslandRewardDataByIslandID(int islandID) const;
    std::size_t Count() const { return _passIslandRewardDataDict.size(); }

private:
    std::map<int, std::shared_ptr<const PassIslandRewardData>> _passIslandRewardDataDict;
};

}  // namespace game::island
