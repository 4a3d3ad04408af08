#include "features/main/coinmine/IPassedFriends.h"

#include "core/Services.h"

namespace game {

namespace {

class NullPassedFriends final : public IPassedFriends {
public:
    void ShowBeyondFriendRank() override { Services::LogMissing(ServiceName, "ShowBeyondFriendRank"); }
};

}  // namespace

IPassedFriends& IPassedFriends::Null() {
    static NullPassedFriends null;
    return null;
}
ISLAND_SERVICE(IPassedFriends);

}  // namespace game
