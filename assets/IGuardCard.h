#pragma once
// What the layers below the guard-card feature ask of it, and the card records they pass
// around (the pre-download queue keys card bundles by them). Until the card feature
// provides it, every group is locked and there is no completed reward to claim.

#include <string>
#include <string_view>

#include "engine/Routine.h"

namespace game {

struct GuardCardGroupData {
    int Id = 0;
    int GroupType = 0;
    int UnlockIslandId = 0;
    std::string GroupIconUrl;
};

struct GuardCardCardData {
    int TotalNum = 0;  // cards owned
    int UnlockIslandId = 0;
    std::string PictureUrl;
};

class IGuardCard {
public:
    static constexpr std::string_view ServiceName = "IGuardCard";
    static IGuardCard& Null();
    virtual ~IGuardCard() = default;

    virtual bool IsGroupUnlock(int groupId, int groupType) = 0;
    // Claims the rewards of completed groups whose reward is unclaimed
    // (GuardCardMgr.CheckAndGetCompleteReward).
    virtual engine::Routine CheckAndGetCompleteReward() = 0;
};

}  // namespace game
