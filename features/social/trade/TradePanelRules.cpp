/*
 * Maps a trade type to the panel's content and turns unusable picks into tip keys, without showing
 * or sending anything. An empty result differs by method: from ContentFor it means the panel can't
 * show the type, from the refusal checks that the press may go on.
 */
#include "features/social/trade/TradePanelRules.h"

#include "features/social/trade/TradeSystemMgr.h"

namespace game::TradePanelRules {

std::optional<Content> ContentFor(FriendTradeType type) {
    switch (type) {
        case FriendTradeType::TradeStart: return Content{"UI.TradePanel.Title", "", "", true, false};
        case FriendTradeType::TradeSend:
            return Content{"UI.TradePanel.Title.SelfTrade", "AngryBirdTrade.CancelTradeBtn", "", false, false};
        case FriendTradeType::TradeRecv:
            return Content{"UI.TradePanel.Title.FriendTrade", "AngryBirdTrade.RefuseTradeBtn",
                           "AngryBirdTrade.AgreeTradeBtn", false, true};
        default: return std::nullopt;
    }
}

std::optional<std::string> RequestRefusal(std::int32_t selfPick, std::int32_t friendPick) {
    if (selfPick == -1 || friendPick == -1) return std::string("Trade.ExchangePanel.NoChooseTips");
    return std::nullopt;
}

std::optional<std::string> AcceptRefusal(TradeSource source, std::int32_t selfPropId) {
    if (TradeSystemMgr::GetPropNum(source, selfPropId, false) < 1) return std::string("Trade.ChooseItem.PropNotEnough");
    return std::nullopt;
}

std::optional<std::string> SendRefusal(std::int32_t pick) {
    // Any negative pick counts as none here, while RequestRefusal looks for -1 alone. A pick of 0
    // is valid.
    if (pick < 0) return std::string("Trade.SendPanel.NoChooseTips");
    return std::nullopt;
}

}  // namespace game::TradePanelRules
