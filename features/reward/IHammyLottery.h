#pragma once
// Where flying cakes ("hammy") land: the lottery board's cake icon while the board
// shows, else the event's entrance on the spin page. The lottery lies above the rewards,
// so it provides this; unprovided, cakes have no landing point and fly to none.

#include <string_view>

#include "engine/EngineFwd.h"

namespace game {

class IHammyLottery {
public:
    static constexpr std::string_view ServiceName = "IHammyLottery";
    static IHammyLottery& Null();
    virtual ~IHammyLottery() = default;

    // Asked at each flight, so a board opened or closed since is taken into account.
    virtual engine::Transform* GetCurEffectTarget() = 0;
};

}  // namespace game
