#pragma once
// Listening to an object's own event (a game state's OnValueChanged, a control's onClick)
// under an owner scope, as the bus's listeners are: the listener goes when its owner's
// scope ends (Services::RemoveAllFor(owner): the object's destruction for `this`, the
// next disable for WhileEnabled(), logout for WhileLoggedIn(), a SubOwner's Clear), or
// with the event, whichever comes first. Nothing added this way is removed by hand.
//
//   void Badge::OnEnable() {
//       Listen(_state.OnValueChanged, {this, &Badge::OnStateChanged}, WhileEnabled());
//       Listen(_close->onClick(), {this, &Badge::Close}, WhileEnabled());
//   }                                                  // and no OnDisable to remove them
//
// A control's listener added once where the control is built and that lasts as long as
// the control (a window's own buttons, set in its creation hook) needs no owner: it is
// added on the control and goes with it. That is its one spelling, not a Listen under
// `this`:
//
//   void Badge::Awake() { _open->onClick().AddListener({this, &Badge::Open}); }
//
// A component that can go before its control (one replaced on a recycled list row that
// keeps its button) listens under `this` instead. (ListenTest compiles both examples.)
// Engine thread only.

#include <concepts>
#include <cstddef>

#include "core/Owner.h"
#include "engine/Event.h"
#include "engine/ui/UIEvent.h"

namespace game {

namespace detail {
// Files `connection` under `owner`; RemoveAllFor(owner) disconnects it.
void KeepUntilScopeEnds(Owner owner, engine::Connection connection);
// How many connections `owner` holds (tests).
std::size_t ConnectionCountOf(Owner owner);
}  // namespace detail

// An engine event or a control's event: anything that connects a listener of its own.
template <class E>
    requires requires(E& event, const typename E::Listener& listener) {
        { event.Connect(listener) } -> std::same_as<engine::Connection>;
    }
void Listen(E& event, const typename E::Listener& listener, Owner owner) {
    if (!owner || !listener) return;
    detail::KeepUntilScopeEnds(owner, event.Connect(listener));
}

}  // namespace game
