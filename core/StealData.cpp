#include "core/StealData.h"

#include "interface.pb.h"

namespace game {

void StealData::Parse(const pb::SlotStealResultItem& item) {
    money = item.money();
    RewardData = std::make_shared<const pb::CommonRewardData>(item.reward());
    SteelResultType = item.type();
}

}  // namespace game
