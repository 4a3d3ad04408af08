#pragma once
// The rows of the friend list window (18): the friends' bosses in their order (union
// members after all others) with one header row before the first union member. Maps a
// row to its entry; the header has none.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "features/events/bossraid/DungeonData.h"

namespace game::dungeon {

class UIDungeonFriendListNormal {
public:
    static constexpr int FriendRow = 0;
    static constexpr int UnionHeaderRow = 1;

    UIDungeonFriendListNormal(std::vector<DungeonFriendsInfo> friendsInfo,
                              std::function<void(bool, int)> showDetailCallBack = {})
        : _friendsInfo(std::move(friendsInfo)), _showDetailCallBack(std::move(showDetailCallBack)) {}

    // The entries, plus the header when a union member is among them; places the header.
    int GetRebuildCount();
    // The template of a row: the header or a friend's row.
    int GetTemplateIndex(int index) const { return index == _unionIndex ? UnionHeaderRow : FriendRow; }
    // The entry a row shows; -1 for the header or past the entries.
    int CountRequestIndex(int index) const;

    const std::vector<DungeonFriendsInfo>& friendsInfo() const { return _friendsInfo; }
    int unionIndex() const { return _unionIndex; }
    // What a row's detail button calls: shown or not, and the row's entry.
    const std::function<void(bool, int)>& showDetailCallBack() const { return _showDetailCallBack; }

private:
    int _unionIndex = std::numeric_limits<std::int32_t>::max();
    std::vector<DungeonFriendsInfo> _friendsInfo;
    std::function<void(bool, int)> _showDetailCallBack;
};

}  // namespace game::dungeon
