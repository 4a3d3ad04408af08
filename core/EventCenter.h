#pragma once
// The game's process-wide notification bus: events are named by text and carry nothing
// or one payload of the type their name declares. Engine thread only.
//
// A listener is an engine::Delegate: the same owner and method is the same listener,
// however often it is wrapped, so adding it again keeps it once. It goes with its owner's
// scope (Owner.h: `this`, WhileEnabled(), WhileLoggedIn(), a SubOwner), so no destroy,
// disable or logout hook removes what it added; one heard once is an AddOneShot.
// Changes to an event's listeners made while that event is being delivered are queued
// and applied, in order, when its delivery ends: a listener added then is not called by
// that delivery, one removed then still is if its turn has not come. A listener's
// exception is logged and the others still run. Raising an event from inside its own
// delivery is the one error the bus reports to the raiser.
//
// Events are named by `EventKey`s, made only from the `EventNames` constants (their hash
// comes from compile time) or from an `OwnedEventName` (a pattern's concrete name, a name
// from data).
//
// Every listener has an owner: Services::RemoveAllFor(owner), or the owner's OwnerToken
// going, takes off all it added.
//
// An event that carries a record is named by a `TypedEventName<P>`: it is raised with a P
// and heard by listeners taking `const P&`, under the same rules, and neither the untyped
// raise nor an untyped listener compiles for it. Its listeners are filed as untyped ones
// that unwrap the payload; they are the same listener as the typed delegate they wrap,
// so removing that delegate again takes them off. (A raise of the same text made from
// data, with another payload, reaches them as an error the bus logs.)

#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/EventNames.h"
#include "core/Owner.h"
#include "engine/Delegate.h"
#include "engine/Event.h"

namespace game {

// An event's name and its hash. A view: the name must outlive the call it is passed to.
// Sixteen bytes, so it travels in registers.
class EventKey {
public:
    explicit constexpr EventKey(const EventName& name) noexcept
        : text_(name.data()), size_(Size(name)), constant_(true), hash_(name.hash()) {}
    EventKey(const OwnedEventName& name) noexcept  // NOLINT
        : text_(name.view().data()), size_(Size(name.view())), constant_(false), hash_(name.hash()) {}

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
    friend class EventCenter;
    // A name the bus copied into its own storage (queued changes), with its hash.
    EventKey(std::string_view text, std::uint32_t hash) noexcept
        : text_(text.data()), size_(Size(text)), constant_(false), hash_(hash) {}
    // A typed name, for the bus's typed overloads only.
    template <class P>
    explicit constexpr EventKey(const TypedEventName<P>& name) noexcept : EventKey(name.name_) {}
    template <class P>
    explicit EventKey(const TypedOwnedEventName<P>& name) noexcept : EventKey(name.name_) {}

    static constexpr std::uint32_t Size(std::string_view name) noexcept {
        return static_cast<std::uint32_t>(name.size() & 0x7fffffffu);  // event names are short
    }

    const char* text_;
    std::uint32_t size_ : 31;
    std::uint32_t constant_ : 1;
    std::uint32_t hash_;
};

class EventCenter;

namespace detail {
// The parameter of a callable with exactly one call operator (or of a function pointer);
// void for one whose call operator is a template.
template <class F>
struct ListenerParameter {
    using type = void;
};
template <class F>
    requires requires { &F::operator(); }
struct ListenerParameter<F> : ListenerParameter<decltype(&F::operator())> {};
template <class R, class A>
struct ListenerParameter<R (*)(A)> {
    using type = A;
};
template <class R, class A>
struct ListenerParameter<R (*)(A) noexcept> {
    using type = A;
};
template <class R, class C, class A>
struct ListenerParameter<R (C::*)(A)> {
    using type = A;
};
template <class R, class C, class A>
struct ListenerParameter<R (C::*)(A) const> {
    using type = A;
};
template <class R, class C, class A>
struct ListenerParameter<R (C::*)(A) noexcept> {
    using type = A;
};
template <class R, class C, class A>
struct ListenerParameter<R (C::*)(A) const noexcept> {
    using type = A;
};

template <class F>
inline constexpr bool IsDelegate = false;
template <class Sig>
inline constexpr bool IsDelegate<engine::Delegate<Sig>> = true;
}  // namespace detail

// A callable that hears events carrying a P: it takes a P (by value or const reference),
// not something a P merely converts to (a std::any, another integer type).
template <class F, class P>
concept PayloadListener =
    std::is_invocable_v<std::decay_t<F>&, const P&> &&
    (std::is_void_v<typename detail::ListenerParameter<std::decay_t<F>>::type> ||
     std::same_as<std::remove_cvref_t<typename detail::ListenerParameter<std::decay_t<F>>::type>, P>);

class EventCenter {
public:
    // A listener of a name that comes as data: it hears whatever the event carries.
    using Listener = engine::Delegate<void(const std::any&)>;
    // A listener of a constant event that carries nothing.
    using SignalListener = engine::Delegate<void()>;
    template <class P>
    using TypedListener = engine::Delegate<void(const P&)>;

    static constexpr std::int32_t ActionTypeAdd = 1;
    static constexpr std::int32_t ActionTypeRemove = 2;
    static constexpr const char* Tag = "EventCenter";

    // An empty listener is ignored; so is everything after ClearOnAppQuit. A listener
    // already on the event keeps its first owner.
    static void AddListener(EventKey type, const Listener& handler, Owner owner);
    static void RemoveListener(EventKey type, const Listener& handler);
    // Takes off every listener `owner` added, of every event, under the same queuing
    // rules as RemoveListener. Services::RemoveAllFor runs it for each owner it clears.
    static void RemoveListenersOf(Owner owner);
    // How many listeners `owner` has on the bus (changes queued during a delivery not
    // yet applied).
    static std::size_t ListenerCountOf(Owner owner);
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

    // ---- constant events that carry nothing ----

    // A delegate taking nothing (`{this, &Window::OnGameStart}`), or any callable that
    // takes nothing.
    static void AddListener(const EventName& type, const SignalListener& handler, Owner owner) {
        AddListener(EventKey(type), Untyped(handler), owner);
    }
    template <class F>
        requires(!detail::IsDelegate<std::remove_cvref_t<F>>) && std::is_invocable_v<std::decay_t<F>&>
    static void AddListener(const EventName& type, F&& handler, Owner owner) {
        AddListener(type, SignalListener(std::forward<F>(handler)), owner);
    }
    static void RemoveListener(const EventName& type, const SignalListener& handler) {
        RemoveListener(EventKey(type), Untyped(handler));
    }
    static void Invoke(const EventName& type) { Invoke(EventKey(type)); }
    // Heard once: the listener comes off just before its first call. Added again while it
    // waits, it is still heard once (the bus keeps a listener once), so "once after the
    // next X" can be asked for at every failure without counting. RemoveListener with the
    // same delegate takes it off unheard.
    static void AddOneShot(const EventName& type, const SignalListener& handler, Owner owner) {
        const EventKey key(type);
        AddListener(key,
                    Listener::Adapting(handler,
                                       [key, handler](const std::any&) {
                                           RemoveListener(key, Untyped(handler));
                                           handler();
                                       }),
                    owner);
    }
    // Such an event has nothing to give a listener of a payload, and takes none: an event
    // that carries something names its type in the table.
    static void AddListener(const EventName&, const Listener&, Owner) = delete;
    template <class F>
        requires(!detail::IsDelegate<std::remove_cvref_t<F>>) && (!std::is_invocable_v<std::decay_t<F>&>)
    static void AddListener(const EventName&, F&&, Owner) = delete;
    static void RemoveListener(const EventName&, const Listener&) = delete;
    template <class A>
    static void Invoke(const EventName&, A&&) = delete;

    // ---- events that carry a record ----

    // A delegate of the payload's type (`{this, &Window::OnReward}`), or any callable
    // taking it.
    template <class P>
    static void AddListener(const TypedEventName<P>& type, const TypedListener<P>& handler, Owner owner) {
        AddListener(EventKey(type), Untyped(handler), owner);
    }
    template <class P, class F>
        requires(!detail::IsDelegate<std::remove_cvref_t<F>>) && PayloadListener<F, P>
    static void AddListener(const TypedEventName<P>& type, F&& handler, Owner owner) {
        AddListener(type, TypedListener<P>(std::forward<F>(handler)), owner);
    }
    template <class P>
    static void RemoveListener(const TypedEventName<P>& type, const TypedListener<P>& handler) {
        RemoveListener(EventKey(type), Untyped(handler));
    }
    // Heard once, as the signal's AddOneShot.
    template <class P>
    static void AddOneShot(const TypedEventName<P>& type, const TypedListener<P>& handler, Owner owner) {
        const EventKey key(type);
        const Listener untyped = Untyped(handler);
        AddListener(key,
                    Listener::Adapting(handler,
                                       [key, untyped](const std::any& args) {
                                           RemoveListener(key, untyped);
                                           untyped(args);
                                       }),
                    owner);
    }
    // The payload is taken as a P, so what converts to one may be given (a derived
    // record's pointer); a std::any does not convert.
    template <class P>
    static void Invoke(const TypedEventName<P>& type, std::type_identity_t<P> payload) {
        Invoke(EventKey(type), std::any(std::move(payload)));
    }
    // A typed pattern's concrete names, alike.
    template <class P>
    static void AddListener(const TypedOwnedEventName<P>& type, const TypedListener<P>& handler, Owner owner) {
        AddListener(EventKey(type), Untyped(handler), owner);
    }
    template <class P, class F>
        requires(!detail::IsDelegate<std::remove_cvref_t<F>>) && PayloadListener<F, P>
    static void AddListener(const TypedOwnedEventName<P>& type, F&& handler, Owner owner) {
        AddListener(type, TypedListener<P>(std::forward<F>(handler)), owner);
    }
    template <class P>
    static void RemoveListener(const TypedOwnedEventName<P>& type, const TypedListener<P>& handler) {
        RemoveListener(EventKey(type), Untyped(handler));
    }
    template <class P>
    static void Invoke(const TypedOwnedEventName<P>& type, std::type_identity_t<P> payload) {
        Invoke(EventKey(type), std::any(std::move(payload)));
    }

private:
    // The typed delegate as the bus files it: unwraps the payload, and is the same
    // listener as `handler`.
    template <class P>
    static Listener Untyped(const TypedListener<P>& handler) {
        return Listener::Adapting(handler, [handler](const std::any& args) {
            const P* payload = std::any_cast<P>(&args);
            if (!payload) ThrowPayloadMismatch(typeid(P), args.type());
            handler(*payload);
        });
    }
    // A raise of the same text made from data may carry something: it is not theirs to read.
    static Listener Untyped(const SignalListener& handler) {
        return Listener::Adapting(handler, [handler](const std::any&) { handler(); });
    }
    [[noreturn]] static void ThrowPayloadMismatch(const std::type_info& expected, const std::type_info& got);
};

}  // namespace game
