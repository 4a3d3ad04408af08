#pragma once
// What the coin mine asks of the friends' leaderboard after a level-up, which sits above
// it (the client provides it over the passed-friend popup).

#include <string_view>

namespace game {

class IPassedFriends {
public:
    static constexpr std::string_view ServiceName = "IPassedFriends";
    static IPassedFriends& Null();
    virtual ~IPassedFriends() = default;
    // The player's stars rose: shows the passed-friend popup when the rank among friends
    // improved.
    virtual void ShowBeyondFriendRank() = 0;
};

}  // namespace game
