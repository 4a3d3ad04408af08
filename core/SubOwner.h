#pragma once
// A part of an object's registrations that goes before the object does: the listeners a
// component keeps across its disables while the rest go with them, say. A member; its
// object registers with it as the owner, and Clear(), or the member's going, removes
// exactly those. It stands for its own address, so it must not be the first member of a
// class without virtual functions (that address would be the object's). A copy owns
// nothing. Engine thread only.
//
//   SubOwner _acrossDisables;
//   void Awake() { EventCenter::AddListener(EventNames::GameStart, {this, &X::OnStart}, _acrossDisables); }
//   void OnDisable() { EventCenter::RemoveListenersOf(this); }   // leaves OnStart
//   void OnDestroy() { _acrossDisables.Clear(); }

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
