#pragma once
// The rows of the friend list window (18): the friends' bosses in their order (union
// members after all others) with one header row before the first union member. Maps a
// row to its entry; the header has none.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "features/events/bossraid/DungeonData.h"

namespace game {
class VirtualListItem;
}

namespace game::dungeon {

// Where a row asks for its damage detail: the entry and the point the popup goes to.
struct DungeonFriendDetail {
    int index = 0;
    engine::Vector3 pos;
};

// Shown or hidden; a row's detail when shown from a row.
using DungeonFriendShowDetail = std::function<void(bool show, const std::optional<DungeonFriendDetail>& detail)>;

class UIDungeonFriendListNormal {
public:
    static constexpr int FriendRow = 0;
    static constexpr int UnionHeaderRow = 1;

    UIDungeonFriendListNormal(std::vector<DungeonFriendsInfo> friendsInfo, DungeonFriendShowDetail showDetailCallBack = {})
        : _friendsInfo(std::move(friendsInfo)), _showDetailCallBack(std::move(showDetailCallBack)) {}

    // The entries, plus the header when a union member is among them; places the header.
    int GetRebuildCount();
    // The template of a row: the header or a friend's row.
    int GetTemplateIndex(int index) const { return index == _unionIndex ? UnionHeaderRow : FriendRow; }
    // The entry a row shows; -1 for the header or past the entries.
    int CountRequestIndex(int index) const;
    // Fills a friend's row with its entry; the header is left alone.
    void OnRequestItem(VirtualListItem& item) const;

    const std::vector<DungeonFriendsInfo>& friendsInfo() const { return _friendsInfo; }
    int unionIndex() const { return _unionIndex; }
    const DungeonFriendShowDetail& showDetailCallBack() const { return _showDetailCallBack; }

private:
    int _unionIndex = std::numeric_limits<std::int32_t>::max();
    std::vector<DungeonFriendsInfo> _friendsInfo;
    DungeonFriendShowDetail _showDetailCallBack;
};

}  // namespace game::dungeon
