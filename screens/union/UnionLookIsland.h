#pragma once
// Looking at another player's island from the union windows: the windows that were open
// close for the island view, and its end brings the player back to them, with short
// pauses so each window has opened before the next.
//
// Choice where the rules leave room: every island view started here returns through
// LookIslandBack when it closes, the member rows' views included (the caller's close
// action is LookIslandBack whatever the type).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "ui/WindowRegistry.h"

namespace game {

class CheckIslandInfo;
class UnionInfoData;
class UnionMemberData;

enum class LookIslandType : std::int32_t {
    None = 0,
    UnionInfo = 1,
    UnionMemberInfo = 2,
    UnionRank = 3,
    Leaderboard = 4,
    UnionTaskRank = 5
};

class UnionLookIsland {
public:
    LookIslandType Type = LookIslandType::None;
    std::shared_ptr<UnionMemberData> LookIslandMemberData;

    // Records where the view starts from and closes those windows.
    void SetLookislandHide(LookIslandType type, std::shared_ptr<UnionMemberData> data = nullptr);
    // Brings the recorded windows back.
    void LookIslandBack();

    static std::vector<WinID> HiddenWindows(LookIslandType type);
    // The island visit of a member's card: entering hides the windows of `type`, leaving
    // brings them back.
    static std::shared_ptr<CheckIslandInfo> VisitFor(LookIslandType type, std::shared_ptr<UnionMemberData> member);

    engine::Routine Hiding(LookIslandType type);
    engine::Routine Back(LookIslandType type);
};

}  // namespace game
