#include "core/LoginScope.h"

#include "core/EventCenter.h"
#include "core/EventNames.h"

namespace game {

LoginScope::operator Owner() const {
    Arm();
    return _registrations;
}

// The bus's reset (a new login's controller, a test) drops the end listener with the
// rest: the count tells, where the flag alone would not.
void LoginScope::Arm() const {
    if (_armed && EventCenter::ListenerCountOf(_end) > 0) return;
    _armed = true;
    EventCenter::AddListener(EventNames::Logout, [this](const ::pb::LoginType&) { End(); }, _end);
}

void LoginScope::End() const {
    _armed = false;
    _end.Clear();
    _registrations.Clear();
}

}  // namespace game
