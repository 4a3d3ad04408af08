#pragma once
// What the layers below the boss-raid event ask of it. Until it provides it, its battle
// view is never open, no battle is fought and its guide never runs.

#include <string_view>

namespace game {

class IDungeon {
public:
    static constexpr std::string_view ServiceName = "IDungeon";
    static IDungeon& Null();
    virtual ~IDungeon() = default;

    // The boss raid's battle view is open (DungeonSceneManager).
    virtual bool HasBattleView() = 0;
    // The boss raid's guide runs (its data's isGuiding).
    virtual bool IsGuiding() = 0;
    // The player fights in a boss raid's battle, their own or another's.
    virtual bool IsInBattle() = 0;
};

}  // namespace game
