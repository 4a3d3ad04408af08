/*
 * Names the keys under which DaySignUtils stores its dates; the text itself is the key, so
 * changing one leaves the markers already stored under it unread.
 */
#pragma once
// Keys of the once-a-day markers kept per account.

namespace game {

struct DaySignKey {
    static constexpr const char* SendDungeonHelpToUnion = "SendDungeonHelpToUnion";
    static constexpr const char* CanOpenCreateGroupPanel = "CanOpenCreateGroupPanel";
    static constexpr const char* PassOpenPanel = "PassOpenPanel";
    static constexpr const char* HammyLotteryPanel = "HammyLotteryPanel";
    static constexpr const char* LunaTreasureHuntMainView = "LunaTreasureHuntMainView";
    static constexpr const char* EnterIslandChampion = "EnterIslandChampion";
};

}  // namespace game
