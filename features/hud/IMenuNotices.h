#pragma once
// What the side menu's entries ask of features below them that are not the menu's own:
// free spins sent by friends, and the message centre's waiting rewards and mails and its
// opening. Those features provide it; the null answers as if nothing waited.

#include <string_view>

#include "engine/Routine.h"

namespace game {

class IMenuNotices {
public:
    static constexpr std::string_view ServiceName = "IMenuNotices";
    static IMenuNotices& Null();
    virtual ~IMenuNotices() = default;

    // Free spins from friends wait to be claimed (FriendSendEnergyMgr.NeedShowNotice).
    virtual bool FreeSpinsWaiting() = 0;
    // Rewards and mails of the message centre that wait for the player.
    virtual int SystemRewardCount() = 0;
    virtual int CanHandleMailCount() = 0;
    // Requests the message list, then opens the message centre.
    virtual engine::Routine ShowMessageCenter() = 0;
};

}  // namespace game
