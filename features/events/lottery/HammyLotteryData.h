#pragma once
// The lottery board party's model, filled from the info reply (300000) and changed in
// place by draws and stage claims: the draw configurations, the ring's prize cells, the
// stage rewards in groups of three, the big-win list, the quick-buy offers and the draw
// count; beside it the small records the windows read. Ids, levels and counts the schema
// sends as 64-bit are kept as 32-bit.
//
// Read first: ParseData, ParseStageRewardData.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/reward/RewardDetailData.h"
#include "ui/StageRewardBubble.h"

namespace pb {
class CommonRewardData;
class HammyInfoRsp;
class HammyLottery;
class HammyLotteryRsp;
class HammyTableReward;
}  // namespace pb

namespace game {
class FucUnlockItemData;
}

namespace game::lottery {

// One draw configuration; the default record is multiple 1 at cost 1.
struct HammyLotteryItemData {
    HammyLotteryItemData() = default;
    explicit HammyLotteryItemData(const pb::HammyLottery& config);

    std::int32_t Multiple = 1;
    std::int32_t CostCakeNum = 1;
};

// One reward of one big win.
struct HammyBoardItemData {
    HammyBoardItemData(RewardDetailPtr data, std::string userName) : UserName(std::move(userName)), Reward(std::move(data)) {}

    std::string UserName;
    RewardDetailPtr Reward;
};

// One cell of the ring.
struct HammyGridItemData {
    HammyGridItemData(const pb::HammyTableReward& data, std::int32_t foucsIndex);
    // The first item of the list, or an empty prize (no key, amount 0).
    void SetReward(const pb::HammyTableReward& data);

    std::int32_t FoucsIndex = 0;
    std::int32_t Id = 0;
    // Above 1: rare (the reward window marks it); above 2: big (a tap shows its tip).
    std::int32_t Level = 0;
    RewardDetailPtr Reward;
};

struct HammyStageRewardGroupData {
    explicit HammyStageRewardGroupData(std::vector<StageRewardItemData> stages);
    // True for an empty group.
    bool IsClaimedAll() const;

    std::int32_t MaxGroupStageLevel = 0;
    std::vector<StageRewardItemData> StageRewardItemList;
};

// What the unlock tip window shows after a draw won a reward of a locked feature.
struct HammyFucunlockTipData {
    explicit HammyFucunlockTipData(std::string propertyName);
    // "HammyLotteryFucunlockTips.<id>.unReachisland" with the unlock island.
    static std::string GetTips(const FucUnlockItemData& data);

    std::string Tips;
    std::string PropertyName;
    bool FucIsUnlock = false;
    bool IsPet = false;
};

// One successful draw as the panel plays it.
struct HammyLotteryRspData {
    HammyLotteryRspData(const pb::HammyLotteryRsp& rsp, std::vector<bool> rareList);

    // The first step's cell: where the light stops.
    std::int32_t RewardGridId = 0;
    std::shared_ptr<const pb::CommonRewardData> RewardData;
    std::vector<bool> RareList;
    bool HasBigPrize = false;
};

class HammyLotteryData {
public:
    static constexpr std::int32_t MaxBoxNum = 3;

    void ParseData(const pb::HammyInfoRsp& rsp);
    void ParseStageRewardData(const pb::HammyInfoRsp& rsp);

    HammyGridItemData* GetHammyTableItemDataById(std::int32_t id);
    // The ring place of the cell; -1 for an id the board does not hold.
    std::int32_t GetFocusIndexById(std::int32_t id) const;
    HammyLotteryItemData GetLotteryConfigItemDataByIndex(std::int32_t index) const;
    HammyStageRewardGroupData* GetStageRewardGroupDataByGroupId(std::int32_t id);
    void UpdateStageRewardData(std::int32_t level, std::int32_t groupId);
    bool HasRewardClaim() const;

    std::vector<HammyLotteryItemData> HammyLotteryConfigDataList;
    std::vector<HammyBoardItemData> HammyBoardDataList;
    std::map<std::int32_t, HammyGridItemData> HammyGridDataDict;
    std::map<std::int32_t, HammyStageRewardGroupData> HammyStageRewardGroupDataDict;
    std::vector<std::int32_t> HammyLotteryPidList;
    std::vector<RewardDetailPtr> FinalStageRewardItemList;
    std::vector<std::string> CanReplacePrizePropertyNameList;
    std::int32_t LotteryTimes = 0;
    std::int32_t CurrentStageLevel = 0;
    std::int32_t ToatalStageLevel = 0;
};

}  // namespace game::lottery
