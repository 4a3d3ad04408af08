/*
 * Combines the server's recall state with the configured rewards for bringing friends back.
 * SetupData reads the JSON state and SetupConfig picks the row of the running activity; each
 * raises its own flag when done. The success count of the current round needs both: total and
 * round come from the server, the size of a round from the configured stages. RefreshStageInfo
 * applies a later reply about the stages without a full reload.
 */
#include "features/recall/RecallData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/reward/RewardData.h"
#include "features/social/FriendMgr.h"
#include "table.pb.h"

namespace game {

std::int32_t RecallData::MaxRecallNumPerRound() const {
    // Relies on the ascending order made in SetupConfig: the last stage needs the most recalls and
    // so gives the size of a round.
    return recallStageRewardList.empty() ? 0 : recallStageRewardList.back().needRecallNum;
}

// With stages at 3, 5 and 10, a total of 23 and round 2, this gives 23 - 2 * 10 = 3. Before the
// stages are known it is the plain total.
std::int32_t RecallData::RecallSuccessNum() const { return totalRecallSuccessNum - round * MaxRecallNumPerRound(); }

void RecallData::SetupData(const Json& json) {
    hasRecallAllToday = JsonUtils::GetInt(json, "isCall") == 1;
    FriendMgr* friends = FriendMgr::Instance();
    canRecallFriendList.clear();
    for (const Json& element : JsonUtils::GetArray(json, "friend")) {
        const UserId uid = JsonUtils::GetLong(element, "uid");
        // Without a friend manager the list stays empty.
        if (friends && friends->IsSocialFriend(uid)) canRecallFriendList.push_back(friends->GetFriendByUid(uid));
    }
    const Json& rewards = JsonUtils::GetJson(json, "callReward");
    totalRecallSuccessNum = JsonUtils::GetInt(rewards, "succCallCount");
    round = JsonUtils::GetInt(rewards, "round");
    recallStageStatusList.clear();
    // The order matters: position 0 holds "step1", and RefreshStageInfo addresses stages by that
    // position.
    for (const char* key : {"step1", "step2", "step3"})
        recallStageStatusList.push_back(static_cast<RewardStatus>(JsonUtils::GetInt(rewards, key)));
    hasRecallFriendList.clear();
    // This array has the same key as the object that encloses it.
    for (const Json& element : JsonUtils::GetArray(rewards, "callReward")) {
        RecallFriendData entry;
        // The entry is kept even without a friend manager, so friendData can be null while
        // rewardID is set.
        if (friends) entry.friendData = friends->GetFriendByUid(JsonUtils::GetLong(element, "uid"));
        entry.rewardID = JsonUtils::GetInt(element, "id");
        hasRecallFriendList.push_back(std::move(entry));
    }
    IsDataBack = true;
}

void RecallData::SetupConfig(const google::protobuf::Message* configObject) {
    const auto* rows = dynamic_cast<const pb::CallBackShowConfigAry*>(configObject);
    if (!rows) return;
    std::int64_t subId = -1;
    if (auto* centre = activity::ActivityCenterMgr::Instance())
        if (auto record = centre->GetActDataByID(activity::ActivityName::CallBack)) subId = record->SubId;
    SetupConfig(*rows, subId);
}

void RecallData::SetupConfig(const pb::CallBackShowConfigAry& rows, std::int64_t subId) {
    if (rows.ary_size() == 0) return;
    // The search does not stop at a match, so among rows with the same id the last one wins.
    const pb::CallBackShowConfig* found = nullptr;
    // The row ids are unsigned: a negative sub id matches none.
    for (const pb::CallBackShowConfig& row : rows.ary())
        if (subId >= 0 && static_cast<std::int64_t>(row.id()) == subId) found = &row;
    // Without a matching row the earlier rewards and the flag stay untouched.
    if (!found) return;
    recallSuccessReward = std::make_shared<RewardData>(&found->callreward());
    recallAllReward = std::make_shared<RewardData>(&found->speedreward());
    recallStageRewardList.clear();
    for (const pb::CallBackStageRewardItem& stage : found->stagereward())
        recallStageRewardList.emplace_back(static_cast<std::int32_t>(stage.rewardnum()),
                                           std::make_shared<RewardData>(&stage.reward()));
    std::stable_sort(recallStageRewardList.begin(), recallStageRewardList.end(),
                     [](const RecallStageInfo& a, const RecallStageInfo& b) { return a.needRecallNum < b.needRecallNum; });
    IsConfigBack = true;
}

// Marks the stage as claimed first; a "step" object in the reply then replaces all statuses. An
// index out of range marks nothing, and a missing round keeps the current one.
void RecallData::RefreshStageInfo(const Json& json, int index) {
    if (index >= 0 && index < static_cast<int>(recallStageStatusList.size()))
        recallStageStatusList[static_cast<std::size_t>(index)] = RewardStatus::HasGot;
    round = JsonUtils::GetInt(json, "round", round);
    const Json& step = JsonUtils::GetJson(json, "step");
    if (!step.is_object()) return;
    recallStageStatusList.clear();
    for (const char* key : {"step1", "step2", "step3"})
        recallStageStatusList.push_back(static_cast<RewardStatus>(JsonUtils::GetInt(step, key)));
}

// Counts only the first "tili" entry; a null reward, no such entry or a null entry gives 0.
std::int64_t RecallData::EnergyOf(const RewardData* reward) {
    if (!reward) return 0;
    const auto energy = reward->GetRewardsByType("tili");
    return energy.empty() || !energy.front() ? 0 : energy.front()->Num();
}

}  // namespace game
