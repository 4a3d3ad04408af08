#pragma once
// The union rankings of the season (stars and contribution, each with the own union's
// row), last season's final ranking and the own union's past places. One instance of
// each per union model (UnionManager::GetUnionModel), made on first use; replies are
// kept in memory and announced by an event of each object.
//
// Read first: UnionRank::ApplyStarReply and ApplyCtbReply.
//
// Choices where the rules leave room:
// - A star reply without a union keeps the server's order and still builds the own row
//   (union id 0) and raises its event.
// - The season's end time is the union manager's (SeasonEndTimestamp), one value for the
//   second information and the contribution ranking; without one the time left is -1.
// - The past places are asked for once a week per player ("WeekOfYear" is a per-player
//   preference), so a second account on the device still gets its text.
// - Both past places above 10000 give an empty text.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/OwnedEvent.h"
#include "core/Owner.h"
#include "engine/Routine.h"

namespace pb {
class FamilyRankRsp;
}

namespace game {

class UnionInfoData;
class UnionModel;

using UnionInfoList = std::vector<std::shared_ptr<UnionInfoData>>;

using RankListEvent = OwnedEvent<std::shared_ptr<UnionInfoData>, std::shared_ptr<UnionInfoList>>;

class UnionRank {
public:
    static constexpr std::int32_t NoNum = 2147483647;
    // Lists at most this long get the own union's record when it is missing.
    static constexpr std::size_t OwnRowRoom = 299;

    UnionRank();

    RankListEvent OnStarRankListChangedEvent;
    RankListEvent OnCtbRankListChangedEvent;
    std::int32_t LastSeasonRank = 0;

    // Start the requests on the shared routine host and return at once.
    void GetStarRankData();
    void GetCtbRankData();
    // End after the reply (if any) was applied and announced.
    engine::Routine RequestStarRankData();
    engine::Routine RequestCtbRankData();
    // A reply (null: a failure, nothing changes).
    void ApplyStarReply(const pb::FamilyRankRsp* rsp);
    void ApplyCtbReply(const pb::FamilyRankRsp* rsp);

    const std::shared_ptr<UnionInfoList>& GetStarRankList() const { return _starUnionRankList; }
    const std::shared_ptr<UnionInfoList>& GetCtbRankList() const { return _ctbUnionRankList; }
    const std::shared_ptr<UnionInfoData>& MyStarRank() const { return _myUnionStarRank; }
    const std::shared_ptr<UnionInfoData>& MyCtbRank() const { return _myUnionCtbRank; }
    std::int32_t StarRank() const;
    std::int32_t CtbRank() const;
    std::int32_t RankStarNum() const { return _rankStarNum; }
    std::int32_t RankCtbNum() const { return _rankCtbNum; }
    // Seconds to the season's end (negative once past, -1 without an end time).
    static std::int64_t SeasonExpireTime();
    static void SetEndTimestamp(std::int64_t seconds);
    // The 1-based place of the own union in a list, or defaultRank.
    std::int32_t GetRank(bool isCTB, std::int32_t defaultRank) const;
    void RemoveRankList(std::int32_t unionId);

private:
    std::shared_ptr<UnionInfoData> _myUnionStarRank;
    std::shared_ptr<UnionInfoData> _myUnionCtbRank;
    std::shared_ptr<UnionInfoList> _ctbUnionRankList = std::make_shared<UnionInfoList>();
    std::shared_ptr<UnionInfoList> _starUnionRankList = std::make_shared<UnionInfoList>();
    std::int32_t _rankStarNum = NoNum;
    std::int32_t _rankCtbNum = NoNum;
};

class UnionRewardRank {
public:
    UnionRewardRank();

    RankListEvent OnRankRewardListChangedEvent;

    engine::Routine RequestRewardRankData();
    void ApplyReply(const pb::FamilyRankRsp* rsp);
    const std::shared_ptr<UnionInfoData>& MyRewardRank() const { return _myUnionRewardRank; }
    const std::shared_ptr<UnionInfoList>& GetRewardRankList() const { return _UnionRewardRankList; }

private:
    std::shared_ptr<UnionInfoData> _myUnionRewardRank;
    std::shared_ptr<UnionInfoList> _UnionRewardRankList = std::make_shared<UnionInfoList>();
};

class UnionPastRankInfo {
public:
    static constexpr const char* WeekKey = "WeekOfYear";

    std::string PastRankMsg;
    OwnedEvent<std::string> OnPastRankChangedEvent;

    // At most once a week per player: asks for last season's places.
    void RequestPastRankInfo();
    // The text of last season's contribution place c and star place s.
    static std::string PastRankText(std::int32_t c, std::int32_t s);
};

struct UnionRankModels {
    UnionRank rank;
    UnionRewardRank rewardRank;
    UnionPastRankInfo pastRank;
};

// The models of a union model, made on first use.
UnionRankModels& RankModelsOf(UnionModel& model);
// Those of the running union manager; without one, a spare set (dropped with the next
// manager's).
UnionRank& GetUnionRank();
UnionRewardRank& GetUnionRewardRank();
UnionPastRankInfo& GetUnionPastRank();

}  // namespace game
