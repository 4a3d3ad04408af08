/*
 * Turns the reward table into one record per island, and answers an unknown island with a fresh
 * empty record instead of null.
 */
#include "features/island/passage/PassIslandData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "features/reward/RewardData.h"
#include "table.pb.h"

namespace game::island {

// Both rewards are allocated here, so a caller may dereference them on a record that matched no
// row.
PassIslandRewardData::PassIslandRewardData()
    : PassIslandReward(std::make_shared<RewardData>()), ShareReward(std::make_shared<RewardData>()) {}

void PassIslandData::ParseConfig(const pb::GoPlanetRewardConfigAry& rewardConfig) {
    _passIslandRewardDataDict.clear();
    for (const pb::GoPlanetRewardConfig& row : rewardConfig.ary()) {
        auto data = std::make_shared<PassIslandRewardData>();
        // Island ids are small; an id past int's range cannot name an island.
        data->PlanetID = static_cast<int>(std::min<std::uint32_t>(row.planetid(), std::numeric_limits<int>::max()));
        data->PassIslandReward = std::make_shared<RewardData>(&row.reward());
        data->ShareReward = std::make_shared<RewardData>(&row.sharereward());
        // std::move is only a cast, so the key is still read from data before the assignment
        // empties it.
        _passIslandRewardDataDict[data->PlanetID] = std::move(data);
    }
}

std::shared_ptr<const PassIslandRewardData> PassIslandData::GetPassIslandRewardDataByIslandID(int islandID) const {
    auto it = _passIslandRewardDataDict.find(islandID);
    if (it != _passIslandRewardDataDict.end()) return it->second;
    return std::make_shared<const PassIslandRewardData>();
}

}  // namespace game::island
