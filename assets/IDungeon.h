#pragma once
// What the asset layer asks of the boss-raid event. Until it provides it, its battle
// view is never open.

#include <string_view>

namespace game {

class IDungeon {
public:
    static constexpr std::string_view ServiceName = "IDungeon";
    static IDungeon& Null();
    virtual ~IDungeon() = default;

    // The boss raid's battle view is open (DungeonSceneManager).
    virtual bool HasBattleView() = 0;
};

}  // namespace game
