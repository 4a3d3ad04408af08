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
//
// Events are named by `EventKey`s. The `EventNames` constants carry their hash from
// compile time; any other text converts implicitly and is hashed on the way in.

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/EventNames.h"
#include "engine/Delegate.h"
#include "engine/Event.h"

namespace game {

// An event's name and its hash. A view: the text must outlive the call it is passed to.
// Sixteen bytes, so it travels in registers.
class EventKey {
public:
    constexpr EventKey(const EventName& name) noexcept  // NOLINT
        : text_(name.data()), size_(Size(name)), constant_(true), hash_(name.hash()) {}
    constexpr EventKey(std::string_view name) noexcept  // NOLINT
        : text_(name.data()), size_(Size(name)), constant_(false), hash_(EventName::Hash(name)) {}
    // A null text is taken as the empty name rather than read.
    constexpr EventKey(const char* name) noexcept  // NOLINT
        : EventKey(name ? std::string_view(name) : std::string_view()) {}
    EventKey(const std::string& name) noexcept : EventKey(std::string_view(name)) {}  // NOLINT

    constexpr std::string_view name() const noexcept { return {text_, size_}; }
    constexpr std::uint32_t hash() const noexcept { return hash_; }
    // Made from an EventName: the text is a literal, alive and unchanged for good.
    constexpr bool constant() const noexcept { return constant_; }

    // Equal hashes do not make equal names: the text decides (the same bytes need no
    // reading).
    friend constexpr bool operator==(const EventKey& a, const EventKey& b) noexcept {
        return a.hash_ == b.hash_ && a.size_ == b.size_ && (a.text_ == b.text_ || a.name() == b.name());
    }

private:
    static constexpr std::uint32_t Size(std::string_view name) noexcept {
        return static_cast<std::uint32_t>(name.size() & 0x7fffffffu);  // event names are short
    }

    const char* text_;
    std::uint32_t size_ : 31;
    std::uint32_t constant_ : 1;
    std::uint32_t hash_;
};

class EventCenter {
public:
    using Listener = engine::Delegate<void(const std::any&)>;

    static constexpr std::int32_t ActionTypeAdd = 1;
    static constexpr std::int32_t ActionTypeRemove = 2;
    static constexpr const char* Tag = "EventCenter";

    // An empty listener is ignored; so is everything after ClearOnAppQuit.
    static void AddListener(EventKey type, const Listener& handler);
    static void RemoveListener(EventKey type, const Listener& handler);
    // Calls every listener of `type` with `args`. Throws std::logic_error when `type`
    // is already being delivered.
    static void Invoke(EventKey type, const std::any& args = {});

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
