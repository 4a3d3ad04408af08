/*
 * Maps a trade source to its log name, text key and invitation type, each with a fallback, so a
 * number cast to the enum can be passed in unchecked.
 */
#include "features/social/trade/TradeTypes.h"

namespace game {

bool IsTradeSource(TradeSource source) {
    const auto value = static_cast<std::int32_t>(source);
    // RegisterSource and the push methods rely on this range: a source numbered 6 would be ignored
    // by them until the upper bound is raised.
    return value >= 1 && value <= 5;
}

std::string TradeSourceName(TradeSource source) {
    switch (source) {
        case TradeSource::Puzzle: return "Puzzle";
        case TradeSource::AngryBird: return "AngryBird";
        case TradeSource::GuardCard: return "GuardCard";
        case TradeSource::IndentMission: return "IndentMission";
        case TradeSource::Minecraft: return "Minecraft";
        default: return "None";
    }
}

std::string TradePropertyNameKey(TradeSource source) {
    switch (source) {
        case TradeSource::Puzzle: return "Common.Puzzle";
        case TradeSource::AngryBird: return "Common.AngryBirdProp";
        case TradeSource::IndentMission: return "Common.IndentMissionProp";
        case TradeSource::Minecraft: return "Common.MinecraftPiece";
        // Guard cards land here along with unknown values, and GetTradePropertyName turns the
        // empty key into an empty name.
        default: return {};
    }
}

ShareType TradeInviteType(TradeSource source) {
    switch (source) {
        case TradeSource::Puzzle: return ShareType::InvitePuzzleExchange;
        case TradeSource::AngryBird: return ShareType::InviteSlingshotExchange;
        case TradeSource::GuardCard: return ShareType::InviteGuardCardSend;
        case TradeSource::IndentMission: return ShareType::InviteIndentMissionExchange;
        case TradeSource::Minecraft: return ShareType::InviteMinecraftExchange;
        default: return ShareType::FriendInvite;
    }
}

}  // namespace game
