/*
 * Builds the list of props a chooser offers and judges a tap on one of them. OfferedProps reads
 * the counts from the source's handler into one item per sub key; IsPickable and Click then weigh
 * such an item for one side against the other side's pick, and RefusalTipKey turns a refusal into
 * a tip key. Nothing is kept between calls, so an item shows the counts of the moment its list was
 * built, while LeftPropNumText asks TradeSystemMgr afresh.
 */
#include "features/social/trade/TradePropChoice.h"

#include "core/FormatOrText.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "features/social/trade/TradeSystemMgr.h"

namespace game::TradePropChoice {

std::map<std::int32_t, TradePropItemData> OfferedProps(TradeSource source) {
    std::map<std::int32_t, TradePropItemData> props;
    // Guard cards and unknown values are ruled out before the lookup, so Handler does not log a
    // missing handler for them.
    ITradeSourceHandler* handler = IsTradeSource(source) && source != TradeSource::GuardCard
                                       ? TradeSystemMgr::Handler(source)
                                       : nullptr;
    if (!handler) return props;
    const std::string key = TradeSystemMgr::GetTradePropertyKey(source);
    // The range starts out empty, and a kind count of 0 keeps it empty: 1 to 0 for fruits, 0 to -1
    // for mine pieces.
    std::int32_t first = 1, last = 0;
    float scale = 0.5f;
    switch (source) {
        case TradeSource::Puzzle:
            last = PuzzleMax;
            scale = 0.35f;
            break;
        case TradeSource::AngryBird: last = AngryBirdPropMax; break;
        case TradeSource::IndentMission: last = handler->PropKindCount(); break;
        case TradeSource::Minecraft:
            first = 0;
            last = handler->PropKindCount() - 1;
            break;
        default: break;
    }
    for (std::int32_t subKey = first; subKey <= last; ++subKey) {
        const std::int32_t shown = source == TradeSource::Minecraft ? subKey + 1 : subKey;
        props.emplace(subKey, TradePropItemData(handler->OwnedCount(subKey), handler->ReceivedCount(subKey), key,
                                                subKey, shown, scale));
    }
    return props;
}

bool IsPickable(const TradePropItemData& item, PropChooseSource side, std::int32_t otherPropId) {
    switch (side) {
        // For Send, Self and Friend this must stay true exactly when Click returns Picked, or a
        // coloured prop would refuse the tap. None differs: everything is coloured, yet Click
        // ignores it.
        case PropChooseSource::Send: return item.propNum >= 1 && !item.IsFriendSend();
        case PropChooseSource::Self:
            return item.propNum >= 1 && !item.IsFriendSend() && item.propSubKey != otherPropId;
        case PropChooseSource::Friend: return item.propSubKey != otherPropId;
        default: return true;
    }
}

PickResult Click(const TradePropItemData& item, PropChooseSource side, std::int32_t otherPropId) {
    switch (side) {
        case PropChooseSource::Send:
        case PropChooseSource::Self:
            // The count is tested first, so a prop with no copies gives NotEnough even when
            // IsFriendSend holds as well.
            if (item.propNum < 1) return PickResult::NotEnough;
            if (item.IsFriendSend()) return PickResult::FromFriend;
            if (side == PropChooseSource::Self && item.propSubKey == otherPropId) return PickResult::Ignored;
            return PickResult::Picked;
        case PropChooseSource::Friend:
            return item.propSubKey == otherPropId ? PickResult::Ignored : PickResult::Picked;
        default: return PickResult::Ignored;
    }
}

std::string RefusalTipKey(PickResult result) {
    switch (result) {
        case PickResult::NotEnough: return "Trade.ChooseItem.PropNotEnough";
        case PickResult::FromFriend: return "Trade.ChooseItem.PropFromFriend";
        default: return {};
    }
}

std::string ChoosePropTipKey(PropChooseSource side) {
    switch (side) {
        case PropChooseSource::Send: return "Trade.SendPanel.ChoosePropTips";
        case PropChooseSource::Self: return "Trade.ExchangePanel.ChooseSelfPropTips";
        case PropChooseSource::Friend: return "Trade.ExchangePanel.ChooseFriendPropTips";
        default: return {};
    }
}

std::string LeftPropNumText(TradeSource source, PropChooseSource side, FriendTradeType tradeType,
                            std::int32_t choosePropId) {
    if (tradeType != FriendTradeType::TradeRecv || side != PropChooseSource::Self) return {};
    // The false leaves out copies received from friends: with 3 owned and 2 of them received, 1 is
    // left and the line turns red.
    const std::int32_t left = TradeSystemMgr::GetPropNum(source, choosePropId, false);
    const std::string text = FormatOrText(Language::GetText("TradePanel.LeftPropNum"), left);
    return left <= 1 ? "<color=#FF0000>" + text + "</color>" : text;
}

}  // namespace game::TradePropChoice
