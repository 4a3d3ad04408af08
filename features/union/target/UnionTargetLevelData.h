#pragma once
// One level (stage) of the union tree with its two rewards, and the reading of the stage
// table into levels with cumulative thresholds. The reward states are evaluated on every
// read: a Locked reward moves forward once the union, the score and (for the island
// reward) the player's island have come far enough; the server's Claimed and Missed stay.
//
// Read first: BuildLevels, ScoreRewardState.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "features/reward/RewardData.h"

namespace pb {
class FamilyTreeRewardConfig;
class FamilyTreeRewardConfigAry;
}  // namespace pb

namespace game {

class UnionTargetLevelData {
public:
    enum class RewardState : std::int32_t { Locked = 0, CanClaim = 1, Claimed = 2, Missed = 3 };

    UnionTargetLevelData() = default;
    explicit UnionTargetLevelData(const pb::FamilyTreeRewardConfig& row);

    std::int32_t unlockUnionLevel = 0;
    std::int32_t _unlockIslandId = 0;
    std::int32_t stage = 0;
    // Cumulative once the levels are built (BuildLevels).
    std::int32_t Score = 0;
    std::shared_ptr<RewardData> ScoreReward = std::make_shared<RewardData>();
    RewardState _scoreRewardState = RewardState::Locked;
    std::int32_t islandId = 0;
    std::shared_ptr<RewardData> IslandReward = std::make_shared<RewardData>();
    RewardState _islandRewardState = RewardState::Locked;
    std::int32_t group = 0;

    // Evaluated against the union's level, the tree score and the player's island.
    RewardState ScoreRewardState();
    void SetScoreRewardState(RewardState state) { _scoreRewardState = state; }
    RewardState IslandRewardState();
    void SetIslandRewardState(RewardState state) { _islandRewardState = state; }

    // What the evaluation reads; each defaults to the game's own state.
    struct Context {
        std::int32_t unionLevel = 0;
        std::int32_t islandId = 0;
        std::int32_t score = 0;
    };
    static Context CurrentContext();
    RewardState ScoreRewardState(const Context& context);
    RewardState IslandRewardState(const Context& context);

    using LevelMap = std::map<std::int32_t, UnionTargetLevelData>;
    // The rows by stage (a later row of a stage replaces an earlier one), thresholds
    // summed in stage order. Refused, with the reason in `error` and nothing changed,
    // when a stage number leaves 32 bits, stage 1 is missing, the stages have a gap, or a
    // threshold leaves 32 bits (negative sums included).
    static bool BuildLevels(const pb::FamilyTreeRewardConfigAry& table, LevelMap& levels, std::int32_t& scoreMax,
                            std::string* error);
};

}  // namespace game
