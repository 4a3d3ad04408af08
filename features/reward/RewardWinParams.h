#pragma once
// What the reward windows are opened with (UIManager::OpenWin(WinID::X, onClose,
// std::make_shared<XWinParams>(...))): the lucky box (id 105) and the activity reward
// window (id 12). The push reward window takes a PushRewardShowParamPtr and the head
// frame window the head frame's RewardDetailPtr.

#include <functional>
#include <memory>
#include <vector>

#include "engine/EngineFwd.h"
#include "features/reward/RewardDetailData.h"
#include "features/reward/RewardDisplayInfo.h"

namespace game {

struct LuckyBoxWinParams {
    // Without a bundle, the box's own one when its configuration has it.
    LuckyBoxWinParams(RewardDetailPtr boxReward, std::function<void()> onDisplayDone,
                      std::shared_ptr<engine::assets::AssetBundle> boxBundle = {});
    RewardDetailPtr BoxReward;
    std::function<void()> OnDisplayDone;
    // Where the box's own skeleton ("BoxSpine") comes from; the default box without.
    std::shared_ptr<engine::assets::AssetBundle> BoxBundle;
};
using LuckyBoxWinParamsPtr = std::shared_ptr<LuckyBoxWinParams>;

// The rewards of an event draw, with the rare marks in reward order.
class ActivityRewardWinParams {
public:
    ActivityRewardWinParams(RewardDisplayInfoPtr info, std::vector<bool> rareList = {})
        : rewardInfo(std::move(info)), _rareList(std::move(rareList)) {}
    int Count() const { return rewardInfo ? rewardInfo->commonRewardData->RewardCount() : 0; }
    RewardDetailPtr GetRewardDetailData(int index) const { return rewardInfo->commonRewardData->GetRewardByIndex(index); }
    void Remove1stData() {
        if (Count() > 0) rewardInfo->commonRewardData->RemoveRewardByIndex(0);
    }
    bool IsRare(int index) const { return index >= 0 && index < static_cast<int>(_rareList.size()) && _rareList[index]; }
    void Remove1stRare() {
        if (!_rareList.empty()) _rareList.erase(_rareList.begin());
    }

    RewardDisplayInfoPtr rewardInfo;

private:
    std::vector<bool> _rareList;
};
using ActivityRewardWinParamsPtr = std::shared_ptr<ActivityRewardWinParams>;

}  // namespace game
