#pragma once
// The owner of what lasts for one login: registrations made under it (listeners, push
// handlers, services) go by themselves when "Logout" is delivered, so no logout hook
// removes them by hand and nothing registered for one login hears the next one's events.
// A Logout listener under it still hears that delivery (the bus runs a listener removed
// during a delivery whose turn has not come) and not the next; what is registered under
// it afterwards, during that delivery included, belongs to the next login. A member;
// its going removes what it holds. It stands for its own address (see SubOwner.h). A
// copy owns nothing. Engine thread only.
//
//   LoginScope _thisLogin;                             // or a manager's WhileLoggedIn()
//   void OnAwake() { EventCenter::AddListener(EventNames::Logout, {this, &X::OnLogout}, _thisLogin); }
//   void OnLogout(const pb::LoginType&) { ReleaseAssets(); }   // heard once

#include "core/Owner.h"
#include "core/SubOwner.h"

namespace game {

class LoginScope {
public:
    LoginScope() = default;
    LoginScope(const LoginScope&) noexcept {}
    LoginScope& operator=(const LoginScope&) noexcept { return *this; }

    // Passed where an owner is; the first use in a login sets the end at "Logout".
    operator Owner() const;  // NOLINT
    // Ends the scope now, as a logout does.
    void End() const;

private:
    void Arm() const;

    SubOwner _registrations;
    SubOwner _end;  // the scope's own Logout listener
    mutable bool _armed = false;
};

}  // namespace game
