#pragma once
// What the guest's binding button asks of the client's login: sign in with the social
// network and carry the guest's data over to that account. The client provides it at
// start-up; without it the button does nothing.

#include <string_view>

namespace game {

class ILogin {
public:
    static constexpr std::string_view ServiceName = "ILogin";
    static ILogin& Null();
    virtual ~ILogin() = default;

    // LoginMgr.ReloginWithGuestDataBind with the social-network login type.
    virtual void ReloginWithGuestDataBind() = 0;
};

}  // namespace game
