#pragma once
// The trade and gift panels' rules, apart from their layout: the content by trade type
// and the checks that refuse a press with a tip instead of a request.

#include <cstdint>
#include <optional>
#include <string>

#include "features/social/trade/TradeTypes.h"

namespace game::TradePanelRules {

// What the trade panel shows for a trade type; none for a type it does not show.
struct Content {
    std::string titleKey;
    std::string leftTextKey;   // "" keeps the asset's text
    std::string rightTextKey;  // "" keeps the asset's text
    bool start = false;        // the large button only; both choosers empty and choosable
    bool agree = false;        // the right button shows (with the left one)
};
std::optional<Content> ContentFor(FriendTradeType type);

// The request needs both picks ("Trade.ExchangePanel.NoChooseTips" otherwise).
std::optional<std::string> RequestRefusal(std::int32_t selfPick, std::int32_t friendPick);
// Accepting needs a copy of the asked prop that did not come from a friend
// ("Trade.ChooseItem.PropNotEnough" otherwise).
std::optional<std::string> AcceptRefusal(TradeSource source, std::int32_t selfPropId);
// The gift needs a pick ("Trade.SendPanel.NoChooseTips" otherwise).
std::optional<std::string> SendRefusal(std::int32_t pick);

}  // namespace game::TradePanelRules
