#pragma once
// One ranked player, as the leaderboards and the island championship's ranking show it:
// a friend's row shares the friend record's base data, so both boards and the friend
// list show the same player the same way.

#include <cstdint>
#include <memory>
#include <string>

namespace pb {
class RankItem;
class StarCompRank;
}  // namespace pb

namespace game {

class PlayerBaseData;

class LeaderboardItemData {
public:
    // A friend's row shares the friend record's base data; any other row owns its own.
    std::shared_ptr<PlayerBaseData> BaseData;
    std::int32_t rank = 0;
    std::int32_t familyIcon = 0;
    std::string familyName;

    // `isFriendRank` is not consulted: every board looks its players up in the friend list.
    void Parse(const pb::RankItem& rsp, bool isFriendRank);
    // An island championship row; the caller sets the rank.
    void Parse(const pb::StarCompRank& rsp);
    // A copy sharing the base data.
    std::shared_ptr<LeaderboardItemData> GetClone() const;
    void ResetStarNum(std::int32_t star);
};

}  // namespace game
