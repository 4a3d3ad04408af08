#pragma once
// The customer-support service's view of the player, which the SDK network reporter
// keeps in step with the game's login and logout. Provided by the support facade;
// without it the calls do nothing (logged once).

#include <memory>
#include <string_view>

namespace game {

class UserData;

class ISupportDesk {
public:
    static constexpr std::string_view ServiceName = "ISupportDesk";
    static ISupportDesk& Null();
    virtual ~ISupportDesk() = default;

    // The signed-in player's profile; a missing record does nothing.
    virtual void OnGamePlayerLogin(std::shared_ptr<UserData> userData) = 0;
    virtual void OnGamePlayerLogout() = 0;
};

}  // namespace game
