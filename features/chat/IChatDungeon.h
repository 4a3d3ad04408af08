#pragma once
// What the chat asks of the boss raid, which sits above it: a tap on a union member's
// call for help opens the raid's friend list (the jump to the raid's friends).

#include <string_view>

namespace game {

class IChatDungeon {
public:
    static constexpr std::string_view ServiceName = "IChatDungeon";
    static IChatDungeon& Null();
    virtual ~IChatDungeon() = default;
    // Enters the raid at its friend list.
    virtual void OpenDungeonHelp() = 0;
};

}  // namespace game
