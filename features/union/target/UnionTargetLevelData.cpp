/*
 * Turns rows of the stage table into a map of levels and works out, on request, whether each of a
 * level's two rewards can be claimed. A state is stored per reward and moves here only from Locked
 * to CanClaim; other changes come in through the setters. The island reward depends on the score
 * reward of the same level, so evaluating it may move both. Callers going through many levels take
 * one Context and pass it to each, while the overloads without a parameter gather it anew per
 * call.
 */
#include "features/union/target/UnionTargetLevelData.h"

#include <limits>

#include <fmt/format.h>

#include "core/IslandData.h"
#include "features/union/UnionData.h"
#include "features/union/target/UnionTargetMgr.h"
#include "state/Global.h"
#include "table.pb.h"

namespace game {

namespace {

using State = UnionTargetLevelData::RewardState;

// Held in 64 bits so that stage numbers and sums are compared before they are narrowed.
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

// The table's numbers are kept as 32-bit values, as the client has always read them.
std::int32_t Narrow(std::int64_t v) { return static_cast<std::int32_t>(v); }

}  // namespace

// Score is the row's own step here, not yet a threshold; BuildLevels adds up the steps. The island
// number fills two fields, and the evaluation compares only _unlockIslandId.
UnionTargetLevelData::UnionTargetLevelData(const pb::FamilyTreeRewardConfig& row)
    : unlockUnionLevel(Narrow(row.unlockfamilylevel())),
      _unlockIslandId(Narrow(row.unlockplanet())),
      stage(Narrow(row.stage())),
      Score(Narrow(row.score())),
      ScoreReward(std::make_shared<RewardData>(&row.commonreward())),
      islandId(Narrow(row.unlockplanet())),
      IslandReward(std::make_shared<RewardData>(&row.lockreward())),
      group(Narrow(row.platelevel())) {}

UnionTargetLevelData::Context UnionTargetLevelData::CurrentContext() {
    Context context;
    context.unionLevel = UnionData::Instance()->MyData->Level;
    // Without island data the player counts as on island 0.
    context.islandId = Global::islandData ? Global::islandData->islandId : 0;
    context.score = UnionTargetMgr::Instance()->Score();
    return context;
}

State UnionTargetLevelData::ScoreRewardState() { return ScoreRewardState(CurrentContext()); }

State UnionTargetLevelData::IslandRewardState() { return IslandRewardState(CurrentContext()); }

State UnionTargetLevelData::ScoreRewardState(const Context& context) {
    // Tested only while Locked, so a CanClaim reward stays claimable even if the score later
    // drops.
    if (_scoreRewardState == State::Locked && context.unionLevel >= unlockUnionLevel && context.score >= Score)
        _scoreRewardState = State::CanClaim;
    return _scoreRewardState;
}

State UnionTargetLevelData::IslandRewardState(const Context& context) {
    if (_islandRewardState == State::Locked && context.unionLevel >= unlockUnionLevel &&
        context.islandId >= _unlockIslandId) {
        const State score = ScoreRewardState(context);
        // A Missed score reward keeps the island reward Locked, as does one that is still Locked.
        if (score == State::CanClaim || score == State::Claimed) _islandRewardState = State::CanClaim;
    }
    return _islandRewardState;
}

bool UnionTargetLevelData::BuildLevels(const pb::FamilyTreeRewardConfigAry& table, LevelMap& levels,
                                       std::int32_t& scoreMax, std::string* error) {
    auto refuse = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    LevelMap built;
    for (const pb::FamilyTreeRewardConfig& row : table.ary()) {
        if (row.stage() < 1 || row.stage() > kMax) return refuse(fmt::format("stage {} is out of range", row.stage()));
        // The range check above comes first because Narrow would wrap a large stage number onto
        // another stage's key.
        built[Narrow(row.stage())] = UnionTargetLevelData(row);
    }
    if (built.empty()) return refuse("the table has no stage");
    if (!built.count(1)) return refuse("the table has no stage 1");
    const std::int32_t count = static_cast<std::int32_t>(built.size());
    // The keys are distinct and at least 1, so the highest equals the count only without a gap:
    // stages 1, 2 and 4 give count 3 but highest 4, and are refused.
    if (built.rbegin()->first != count) return refuse(fmt::format("the stages 1 to {} have a gap", built.rbegin()->first));
    std::int64_t sum = 0;
    for (auto& [number, level] : built) {
        // Steps 100, 50 and 200 become thresholds 100, 150 and 350, and scoreMax ends as 350.
        // Checking after each addition keeps the 64-bit sum far from overflow.
        sum += level.Score;
        if (sum < kMin || sum > kMax)
            return refuse(fmt::format("the threshold of stage {} leaves 32 bits ({})", number, sum));
        level.Score = Narrow(sum);
    }
    // The caller's map and maximum are written only after the last refusal, so a failed build
    // leaves both as they were.
    levels = std::move(built);
    scoreMax = levels.rbegin()->second.Score;
    return true;
}

}  // namespace game
