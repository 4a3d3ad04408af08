#pragma once
// What the date texts read of the player record and the day keeper, which live above
// core (Global.userData's ServerTime, NewDays.GetDaysBeforeNow). Unprovided: the
// server's time is the device's and every moment lies today.

#include <cstdint>
#include <string_view>

namespace game {

class IServerTime {
public:
    static constexpr std::string_view ServiceName = "IServerTime";
    static IServerTime& Null();
    virtual ~IServerTime() = default;

    // The server's time now, Unix seconds.
    virtual std::int64_t ServerTime() = 0;
    // NewDays.GetDaysBeforeNow: the server days between now and `secondsBefore` ago.
    virtual std::int64_t GetDaysBeforeNow(std::int64_t secondsBefore) = 0;
};

}  // namespace game
