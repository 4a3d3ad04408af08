#pragma once
// What the message centre's boss-raid messages ask of the boss raid, which sits above the
// message centre: an invitation marks the raid's red point, and each message's button
// enters the raid (400 from an invitation, 401 from a reward message).

#include <cstdint>
#include <string_view>

namespace game {

class IDungeonMessages {
public:
    static constexpr std::string_view ServiceName = "IDungeonMessages";
    static IDungeonMessages& Null();
    virtual ~IDungeonMessages() = default;
    // DungeonMgr.hasDungeonInvite = true.
    virtual void MarkDungeonInvite() = 0;
    // Starts DungeonMgr.EnterDungeon(type).
    virtual void EnterDungeon(std::int32_t type) = 0;
};

}  // namespace game
