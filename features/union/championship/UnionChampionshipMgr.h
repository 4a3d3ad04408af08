#pragma once
// The union championship ("unionStarComp"): unions compete by the stars they add while it
// runs; the rewarded places' members claim their union's reward once it has ended. The
// manager holds the check reply (end, reward table, own place, claimed), the union
// ranking with the own union's entry and reward, and the own union's member ranking;
// its readers are the championship windows, the main-screen entrance and the activity
// list row.
//
// Read first: RequestUnionChampionDataOnAct, then the derived values.
//
// Choices where the rules leave room:
// - The end countdown starts when a check reply shows a running championship (and is
//   restarted by each later check reply while it runs). At the end it runs the full
//   refresh once; the refresh's check reply shows the championship ended, so nothing
//   starts it again until a check shows one running.
// - The end stamp is kept in 64 bits: "expireTime" plus now cannot overflow.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/JsonUtils.h"
#include "engine/Routine.h"
#include "features/union/UnionData.h"

namespace game {

class RewardData;

enum class UnionChampionshipType : std::int32_t { None = -1, Star = 0, Spin = 1 };

// One union of the championship ranking.
class UnionChampionUnionData {
public:
    UnionChampionUnionData() = default;
    explicit UnionChampionUnionData(const Json& json);

    std::string UnionName;
    std::int32_t UnionID = 0;
    std::int32_t UnionFlag = 0;
    std::int32_t UnionLevel = 0;
    // From 1, the position in the reply.
    std::int32_t UnionRank = 0;
    std::int32_t UnionStar = 0;

    // The reward of the union's place: the table's entry for a rewarded place (empty when
    // the table has none), else a new empty reward.
    std::shared_ptr<game::RewardData> RewardData() const;
};

// One member of the own union in the championship.
class UnionChampionUnionMemberData : public UnionMemberData {
public:
    UnionChampionUnionMemberData();
    explicit UnionChampionUnionMemberData(const Json& json);
    // The member fields, then "addStar" and "isJoinComp".
    void SetData(const Json& json);

    // From 1, over the whole sorted member list.
    std::int32_t Rank = 0;
    std::int32_t ChampionStar = 0;
    // Nothing fills it.
    std::shared_ptr<game::RewardData> RewardData;
    bool IsJoinChampion = false;
};

class UnionChampionshipMgr : public ComponentSingleton<UnionChampionshipMgr> {
public:
    static constexpr const char* ActivityId = "unionStarComp";
    static constexpr const char* CheckPath = "unionStarComp/check";
    static constexpr const char* UnionRankPath = "unionStarComp/unionRank";
    static constexpr const char* MemberRankPath = "unionStarComp/memberRank";
    static constexpr const char* RewardPath = "unionStarComp/reward";

    using UnionList = std::vector<std::shared_ptr<UnionChampionUnionData>>;
    using MemberList = std::vector<std::shared_ptr<UnionChampionUnionMemberData>>;

    void OnAwake() override;
    void OnDestroyed() override;
    void ClearDataAndStatus() override;

    // The activity record of "unionStarComp" (ActDataUnionChampion) with the activity
    // centre; the manager registers it when it starts.
    static void RegisterKinds(Owner owner);

    UnionChampionshipType Type = UnionChampionshipType::None;
    std::shared_ptr<game::RewardData> unionChampionshipReward;
    std::map<std::int32_t, std::shared_ptr<game::RewardData>> unionChampionshipRewardCfgDic;
    UnionList unionDataList;
    MemberList unionMemberDataList;
    // One listener, set (not added) by the main-screen entrance.
    std::function<void()> unionChampionStatusChange;
    std::int32_t unionMemberJoinCompCount = 0;
    std::shared_ptr<UnionChampionUnionData> selfUnionData;

    void SetType(std::int32_t sid) { Type = static_cast<UnionChampionshipType>(sid); }

    // Check, union ranking, member ranking, each to its end; then the activity's notice.
    engine::Routine RequestUnionChampionDataOnAct();
    engine::Routine RequestUnionChampionshipData();
    engine::Routine RequestUnionChampionshipRank();
    engine::Routine RequestUnionChampionshipUnionMember();
    // rewardCallback learns whether "ret" was 0.
    engine::Routine GetUnionChampionshipReward(std::function<void(bool)> rewardCallback);
    void ShowUnionChampionEnter(bool isShow);

    // ---- derived values ----
    // Seconds to the end; 0 or below once it has ended.
    std::int64_t UnionChampionshipEndTime() const;
    std::int32_t MaxRewardRank() const;
    std::int32_t UnionChampionshipRank() const;
    std::int32_t UnionChampionshipStar() const;
    bool UnionChampionshipHasReward() const;
    // The members, plus the separator row unless every member takes part.
    std::int32_t UnionMemberRebuildCount() const;

    bool IsJoinUnionChampion() const { return _isJoinUnionChampion; }
    bool IsRewardClaimed() const { return _unionChampionshipGetReward; }
    bool IsCountingDown() const { return _unionChampionshipCountDownCoroutine.IsRunning(); }

    // Applies a reply's "data" (the request operations call them; tests may too).
    void ApplyCheckData(const Json& data);
    void ApplyUnionRankData(const Json& data);
    void ApplyMemberRankData(const Json& data);

private:
    // After a reward claim whose reply was lost: the player's state and whether it was given.
    engine::Routine ReadBackReward();
    // A ranking call under the loading cover: its good reply's "data" into `apply`, then
    // the status change when `announce`.
    engine::Routine RequestRanking(std::string path, void (UnionChampionshipMgr::*apply)(const Json&), bool announce);
    void CallStatusChange() const;
    void RefreshNotice() const;
    void RestartCountDown(bool running);
    engine::Routine StartUnionChampionshipCountDown();

    std::int64_t _unionChampionshipEndStamp = 0;
    std::int32_t _maxRewardRank = 0;
    bool _isJoinUnionChampion = false;
    bool _unionChampionshipGetReward = false;
    std::int32_t _unionChampionshipRank = 0;
    engine::RoutineHandle _unionChampionshipCountDownCoroutine;
};

}  // namespace game
