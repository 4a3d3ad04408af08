#pragma once
// The island championship's model: the server's state from the check reply (status,
// rank, reward limits, the late rule), the rank rewards, the ranking with the player's
// own row, the score rules and the stage rewards in groups of three. The manager owns
// it and the windows read it; only the manager changes it.
//
// Read first: ParseBaseData, ParseRankData, GetEntranceProgressStages.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/UserId.h"
#include "features/activity/wheel/WheelEventScoreItemConfig.h"
#include "features/reward/RewardData.h"
#include "features/social/LeaderboardItemData.h"
#include "ui/StageRewardBubble.h"

namespace pb {
class SavingRewardCfg;
class StarCompCheckRsp;
class StarCompRank;
class StarCompRankListRsp;
class StarCompZhuanpanNewConfigAry;
}  // namespace pb

namespace game::activity {

// The schema's numbers; 3 (rewarded) has no case of its own and counts as "not None".
enum class IslandChampionshipStatus : std::int32_t { None = 0, Championing = 1, FinishReward = 2 };

// The record's sub id; only SocialWithStage turns the stage rewards on.
enum class IslandChampionshipType : std::int32_t { None = -1, Star = 0, Social = 1, SocialWithStage = 2 };

// One ranked player with the championship's score and the reward of the row's rank.
class IslandChampionshiptRankItemData : public LeaderboardItemData {
public:
    IslandChampionshiptRankItemData() = default;
    explicit IslandChampionshiptRankItemData(const pb::StarCompRank& row);

    std::int32_t actScore = 0;
    std::shared_ptr<RewardData> rewardData;
};

using RankItemPtr = std::shared_ptr<IslandChampionshiptRankItemData>;
using StagePtr = std::shared_ptr<StageRewardItemData>;

// Up to three stages; shares its stages with the stage list.
class StarcompStageRewardGroupData {
public:
    std::vector<StagePtr> StageRewardItemList;
    std::int32_t MaxGroupStageLevel = 0;
    // Every stage claimed (an empty group counts as claimed).
    bool IsClaimedAll() const;
};

// One stage row as the server sends it.
class IslandChampionshipStageReward {
public:
    explicit IslandChampionshipStageReward(const pb::SavingRewardCfg& row);
    std::int32_t index = 0;
    std::int32_t needScore = 0;
    std::shared_ptr<RewardData> rewardData;
    bool hasOpend = false;
};

class IslandChampionshipData {
public:
    static constexpr std::int32_t StagesPerGroup = 3;

    std::int32_t RewardTime = 0;
    std::int32_t NoChampionshipTime = 0;
    std::int32_t Rank = 0;
    std::int32_t HaveRewardRank = 10;
    IslandChampionshipStatus ChampionshipStatus = IslandChampionshipStatus::None;
    std::int32_t LastDispayScoreNum = 0;
    std::map<std::int32_t, std::shared_ptr<RewardData>> RankRewardCfgDic;
    std::vector<RankItemPtr> RankDataList;
    RankItemPtr SelfRankData = std::make_shared<IslandChampionshiptRankItemData>();
    ScoreConfigDict ScoreCfgDict;
    std::vector<StagePtr> StageRewardList;
    std::map<std::int32_t, StarcompStageRewardGroupData> StageRewardGroupDataDict;
    std::vector<RewardDetailPtr> FinalStageRewards;
    std::int32_t ToatalStageLevel = 0;
    std::int32_t CurrentStageLevel = 0;

    // The group that holds the next stage to claim.
    std::int32_t CurrentStageGroupId() const { return CurrentStageLevel / StagesPerGroup; }
    std::int32_t SelfScore() const { return SelfRankData ? SelfRankData->actScore : 0; }

    // The check reply: the status is written without an event; empty lists keep the
    // tables held before.
    void ParseBaseData(const pb::StarCompCheckRsp& rsp);
    // The rules of rows whose online flag is not 0, grouped in first-met order.
    void ParseWheelCfg(const pb::StarCompZhuanpanNewConfigAry& table);
    // Replaces the ranking; the row of `selfUid` becomes the own row and sets Rank (both
    // kept when the list does not hold the player).
    void ParseRankData(const pb::StarCompRankListRsp& rsp, UserId selfUid);

    // The score of the first rule raised under `name`; 0 for none.
    std::int32_t GetCfgScoreNum(std::string_view name) const { return ScoreCfgDict.GetScore(name); }
    // Index of the last stage the score reaches; -1 before the first.
    std::int32_t GetTargetStageIndex(std::int32_t score) const;
    // The stages from the one the last shown score aims at through the one the own score
    // aims at; none while the last shown score is below the first stage.
    std::optional<std::vector<StagePtr>> GetEntranceProgressStages() const;
    StarcompStageRewardGroupData* GetStageRewardGroupDataByGroupId(std::int32_t id);
    const StarcompStageRewardGroupData* GetStageRewardGroupDataByGroupId(std::int32_t id) const;
    // Marks the stage `level` of that group claimed.
    void UpdateStageRewardData(std::int32_t level, std::int32_t groupId);

private:
    void ParseStages(const pb::StarCompCheckRsp& rsp);
};

}  // namespace game::activity
