/*
 * Answers which parameter a window is opened with, from one table keyed by window id. The table is
 * filled in two stages: the records written out here, then those of the three group functions,
 * which may replace them. A record holds a function, not a finished value, so whatever reads the
 * managers' state runs when the caller invokes `make`, after the sign-in has had its chance to
 * load it.
 */
#include "client/tests/census/CensusParams.h"

#include <string>

#include "features/chat/PrivateChatWinParams.h"
#include "features/hud/AssistantWinParams.h"
#include "features/island/passage/FindNewIslandMgr.h"
#include "features/social/FriendMgr.h"
#include "features/social/trade/TradeData.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "features/union/UnionData.h"
#include "features/union/UnionHandle.h"
#include "features/union/UnionManager.h"
#include "features/unlock/FucUnlockWinParams.h"
#include "ui/ShareTypes.h"

namespace game::test {

namespace {

// Wraps the pointer in a std::any, which keeps the exact type: a reader has to cast to
// std::shared_ptr<UnionMemberData>, as the member handle record below does.
std::any Member() { return CensusFriendMember(); }

// The trade or gift panel as the trade friend list's row opens it for Bruno: the puzzle's
// friend list set the hub's source, which the panel's record takes.
CensusParam FriendListTrade(FriendTradeType type) {
    // `type` is captured by value because the lambda outlives this call. The hub's source is set
    // and Bruno looked up on each `make`; without a friend manager the record carries a null
    // friend.
    return {.common = false, .make = [type] {
                if (TradeSystemMgr* hub = TradeSystemMgr::Instance()) hub->tradeSource = TradeSource::Puzzle;
                FriendMgr* friends = FriendMgr::Instance();
                return std::any(TradeInfo(0, friends ? friends->GetFriendByUid(kCensusFriend) : nullptr, type, 0,
                                          TradeSource::None, 0));
            }};
}

// T decides what the std::any holds, and a cast must name it exactly: With(0) gives an int,
// With(false) a bool. That is why the web view's address is spelled as a std::string, where a bare
// literal would be stored as a const char*.
template <class T>
CensusParam With(T value) {
    return {.common = false, .make = [value] { return std::any(value); }};
}

}  // namespace

std::shared_ptr<UnionMemberData> CensusFriendMember() {
    std::shared_ptr<UnionMemberData> member;
    if (UnionData::HasInstance()) member = UnionData::Instance()->MyData->GetMemberItemByUId(kCensusFriend);
    // Reached when there is no union data or its list has no such member. The substitute is new on
    // each call and is not added to the union's list.
    if (!member) {
        member = std::make_shared<UnionMemberData>(UnionMemberType::Member);
        member->BaseData.Uid = kCensusFriend;
    }
    return member;
}

CensusParam CensusParams::For(WinID id) {
    // Built once, on the first call, and constant from then on.
    static const WinIDMap<CensusParam> params = [] {
        WinIDMap<CensusParam> all = {
            // Multi-instance windows, as the dialogs, bulletins and flying props open them.
            {WinID::UIConfirmOption, {.common = true, .make = {}}},
            {WinID::UIConfirmOptionWithProperty, {.common = true, .make = {}}},
            {WinID::UIConfirmOptionNoRole, {.common = true, .make = {}}},
            {WinID::UIBulletins, {.common = true, .make = {}}},
            {WinID::UIPropJumpOut, {.common = true, .make = {}}},
            // The parameters their openers pass.
            {WinID::PrivateChat, With(PrivateChatWinParams{kCensusFriend})},
            {WinID::UIFucUnlock, With(FucUnlockWinParams{"bet"})},
            {WinID::UIAssistant, With(AssistantScene::Star)},
            {WinID::UIInviteFriend, With(ShareType::FriendInvite)},
            {WinID::UnionInfoPanel,
             {.common = false,
              .make = [] { return std::any(UnionInfoOpenParam::For(-1, UnionData::Instance()->MyData, false)); }}},
            // The confirm window shows the action chosen on a member's card, as the union
            // handle controller holds it: here, firing Bruno.
            {WinID::UnionMemberHandlePanel,
             {.common = false,
              .make = [] {
                  if (UnionManager* union_ = UnionManager::Instance(); union_ && union_->HandleController) {
                      const auto member = std::any_cast<std::shared_ptr<UnionMemberData>>(Member());
                      union_->HandleController->InfoBase =
                          std::make_shared<UnionSelfHandleInfo>(UnionHandleType::Fire, member.get());
                  }
                  // An empty parameter: this record works through the InfoBase it has just set.
                  return std::any{};
              }}},
            {WinID::UnionMemberInfoPanel, {.common = false, .make = &Member}},
            {WinID::UITradePanel, FriendListTrade(FriendTradeType::TradeStart)},
            {WinID::UIDonatePanel, FriendListTrade(FriendTradeType::SendFriend)},
            {WinID::UIUnionHelpPanel, With(0)},
            {WinID::UnionChampionshipRankPanel, With(false)},
            {WinID::AngryBirdRewardPanel, With(0)},
            {WinID::UIWebView, With(std::string("https://127.0.0.1/"))},
            {WinID::UINewIsland, With(std::function<void()>([] {}))},
            {WinID::UINewIslandProgress, With(island::NewIslandProgressWinParams{[] { return 0.5f; }})},
        };
        // These run after the list above because they assign by key, so the last writer wins.
        // UIDonatePanel, for example, starts with TradeSource::None above and ends with the
        // AngryBird record; UIConfirmOption gains a `make` and stays common.
        AddCensusParamsAF(all);
        AddCensusParamsGP(all);
        AddCensusParamsPZ(all);
        return all;
    }();
    auto it = params.find(id);
    // A window without a record gets the default: not multi-instance, with an empty `make`, which
    // must be tested before it is called.
    return it == params.end() ? CensusParam{} : it->second;
}

}  // namespace game::test
