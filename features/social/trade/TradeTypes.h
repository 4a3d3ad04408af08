#pragma once
// The vocabulary of trades: which feature a trade belongs to (TradeSource, shared with
// the rewards' property table), the state of an exchange in a push, and the per-source
// constants of the hub.

#include <cstdint>
#include <string>

#include "features/reward/PropertyUtils.h"
#include "ui/OnlineInformData.h"
#include "ui/ShareTypes.h"

namespace game {

enum class TradeSystemExchangeState : std::int32_t { UnResponse = 0, Accept = 1, Refuse = 2 };

struct TradeSrc {
    // The origin the union chat's donations pass as "src".
    static constexpr const char* UnionDotation = "family";
};

// The source's enumeration name ("Puzzle"; "None" for a number off the list).
std::string TradeSourceName(TradeSource source);
// The language key of the source's property name ("" for GuardCard and off the list).
std::string TradePropertyNameKey(TradeSource source);
// The invite kind of the source's friend list (FriendInvite off the list).
ShareType TradeInviteType(TradeSource source);
// 1 to 5.
bool IsTradeSource(TradeSource source);

}  // namespace game
