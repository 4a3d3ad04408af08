#pragma once
// What the entrance kinds and the progress hangers read of features that are not built
// yet: the invitation count and the island championship's stages and scores. Null: no
// invitations, no stages (the hanger then shows nothing).

#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

// One stage reward of the island championship: the score it needs and its id (from 1).
struct EntranceProgressStage {
    std::int64_t NeedNum = 0;
    std::int32_t StageId = 1;
};

class IEntranceSources {
public:
    static constexpr std::string_view ServiceName = "IEntranceSources";
    static IEntranceSources& Null();
    virtual ~IEntranceSources() = default;

    // InviteMgr.NewInvitedNum.
    virtual std::int32_t NewInvitedNum() = 0;
    // IslandChampionshipData: the stages from the one the last shown score aims at
    // through the one the current score aims at; the last shown score (read and written
    // by the hanger) and the player's current score.
    virtual std::vector<EntranceProgressStage> GetEntranceProgressStages() = 0;
    virtual std::int64_t LastDispayScoreNum() = 0;
    virtual void SetLastDispayScoreNum(std::int64_t score) = 0;
    virtual std::int64_t SelfScore() = 0;
};

}  // namespace game
