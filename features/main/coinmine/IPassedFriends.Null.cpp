/*
 * Stands in for the friends' leaderboard service while none is provided, passing the called
 * method's name to Missing and showing no popup.
 */
#include "features/main/coinmine/IPassedFriends.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullPassedFriends final : public NullService<IPassedFriends> {
public:
    void ShowBeyondFriendRank() override { Missing("ShowBeyondFriendRank"); }
};

}  // namespace

IPassedFriends& IPassedFriends::Null() { return NullInstance<NullPassedFriends>(); }
ISLAND_SERVICE(IPassedFriends);

}  // namespace game
