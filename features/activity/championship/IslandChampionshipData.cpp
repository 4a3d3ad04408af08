/*
 * Turns the server's replies into the tables the manager works from, and answers questions about
 * stages and ranks out of them. The check reply has to be parsed before a ranking, because the
 * ranking rows pick their rewards from the table that reply fills. Each stage is one shared object
 * held by both the flat list and its group, so a claim marked through the group shows in the list
 * as well.
 */
#include "features/activity/championship/IslandChampionshipData.h"

#include <algorithm>

#include "core/PlayerBaseData.h"
#include "interface.pb.h"
#include "struct.pb.h"
#include "table.pb.h"

namespace game::activity {

IslandChampionshiptRankItemData::IslandChampionshiptRankItemData(const pb::StarCompRank& row) {
    Parse(row);
    actScore = row.score();
}

// A null entry passes as claimed, so it cannot keep a group open.
bool StarcompStageRewardGroupData::IsClaimedAll() const {
    return std::all_of(StageRewardItemList.begin(), StageRewardItemList.end(),
                       [](const StagePtr& stage) { return !stage || stage->HasClaim; });
}

IslandChampionshipStageReward::IslandChampionshipStageReward(const pb::SavingRewardCfg& row)
    : index(row.index()), needScore(row.needscore()), rewardData(std::make_shared<RewardData>(&row.reward())),
      hasOpend(row.hasopened() != 0) {}

void IslandChampionshipData::ParseBaseData(const pb::StarCompCheckRsp& rsp) {
    Rank = rsp.rank();
    HaveRewardRank = rsp.maxrewardrank();
    ChampionshipStatus = static_cast<IslandChampionshipStatus>(rsp.status());
    RewardTime = rsp.maxrewardtime();
    if (rsp.comprewardcfg_size() > 0) {
        RankRewardCfgDic.clear();
        // The key is the row's id, and ParseRankData looks it up with a rank counted from 1.
        for (const pb::StarCompRewardNewConfig& row : rsp.comprewardcfg())
            RankRewardCfgDic[static_cast<std::int32_t>(row.id())] = std::make_shared<RewardData>(&row.rewardlist());
    }
    NoChampionshipTime = rsp.remainnotallow();
    ParseStages(rsp);
}

void IslandChampionshipData::ParseStages(const pb::StarCompCheckRsp& rsp) {
    if (rsp.savingrewardcfg_size() == 0) return;
    StageRewardList.clear();
    for (const pb::SavingRewardCfg& row : rsp.savingrewardcfg()) {
        const IslandChampionshipStageReward stage(row);
        StageRewardList.push_back(
            std::make_shared<StageRewardItemData>(stage.index, stage.needScore, stage.hasOpend, stage.rewardData));
    }
    // The code below relies on position: groups are cut by index, the last element supplies the
    // final rewards, and GetTargetStageIndex stops at the first stage out of reach.
    std::stable_sort(StageRewardList.begin(), StageRewardList.end(),
                     [](const StagePtr& a, const StagePtr& b) { return a->StageId < b->StageId; });
    CurrentStageLevel = 0;
    StarcompStageRewardGroupData group;
    const std::size_t n = StageRewardList.size();
    for (std::size_t i = 0; i < n; ++i) {
        const StagePtr& stage = StageRewardList[i];
        group.StageRewardItemList.push_back(stage);
        // The last claimed stage in id order wins: with 1, 2 and 4 claimed the level is 4, and
        // with none claimed it stays 0.
        if (stage->HasClaim) CurrentStageLevel = stage->StageId;
        const bool last = i + 1 == n;
        // A group closes on every third stage and at the end of the list, so seven stages give
        // groups 0 and 1 with three each and group 2 with one.
        if ((i + 1) % StagesPerGroup == 0 || last) {
            group.MaxGroupStageLevel = stage->StageId;
            StageRewardGroupDataDict[static_cast<std::int32_t>(i / StagesPerGroup)] = std::move(group);
            group = StarcompStageRewardGroupData{};
        }
        if (last) {
            FinalStageRewards = stage->Reward ? stage->Reward->DetailRwardList : std::vector<RewardDetailPtr>{};
            ToatalStageLevel = stage->StageId;
        }
    }
}

void IslandChampionshipData::ParseWheelCfg(const pb::StarCompZhuanpanNewConfigAry& table) {
    for (const pb::StarCompZhuanpanNewConfig& row : table.ary())
        if (row.base().online() != 0) ScoreCfgDict.Add(row.base());
}

void IslandChampionshipData::ParseRankData(const pb::StarCompRankListRsp& rsp, UserId selfUid) {
    RankDataList.clear();
    std::int32_t rank = 0;
    for (const pb::StarCompRank& entry : rsp.starcomprank()) {
        auto row = std::make_shared<IslandChampionshiptRankItemData>(entry);
        // The rank is the entry's position in the reply, counted from 1.
        row->rank = ++rank;
        auto reward = RankRewardCfgDic.find(rank);
        if (reward != RankRewardCfgDic.end()) row->rewardData = reward->second;
        if (entry.basicinfo().uid() == selfUid) {
            // The own row and the list entry are the same object, so points the manager adds to it
            // also show in the ranking.
            SelfRankData = row;
            Rank = rank;
        }
        RankDataList.push_back(std::move(row));
    }
}

// With needs of 10, 20 and 30, a score of 20 gives index 1, 5 gives -1 and 99 gives 2. An empty
// list gives -1. The needs must rise with the stage id for this to hold.
std::int32_t IslandChampionshipData::GetTargetStageIndex(std::int32_t score) const {
    for (std::size_t i = 0; i < StageRewardList.size(); ++i)
        if (StageRewardList[i]->NeedNum > score) return static_cast<std::int32_t>(i) - 1;
    return static_cast<std::int32_t>(StageRewardList.size()) - 1;
}

// Both ends are included: going from index 0 to index 2 returns three stages. If the own score now
// reaches a lower stage than the last shown one, the result is an empty list, not nullopt.
std::optional<std::vector<StagePtr>> IslandChampionshipData::GetEntranceProgressStages() const {
    const std::int32_t start = GetTargetStageIndex(LastDispayScoreNum);
    if (start < 0 || start >= static_cast<std::int32_t>(StageRewardList.size())) return std::nullopt;
    const std::int32_t current = GetTargetStageIndex(SelfScore());
    std::vector<StagePtr> stages;
    for (std::int32_t i = start; i <= current; ++i) stages.push_back(StageRewardList[static_cast<std::size_t>(i)]);
    return stages;
}

StarcompStageRewardGroupData* IslandChampionshipData::GetStageRewardGroupDataByGroupId(std::int32_t id) {
    auto found = StageRewardGroupDataDict.find(id);
    return found == StageRewardGroupDataDict.end() ? nullptr : &found->second;
}

const StarcompStageRewardGroupData* IslandChampionshipData::GetStageRewardGroupDataByGroupId(std::int32_t id) const {
    auto found = StageRewardGroupDataDict.find(id);
    return found == StageRewardGroupDataDict.end() ? nullptr : &found->second;
}

void IslandChampionshipData::UpdateStageRewardData(std::int32_t level, std::int32_t groupId) {
    StarcompStageRewardGroupData* group = GetStageRewardGroupDataByGroupId(groupId);
    if (!group) return;
    for (const StagePtr& stage : group->StageRewardItemList)
        if (stage && stage->StageId == level) stage->UpdateClaimStatus(true);
}

}  // namespace game::activity
