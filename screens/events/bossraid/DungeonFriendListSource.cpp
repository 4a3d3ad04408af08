/*
 * Places one header row among the friends' bosses and translates list rows into entries.
 * GetRebuildCount has to run first, because it sets the header position that the other methods
 * compare against.
 */
#include "screens/events/bossraid/DungeonFriendListSource.h"

#include "engine/GameObject.h"
#include "screens/events/bossraid/UIDungeonFriendList.h"
#include "ui/VirtualList.h"

namespace game::dungeon {

int UIDungeonFriendListNormal::GetRebuildCount() {
    const int count = static_cast<int>(_friendsInfo.size());
    for (int i = 0; i < count; ++i) {
        if (_friendsInfo[static_cast<std::size_t>(i)].friendType == FriendType::Union) {
            _unionIndex = i;
            return count + 1;
        }
    }
    // No row index lies beyond this value, so no row is shifted.
    _unionIndex = std::numeric_limits<std::int32_t>::max();
    return count;
}

// With the first union member at entry 2, rows 0 and 1 show entries 0 and 1, row 2 is the header
// and row 3 shows entry 2.
int UIDungeonFriendListNormal::CountRequestIndex(int index) const {
    if (index == _unionIndex) return -1;
    const int entry = index > _unionIndex ? index - 1 : index;
    return entry >= 0 && entry < static_cast<int>(_friendsInfo.size()) ? entry : -1;
}

void UIDungeonFriendListNormal::OnRequestItem(VirtualListItem& item) const {
    auto* row = item.itemObject ? item.itemObject->GetComponent<UIDungeonFriendItem>() : nullptr;
    if (!row) return;
    if (const int entry = CountRequestIndex(item.Index); entry >= 0)
        row->SetData(entry, _friendsInfo[static_cast<std::size_t>(entry)], _showDetailCallBack);
}

}  // namespace game::dungeon
