#pragma once
// A part of an object's registrations that goes at a time of the object's own choosing:
// a member; its object registers with it as the owner, and Clear(), or the member's
// going, removes exactly those. What goes at the next disable needs none (the bases'
// WhileEnabled()), nor what goes at logout (LoginScope.h, a manager's WhileLoggedIn()):
// this is for another span, one step of a flow, say. It stands for its own address, so
// it must not be the first member of a class without virtual functions (that address
// would be the object's). A copy owns nothing. Engine thread only.
//
//   SubOwner _untilLanded;
//   void Fly() { EventCenter::AddListener(EventNames::PropLanded, {this, &X::OnLanded}, _untilLanded); }
//   void OnLanded() { _untilLanded.Clear(); Settle(); }   // heard once per flight

#include "core/Owner.h"
#include "core/Services.h"

namespace game {

class SubOwner {
public:
    SubOwner() = default;
    SubOwner(const SubOwner&) noexcept {}
    SubOwner& operator=(const SubOwner&) noexcept { return *this; }
    ~SubOwner() { Clear(); }

    operator Owner() const noexcept { return Owner(this); }  // NOLINT: passed where an owner is
    void Clear() const { Services::RemoveAllFor(*this); }
};

}  // namespace game
