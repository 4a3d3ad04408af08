/*
 * Turns the gift records held by the manager into a row count, a template per row and the filling
 * of friend rows. RebuildForWholeList takes a snapshot of the records and the guest flag, and
 * later template and item requests are answered from that snapshot, so it has to run before them.
 * ShowContent is the waiting entry: it holds until a pending load ends, then rebuilds or empties
 * the list.
 */
#include "features/social/friends/FriendSpinPanelBase.h"

#include "core/NetUtils.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/social/friends/FriendSendEnergyMgr.h"
#include "state/Global.h"
#include "ui/SocialListItem.h"
#include "ui/VirtualList.h"

namespace game {

FriendSpinPanelBase::FriendSpinPanelBase(VirtualList* friendsSpins, FriendRowInit initFriendRow)
    : _friendsSpins(friendsSpins), _initFriendRow(std::move(initFriendRow)) {}

void FriendSpinPanelBase::Rebuild(int rows) {
    _rowCount = rows;
    if (_friendsSpins) _friendsSpins->Rebuild(rows);
}

void FriendSpinPanelBase::RebuildForWholeList() {
    static constexpr FriendType kinds[] = {FriendType::FBandTencent, FriendType::SocialInvite};
    FriendSendEnergyMgr* mgr = FriendSendEnergyMgr::Instance();
    _list = mgr ? mgr->GetAllFriendList(kinds) : std::vector<std::shared_ptr<FriendSendEnergyData>>{};
    _isGuest = Global::IsGuest();
    int rows = 0;
    if (_isGuest) {
        rows = 3;
    } else {
        const int records = static_cast<int>(_list.size());
        rows = records;
        // Invite rows pad a short list: 4 records give 4 + 3 = 7 rows, 5 records give 5 + 1 = 6.
        if (!Global::IsHideShareEntry) rows += records < 5 ? 3 : 1;
    }
    Rebuild(rows);
}

int FriendSpinPanelBase::GetItemPrefabIndex(int index) const {
    if (index >= 0 && index < static_cast<int>(_list.size())) return FriendRowTemplate;
    return _isGuest ? BindRowTemplate : InviteRowTemplate;
}

void FriendSpinPanelBase::OnRequestItem(VirtualListItem& vItem) {
    if (vItem.Index >= 0 && vItem.Index < static_cast<int>(_list.size())) {
        if (_initFriendRow) _initFriendRow(vItem, _list[static_cast<std::size_t>(vItem.Index)]->Uid);
        return;
    }
    engine::GameObject* row = vItem.itemObject;
    if (!row) return;
    if (auto* invite = row->GetComponent<SocialListItem>()) invite->SetWidth(InviteRowWidth);
}

engine::Routine FriendSpinPanelBase::ShowContent(std::function<void()> callBack) {
    // Looks the manager up again on each pass, so no pointer is kept across frames; without a
    // manager the wait ends.
    auto waiting = [] {
        FriendSendEnergyMgr* mgr = FriendSendEnergyMgr::Instance();
        return mgr && mgr->IsRequestingSpins && !mgr->IsSpinsBack;
    };
    while (waiting()) co_await engine::NextFrame{};
    FriendSendEnergyMgr* mgr = FriendSendEnergyMgr::Instance();
    if (mgr && mgr->IsSpinsBack) {
        RebuildForWholeList();
        if (callBack) callBack();
        co_return;
    }
    // Old records go before the count drops to 0, so no index still maps to a friend row. The
    // callback is not run.
    _list.clear();
    Rebuild(0);
    NetUtils::BadNetwork();
}

}  // namespace game
