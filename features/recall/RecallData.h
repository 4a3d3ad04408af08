#pragma once
// The recall activity's state: the friends that may be recalled, the returned friends
// whose reward waits, the successful recalls and rounds, the stage statuses, and the
// rewards of the configuration row in force ("CallBackShow.bytes").
//
// Read first: SetupData, SetupConfig, RecallSuccessNum.

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace google::protobuf {
class Message;
}
namespace pb {
class CallBackShowConfigAry;
}

namespace game {

class FriendData;
class RewardData;

// The claim state of one stage reward.
enum class RewardStatus : std::int32_t { CanNotGet = 0, CanGet = 1, HasGot = 2 };

struct RecallStageInfo {
    RecallStageInfo(std::int32_t need, std::shared_ptr<RewardData> stageReward)
        : needRecallNum(need), reward(std::move(stageReward)) {}
    std::int32_t needRecallNum = 0;
    std::shared_ptr<RewardData> reward;
};

// A recalled friend who came back; `rewardID` is the server's id of the return reward.
struct RecallFriendData {
    std::shared_ptr<FriendData> friendData;
    std::int32_t rewardID = 0;
};

class RecallData {
public:
    static constexpr int StageCount = 3;

    std::vector<std::shared_ptr<FriendData>> canRecallFriendList;
    std::vector<RecallFriendData> hasRecallFriendList;
    std::int32_t totalRecallSuccessNum = 0;
    std::int32_t round = 0;
    bool hasRecallAllToday = false;
    std::vector<RewardStatus> recallStageStatusList;
    std::vector<RecallStageInfo> recallStageRewardList;
    std::shared_ptr<RewardData> recallSuccessReward;
    std::shared_ptr<RewardData> recallAllReward;
    bool IsDataBack = false;
    bool IsConfigBack = false;

    // The last stage's need (the stages are sorted); 0 without stages.
    std::int32_t MaxRecallNumPerRound() const;
    // The successful recalls of the current round.
    std::int32_t RecallSuccessNum() const;

    // The list reply ("callBackAction/getcallBackList"); the friend list must be back.
    void SetupData(const nlohmann::ordered_json& json);
    // The configuration table: the last row whose id is the activity's sub id.
    void SetupConfig(const google::protobuf::Message* configObject);
    void SetupConfig(const pb::CallBackShowConfigAry& rows, std::int64_t subId);
    // A stage claim's reply ("callBackAction/callReward") for the stage at `index`.
    void RefreshStageInfo(const nlohmann::ordered_json& json, int index);

    // The energy ("tili") of a reward: its first energy item, 0 without one.
    static std::int64_t EnergyOf(const RewardData* reward);
};

}  // namespace game
