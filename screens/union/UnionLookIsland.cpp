/*
 * Closes the union windows when the player goes to look at an island and opens them again on
 * return. SetLookislandHide records the starting point in Type and, for two of the types, the
 * member; LookIslandBack later reads that record to choose what to reopen. Both start a coroutine
 * and return at once, so the windows change over the following moments. VisitFor packs the two
 * calls into the callbacks of an island visit.
 */
#include "screens/union/UnionLookIsland.h"

#include <vector>

#include "core/CoroutineProxy.h"
#include "features/union/UnionData.h"
#include "features/union/UnionManager.h"
#include "ui/CheckIslandInfo.h"
#include "screens/union/UIUnionInfoPanel.h"
#include "screens/union/UnionUIManager.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// Takes the ids by value, so the coroutine keeps its own list across the pauses. The manager is
// fetched anew for each window, as it may be gone after a wait. The pause also follows the last
// one, so three windows take about 0.3 seconds.
engine::Routine CloseAll(std::vector<WinID> ids) {
    for (WinID id : ids) {
        if (UIManager* ui = UIManager::Instance()) ui->CloseWin(id);
        co_await engine::Seconds{0.1f};
    }
}

engine::Routine Open(WinID id) {
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(id);
}
// type_identity_t keeps the second argument out of deduction: Params comes from the id alone, and
// the argument is converted to it.
template <class Params>
engine::Routine Open(WindowId<Params> id, std::type_identity_t<Params> param) {
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(id, {}, std::move(param));
}

engine::Routine EnterUnion() {
    if (UnionManager* mgr = UnionManager::Instance()) co_await mgr->EnterUnion();
}

engine::Routine ShowUnion(std::int32_t unionId, std::shared_ptr<UnionInfoData> data) {
    const UnionInfoOpenParam param = UIUnionInfoPanel::OpenParam(unionId, std::move(data), false);
    co_await Open(WindowIds::UnionInfoPanel, param);
}

}  // namespace

void UnionLookIsland::SetLookislandHide(LookIslandType type, std::shared_ptr<UnionMemberData> data) {
    Type = type;
    // Other types leave the member of an earlier view in place, which does no more than stay
    // stored, since Back reads it only for UnionMemberInfo.
    if (type == LookIslandType::UnionMemberInfo || type == LookIslandType::UnionRank) LookIslandMemberData = std::move(data);
    CoroutineProxy::Start(Hiding(type));
}

void UnionLookIsland::LookIslandBack() { CoroutineProxy::Start(Back(Type)); }

std::shared_ptr<CheckIslandInfo> UnionLookIsland::VisitFor(LookIslandType type, std::shared_ptr<UnionMemberData> member) {
    // Through the manager at the time: the visit may outlive this login's windows' root.
    return std::make_shared<CheckIslandInfo>(
        [type, member] { UnionUIManager::Model().LookIsland.SetLookislandHide(type, member); },
        [] { UnionUIManager::Model().LookIsland.LookIslandBack(); });
}

// The windows each type closes, in order.
std::vector<WinID> UnionLookIsland::HiddenWindows(LookIslandType type) {
    switch (type) {
        case LookIslandType::UnionInfo: return {WinID::UnionInfoPanel};
        case LookIslandType::UnionMemberInfo: return {WinID::UnionMemberInfoPanel, WinID::UnionInfoPanel};
        // The topmost window closes first. Back does not mirror this list fully: for UnionRank it
        // reopens the ranking and the union, but not the member card.
        case LookIslandType::UnionRank: return {WinID::UnionMemberInfoPanel, WinID::UnionInfoPanel, WinID::UnionRankPanel};
        case LookIslandType::Leaderboard: return {WinID::LeaderboardPanel, WinID::UnionInfoPanel};
        case LookIslandType::UnionTaskRank: return {WinID::UIUnionTaskMyRank};
        case LookIslandType::None: break;
    }
    return {};
}

engine::Routine UnionLookIsland::Hiding(LookIslandType type) {
    std::vector<WinID> ids = HiddenWindows(type);
    co_await CloseAll(std::move(ids));
}

engine::Routine UnionLookIsland::Back(LookIslandType type) {
    // Taken once before the first wait, so the pauses cannot change which union is reopened.
    // Without a record the id is 0.
    const std::shared_ptr<UnionInfoData> ranked = UnionData::Instance()->RankLookIslandData;
    const std::int32_t rankedId = ranked ? ranked->UnionId : 0;
    switch (type) {
        case LookIslandType::UnionInfo:
            co_await EnterUnion();
            co_await engine::Seconds{0.5f};
            co_await ShowUnion(-1, nullptr);
            break;
        case LookIslandType::UnionMemberInfo: {
            co_await EnterUnion();
            co_await engine::Seconds{0.5f};
            co_await ShowUnion(-1, nullptr);
            co_await engine::Seconds{0.5f};
            // Unlike the ranked union, the member is read only now, after two pauses, so a view
            // started in between would replace it.
            co_await Open(WindowIds::UnionMemberInfoPanel, LookIslandMemberData);
            break;
        }
        case LookIslandType::UnionRank:
            co_await EnterUnion();
            co_await engine::Seconds{0.5f};
            co_await Open(WinID::UnionRankPanel);
            co_await engine::Seconds{0.5f};
            co_await ShowUnion(rankedId, ranked);
            break;
        case LookIslandType::Leaderboard:
            // The one return that does not go through EnterUnion first, as the leaderboard is
            // opened directly.
            co_await Open(WinID::LeaderboardPanel);
            co_await engine::Seconds{0.5f};
            co_await ShowUnion(rankedId, ranked);
            break;
        case LookIslandType::UnionTaskRank:
            co_await EnterUnion();
            co_await engine::Seconds{0.5f};
            co_await Open(WinID::UIUnionTaskMyRank);
            break;
        case LookIslandType::None: break;
    }
}

}  // namespace game
