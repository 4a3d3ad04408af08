#pragma once
// The start-up step that opens the friends window by itself while a friend's free spin
// waits: at most the configured number of times a day, and only from the configured
// island on. The day's count is a per-player preference ("AutoPopFriendSendEnergy":
// the local date and the count joined by "|").

#include "engine/Routine.h"

namespace game {

class FriendsAutoPop {
public:
    static constexpr const char* LogTag = "FriendsAutoPop";

    // Queues the popup's task when the automatic popup is switched on.
    static void AutoShowFriendsSendEnergy();

    // The task's condition: content on, the gift status back, the camera at play.
    static bool CanRun();
    // What the task checks again when it runs.
    static bool ShouldPop();
    static engine::Routine Pop();

    static int GetPopFriendSendEnergyTimes();
    static void RecordPopFriendSendEnergyTimes();
    static bool IsReachPopFriendSendEnergyTimesLimit();
};

}  // namespace game
