/*
 * Turns pushed events into notice texts. Each constructor first hands the notice type, a name and
 * a friend flag to OnlineInformData, then sets Content from a localised text, mostly a pattern
 * filled with PlaceholderName() and the event's own values. Names come with the event or, where
 * only a user id is given, from the friend list. The work is done at construction, except for the
 * guard card's reward check, which waits for the confirm click.
 */
#include "ui/InformData.h"

#include <memory>

#include "core/IFeatureQueries.h"
#include "core/Services.h"
#include "core/CoroutineProxy.h"
#include "core/FriendEntry.h"
#include "core/JsonUtils.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "core/Utils.Money.h"
#include "interface.pb.h"
#include "ui/IRewards.h"
#include "ui/ISocial.h"
#include "assets/IGuardCard.h"
#include "core/Services.h"

namespace game {

namespace {

std::string FriendName(UserId uid) {
    std::shared_ptr<IFriendEntry> entry = Services::Get<IFriends>().GetFriendByUid(uid);
    // A friend who is not found gives an empty name, and the notice is still built.
    return entry ? entry->Name() : std::string();
}

// Each pair of line breaks in a row becomes one, left to right.
std::string CollapseDoubleBreaks(std::string text) {
    // The search goes on after the break that was kept, so a run is halved and not flattened: four
    // breaks become two, and three also become two.
    for (std::size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", at + 1))
        text.erase(at, 1);
    return text;
}

}  // namespace

InformDataBeAttacked::InformDataBeAttacked(HandleType handleType, const pb::BroadcastFired& info)
    : OnlineInformData(handleType, info.info().name(), info.isfriend()) {
    // Both shield cases join the name and this phrase into one value for the pattern, not two.
    const bool revenge = info.firetype() == pb::SlotFireTypeRevenge;
    const char* key = revenge ? "LBSRV.TipsNew.Revenge" : "LBSRV.TipsNew.attack";
    switch (handleType) {
        case HandleType::MiniShield:
            Content = Utils::Format(Language::GetText("LBSRV.TipsNew.miniShield"), PlaceholderName() + Language::GetText(key));
            iconList.push_back(ConfirmMsgType::miniShield);
            break;
        case HandleType::Shield:
            Content = Utils::Format(Language::GetText("LBSRV.TipsNew.shield"), PlaceholderName() + Language::GetText(key));
            break;
        case HandleType::Attack: {
            std::string text = PlaceholderName();
            // A plain attack passes the name alone; the attack phrase is used only by the shield
            // cases.
            if (revenge) text += Language::GetText("LBSRV.TipsNew.Revenge");
            Content = Utils::Format(Language::GetText("LBSRV.TipsNew.damage"), text);
            break;
        }
        default:
            break;
    }
}

InformDataBeStolen::InformDataBeStolen(const pb::BroadcastStolen& info)
    : OnlineInformData(HandleType::Steal, info.info().name(), info.isfriend()) {
    const std::string amount = Utils::Format("[${0}]", Utils::FormatNum(info.stealmoney()));
    // Collapsing runs on the finished text, so line breaks brought in by the name count too.
    Content = CollapseDoubleBreaks(Utils::Format(Language::GetText("LBSRV.TipsNew.steal"), PlaceholderName(), amount));
}

// There is no sender, so the base gets an empty name and the text is used as it stands.
InformDataEnergyGift::InformDataEnergyGift() : OnlineInformData(HandleType::EnergyGift, "", false) {
    Content = Language::GetText("LBSRV.TipsNew.GrantEnergyGift");
}

InformDataFriendHelp::InformDataFriendHelp(const Json& data)
    : OnlineInformData(HandleType::FriendHelp, JsonUtils::GetString(data, "name"), false) {
    // The help type is part of the text key: type 2 reads LBSRV.TipsNew.friendHelp.2, so a new
    // type needs a text under its own number.
    const std::string key = "LBSRV.TipsNew.friendHelp." + std::to_string(JsonUtils::GetInt(data, "helpType"));
    Content = Utils::Format(Language::GetText(key), PlaceholderName());
}

// The name comes from IFriends and the friend flag from ISocial; with the null ISocial the flag is
// false even if a name was found.
InformDataGuardCard::InformDataGuardCard(UserId uid)
    : OnlineInformData(HandleType::GuardCard, FriendName(uid), Services::Get<ISocial>().HasFriendExceptUnion(uid)) {
    Content = StringUtils::Format(Language::GetText("LBSRV.TipsNew.ReceiveGuardCard"), PlaceholderName());
}

void InformDataGuardCard::OnClickConfirm() {
    // The base handling comes first; the reward check is then started as a routine of its own.
    OnlineInformData::OnClickConfirm();
    // Claims the rewards of card groups this card completed.
    CoroutineProxy::Start(Services::Get<IGuardCard>().CheckAndGetCompleteReward());
}

InformDataPuzzleTrade::InformDataPuzzleTrade(FriendTradeType tradeResult, int myPuzzleId, int getPuzzleId,
                                             std::string traderName)
    : OnlineInformData(HandleType::PuzzlePieceTrade, std::move(traderName), false) {
    // The name was moved into the base class, so the cases must use PlaceholderName() and not
    // traderName.
    switch (tradeResult) {
        case FriendTradeType::TradeSend:
            Content = Utils::Format(Language::GetText("LBSRV.TipsNew.puzzleTrade"), PlaceholderName());
            break;
        case FriendTradeType::TradeRecv:
            // The pattern's slots depend on this order: the name, then myPuzzleId, then
            // getPuzzleId.
            Content = Utils::Format(Language::GetText("LBSRV.TipsNew.puzzleTradeAccept"), PlaceholderName(),
                                    myPuzzleId, getPuzzleId);
            break;
        case FriendTradeType::TradeCancel:
            Content = Utils::Format(Language::GetText("LBSRV.TipsNew.puzzleTradeCancel"), PlaceholderName(),
                                    myPuzzleId, getPuzzleId);
            break;
        default:
            break;
    }
}

InformDataAngryBirdPropTrade::InformDataAngryBirdPropTrade(FriendTradeType tradeResult, int myPropId, int getPropId,
                                                           std::string traderName)
    : OnlineInformData(HandleType::AngryBirdPropTrade, std::move(traderName), false) {
    switch (tradeResult) {
        case FriendTradeType::TradeSend:
            Content = Utils::Format(Language::GetText("LBSRV.TipsNew.AngryBirdTrade"), PlaceholderName());
            break;
        case FriendTradeType::TradeRecv:
            Content = Utils::Format(Language::GetText("LBSRV.TipsNew.AngryBirdTradeAccept"), PlaceholderName(),
                                    myPropId, getPropId);
            break;
        case FriendTradeType::TradeCancel:
            // Unlike a cancelled puzzle trade, this passes only the name and neither id.
            Content = Utils::Format(Language::GetText("LBSRV.TipsNew.AngryBirdTradeCancel"), PlaceholderName());
            break;
        default:
            break;
    }
}

// getPropId comes before myPropId here, the reverse of the two trade constructors above. Both are
// ints, so a swapped call still compiles and shows the wrong property.
InformDataTradeSystem::InformDataTradeSystem(FriendTradeType tradeResult, UserId fuid,
                                             const std::string& propertyKey, int getPropId, int myPropId)
    : OnlineInformData(HandleType::TradeSystem, FriendName(fuid), true) {
    // These are lambdas so that a name is looked up only in the cases that show it; an unknown
    // result asks IRewards nothing and causes no missing-service report.
    const auto myProp = [&] { return Services::Get<IRewards>().GetPropertyNameText(propertyKey, myPropId); };
    const auto gotProp = [&] { return Services::Get<IRewards>().GetPropertyNameText(propertyKey, getPropId); };
    switch (tradeResult) {
        case FriendTradeType::TradeRecv:
            Content = Utils::Format(Language::GetText("LBSRV.TipsNew.TradeSystem.FriendRequestExchange"),
                                    PlaceholderName(), myProp());
            break;
        case FriendTradeType::TradeRecvSucc:
            Content = Utils::Format(Language::GetText("LBSRV.TipsNew.TradeSystem.FriendAcceptExchange"),
                                    PlaceholderName(), myProp(), gotProp());
            break;
        case FriendTradeType::TradeRefuse:
            Content = Utils::Format(Language::GetText("LBSRV.TipsNew.TradeSystem.FriendRefuseExchange"),
                                    PlaceholderName(), myProp());
            break;
        case FriendTradeType::FriendSend:
            Content = Utils::Format(Language::GetText("LBSRV.TipsNew.TradeSystem.FriendSend"), PlaceholderName(),
                                    gotProp());
            break;
        default:
            break;
    }
}

}  // namespace game
