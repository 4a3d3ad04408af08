#pragma once
// The union target ("familyTree", the union tree): a score the whole union shares, held in
// the player property "familyTreeWater", climbing through levels with a score reward and
// an island reward each. The manager loads the three tables, keeps the levels and the
// score (own gains counted here, the union's total from the server and its pushes),
// claims the rewards through the tree's remote calls, keeps the union's task dot and
// remembers what the tree page needs for its animations.
//
// One manager per process: it outlives a login, and ResetPlayerState (at logout) drops
// what belongs to the player while the tables stay. What a login adds (the push handler,
// the "ActivityStatistic" listener, the activity record's class) is UnionTargetSession's.
//
// Read first: Init, ApplyInfo, OnActivityStatistic, Claim.
//
// Choices where the rules leave room:
// - "UnionTargetScore" and "UnionTargetOverRank" are kept per player, so a second account
//   on the device gets its own baseline and its own final-ranking mark.
// - A stage table without stage 1, with a gap, or whose thresholds leave 32 bits is
//   refused with a logged data error: no levels, no retry, and Init's callback still runs
//   so a waiting page can stop.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "core/PlainSingleton.h"
#include "engine/Routine.h"
#include "features/activity/wheel/WheelEventScoreItemConfig.h"
#include "features/union/target/UnionTargetLevelData.h"
#include "proto/ConfigKeys.h"

namespace pb {
class FamilyTreeBaseConfigAry;
class FamilyTreeInfoRpcRsp;
class FamilyTreeRewardConfigAry;
class FamilyTreeRewardRpcReq;
class FamilyTreeRewardRpcRsp;
class FamilyTreeScoreConfigAry;
}  // namespace pb

namespace game {

class GameTask;

namespace activity {
class ActivityData;
}

class UnionTargetMgr : public PlainSingleton<UnionTargetMgr> {
public:
    static constexpr const char* LogTag = "UnionTargetMgr";
    static constexpr const char* RewardConfigKey = pb::ConfigKeys::UnionTargetConfig;
    static constexpr const char* BaseConfigKey = pb::ConfigKeys::UnionTargetBulkCount;
    static constexpr const char* ScoreConfigKey = pb::ConfigKeys::UnionTargetScore;
    static constexpr const char* ActivityId = "familyTree";
    static constexpr std::int32_t DefaultBulkRewardCount = 3;
    static constexpr float PushDelaySeconds = 2;

    using RewardState = UnionTargetLevelData::RewardState;
    using BoolCallback = std::function<void(bool)>;

    // The tree score: the player property "familyTreeWater".
    std::int32_t Score() const;
    // Capped at the highest threshold (0 before the levels load), through the property
    // (held back while a reward display runs), then the red dot.
    void SetScore(std::int64_t value);
    std::int32_t ScoreMax() const { return _scoreMax; }
    std::int32_t LevelCount() const { return static_cast<std::int32_t>(_dictDatas.size()); }
    const UnionTargetLevelData::LevelMap& Levels() const { return _dictDatas; }

    bool HasConfig = false;
    bool IsDataBack = false;
    std::int32_t BulkRewardCount = DefaultBulkRewardCount;
    std::int32_t animCacheScore = 0;
    std::map<std::string, activity::ScoreItem> ScoreTypeDict;
    // The rules' names in the order the table first named them.
    std::vector<std::string> ScoreTypeOrder;

    // The activity runs: its record is not done and is New or Active.
    bool Available();
    bool FinishAll();
    // The level's record; for an unknown level a fresh empty record (not stored).
    UnionTargetLevelData& GetData(std::int32_t level);
    std::int32_t CanClaimNum();
    bool CanClaim();

    // Loads the levels (retried after 1 to 4 s while the table fails), then asks for the
    // tree's state; `callback` runs once that call has ended.
    void Init(std::function<void()> callback = {});
    // The info call (301000); `callBack` gets whether the reply was good, and is not
    // called without a reply.
    void RequestData(BoolCallback callBack);
    // After a claim whose reply was lost: the player's state and the tree's, ending when
    // both were read (or failed).
    engine::Routine ReadBack();
    void ClaimScoreReward(std::int32_t level, BoolCallback callback);
    void ClaimIslandReward(std::int32_t level, BoolCallback callback);
    // One level's claim: its island reward when `island`, else its score reward.
    void ClaimStage(std::int32_t level, bool island, BoolCallback callback);
    void ClaimAll(BoolCallback callback);
    // Sends one prepared claim (301002, under the loading cover).
    void Claim(const pb::FamilyTreeRewardRpcReq& req, BoolCallback callback);
    // A successful claim: bulk, every CanClaim reward; single, the claimed one.
    void RefreshClaimState(const pb::FamilyTreeRewardRpcReq& req);
    void RefreshRedPoint();
    void MarkOverState();
    // Once after the activity ended, on a login that saw it running.
    bool CheckOverStateTip();

    // The tables and replies, as the loading and the calls apply them.
    bool ApplyLevels(const pb::FamilyTreeRewardConfigAry& table);
    void ApplyBase(const pb::FamilyTreeBaseConfigAry& table);
    void ApplyScoreRules(const pb::FamilyTreeScoreConfigAry& table);
    void ApplyInfo(const pb::FamilyTreeInfoRpcRsp& rsp);
    // The push "familyTreeScore": its "message" (the current score when absent) is set
    // 2 seconds later.
    void OnScorePush(const Json& frame);
    // A behaviour the player completed ("ActivityStatistic"): the gain of its rule times
    // the bet multiple, with one score tip.
    void OnActivityStatistic(const std::string& name);

    // At logout: reward states, the data mark, the rise of others, the activity record.
    void ResetPlayerState();
    // The activity record, for tests; null leaves the next Available to look it up.
    void SetActivityData(std::shared_ptr<activity::ActivityData> data) { _actData = std::move(data); }
    // The last score tip queued (named ScoreTipTaskName), while it lives.
    static constexpr const char* ScoreTipTaskName = "UnionTargetScoreTip";
    std::shared_ptr<GameTask> LastScoreTipTask() const { return _tipTask.lock(); }

private:
    static engine::Routine LoadConfig();
    void RunInitCallbacks();
    void OnClaimReply(const pb::FamilyTreeRewardRpcReq& req, const pb::FamilyTreeRewardRpcRsp* rsp,
                      const BoolCallback& callback);

    std::int32_t _scoreMax = 0;
    UnionTargetLevelData::LevelMap _dictDatas;
    UnionTargetLevelData _empty;
    std::shared_ptr<activity::ActivityData> _actData;
    std::weak_ptr<GameTask> _tipTask;
    // Init's callers waiting for the first load, and whether one runs.
    std::vector<std::function<void()>> _initCallbacks;
    bool _initRunning = false;
};

}  // namespace game
