#pragma once
// The free-spin tab's list model: the gift records of platform and invitation friends,
// sorted, followed by invite rows (or, for a guest, the bind-account rows). The tab owns
// one and hands it the list's item requests.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/UserId.h"
#include "engine/Routine.h"

namespace game {

class FriendSendEnergyData;
class VirtualList;
class VirtualListItem;

class FriendSpinPanelBase {
public:
    static constexpr int FriendRowTemplate = 0;
    static constexpr int InviteRowTemplate = 1;
    static constexpr int BindRowTemplate = 2;
    static constexpr float InviteRowWidth = 510;

    // `friendsSpins`: the tab's list (may be null in tests); `initFriendRow`: the tab's
    // initialisation of a friend row with the record's user id.
    using FriendRowInit = std::function<void(VirtualListItem&, UserId uid)>;
    FriendSpinPanelBase(VirtualList* friendsSpins, FriendRowInit initFriendRow);

    void RebuildForWholeList();
    int GetItemPrefabIndex(int index) const;
    void OnRequestItem(VirtualListItem& vItem);
    engine::Routine ShowContent(std::function<void()> callBack);

    int RowCount() const { return _rowCount; }
    const std::vector<std::shared_ptr<FriendSendEnergyData>>& list() const { return _list; }

private:
    void Rebuild(int rows);

    VirtualList* _friendsSpins;
    FriendRowInit _initFriendRow;
    std::vector<std::shared_ptr<FriendSendEnergyData>> _list;
    int _rowCount = 0;
    bool _isGuest = false;
};

}  // namespace game
