// The friend list's rows: union members after the others behind one header row, and the
// row-to-entry mapping around it.

#include <algorithm>

#include <gtest/gtest.h>

#include "screens/events/bossraid/DungeonFriendListSource.h"

namespace game::test {
namespace {

using dungeon::DungeonFriendsInfo;
using dungeon::UIDungeonFriendListNormal;

// Builds the entries as a reply would give them, each with its position in the reply, then sorts
// them by their own comparison. The source is thus handed a sorted list, and the tests pass their
// friends in reply order.
std::vector<DungeonFriendsInfo> Entries(const std::vector<std::pair<std::int64_t, FriendType>>& friends) {
    std::vector<DungeonFriendsInfo> entries;
    for (std::size_t i = 0; i < friends.size(); ++i) {
        DungeonFriendsInfo info(Json::object({{"dungeon_id", "d" + std::to_string(friends[i].first)},
                                              {"uid", friends[i].first}}),
                                static_cast<std::int32_t>(i));
        info.friendType = friends[i].second;
        entries.push_back(info);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST(DungeonFriendListSource, UnionMembersFollowTheOthersBehindOneHeader) {
    // A (platform), B (union), C (platform) in the reply's order.
    UIDungeonFriendListNormal source(
        Entries({{1, FriendType::FBandTencent}, {2, FriendType::Union}, {3, FriendType::FBandTencent}}));
    // Three entries and one header make four rows.
    ASSERT_EQ(source.GetRebuildCount(), 4);
    std::vector<std::int64_t> order;
    for (const auto& entry : source.friendsInfo()) order.push_back(entry.uid);
    EXPECT_EQ(order, (std::vector<std::int64_t>{1, 3, 2}));
    // The header's row equals the number of entries before it, here uids 1 and 3.
    EXPECT_EQ(source.unionIndex(), 2);
    const int templates[] = {0, 0, 1, 0};
    // The header has no entry and gives -1. Rows behind it are shifted by one, so row 3 shows
    // entry 2.
    const int entries[] = {0, 1, -1, 2};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(source.GetTemplateIndex(row), templates[row]) << row;
        EXPECT_EQ(source.CountRequestIndex(row), entries[row]) << row;
    }
    // One row past the end gives -1 as well, not an index outside the list.
    EXPECT_EQ(source.CountRequestIndex(4), -1);
}

TEST(DungeonFriendListSource, NoUnionMemberGivesOneRowPerEntryAndNoHeader) {
    UIDungeonFriendListNormal source(Entries({{1, FriendType::FBandTencent}, {3, FriendType::FBandTencent}}));
    ASSERT_EQ(source.GetRebuildCount(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(source.GetTemplateIndex(row), UIDungeonFriendListNormal::FriendRow);
        // Without a header nothing is shifted, so row and entry number are the same.
        EXPECT_EQ(source.CountRequestIndex(row), row);
    }
}

}  // namespace
}  // namespace game::test
