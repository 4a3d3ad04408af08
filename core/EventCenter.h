#pragma once
// The game's process-wide notification bus: events are named by text and carry one
// untyped payload. Engine thread only.
//
// A listener is an engine::Delegate: the same owner and method is the same listener,
// however often it is wrapped, so a feature removes in its destroy hook what it added
// in its creation hook. Changes to an event's listeners made while that event is being
// delivered are queued and applied, in order, when its delivery ends: a listener added
// then is not called by that delivery, one removed then still is if its turn has not
// come. A listener's exception is logged and the others still run. Raising an event
// from inside its own delivery is the one error the bus reports to the raiser.

#include <any>
#include <cstdint>
#include <string_view>

#include "engine/Delegate.h"
#include "engine/Event.h"

namespace game {

class EventCenter {
public:
    using Listener = engine::Delegate<void(const std::any&)>;

    static constexpr std::int32_t ActionTypeAdd = 1;
    static constexpr std::int32_t ActionTypeRemove = 2;
    static constexpr const char* Tag = "EventCenter";

    // An empty listener is ignored; so is everything after ClearOnAppQuit.
    static void AddListener(std::string_view type, const Listener& handler);
    static void RemoveListener(std::string_view type, const Listener& handler);
    // Calls every listener of `type` with `args`. Throws std::logic_error when `type`
    // is already being delivered.
    static void Invoke(std::string_view type, const std::any& args = {});

    // Drops every listener of every event and all queued changes, then raises Cleared.
    static void RemoveAll();
    // Raised after RemoveAll: objects that outlive the clear (kept across logins)
    // subscribe here to add their listeners again.
    static engine::Event<>& Cleared();
    // Shuts the bus down for good: from then on it ignores every call.
    static void ClearOnAppQuit();

    // Back to the state at start-up, quit included (tests, a restart in-process).
    static void Reset();
};

}  // namespace game
