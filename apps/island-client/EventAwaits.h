#pragma once
// What "await EVENT" and "wait EVENT" on the standard input wait for: one listener on the
// event bus per awaited event, there only while someone waits for it. A census of the
// bus taken between two waits then counts the game's listeners alone, whatever events a
// script waited for before. Every later game controller clears the bus at its start; a
// listener still waited on goes back on it then.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventNames.h"
#include "core/Owner.h"

namespace island {

class EventAwaits {
public:
    using Raised = std::function<void(const std::string& seen)>;
    using PayloadText = std::function<std::string(const std::any& payload)>;

    // `text` gives a payload's text, which a waiter with a payload compares and every
    // waiter is told.
    explicit EventAwaits(PayloadText text);
    ~EventAwaits();
    EventAwaits(const EventAwaits&) = delete;
    EventAwaits& operator=(const EventAwaits&) = delete;

    // `raised` runs once, the first time `event` is raised (with `payload`: raised with
    // that text) after this call, unless the returned number is handed to Cancel first.
    long long Await(const std::string& event, const std::optional<std::string>& payload, Raised raised);
    // Stops a wait that ended otherwise; its event is no longer listened to for it.
    void Cancel(const std::string& event, long long id);

private:
    struct Waiter {
        long long id = 0;
        std::optional<std::string> payload;
        Raised raised;
    };
    struct Handler {
        EventAwaits* owner;
        game::OwnedEventName name;  // the bus keeps a view of the name while it is listened to
        std::vector<Waiter> waiting;
        game::OwnerToken token{this};  // last: off the bus before its name goes
        void On(const std::any& args);
    };
    void Subscribe();

    PayloadText text_;
    long long nextId_ = 0;
    // Handlers stay once made: a delivery may still be running one taken off the bus.
    std::map<std::string, std::unique_ptr<Handler>> handlers_;
};

// The events a sign-in raises once (the login phases and "GameStart"), remembered with
// their frame and payload text until the next logout, so an "await" typed after one of
// them answers at once instead of waiting for a raise that never comes. Its listeners
// stay for the whole run (a census sees them at every login alike).
class OnceASignIn {
public:
    struct Raise {
        int frame = 0;
        std::string seen;
    };

    // The events, in the order a sign-in raises them.
    static const std::vector<std::string>& Events();

    explicit OnceASignIn(EventAwaits::PayloadText text);
    ~OnceASignIn();
    OnceASignIn(const OnceASignIn&) = delete;
    OnceASignIn& operator=(const OnceASignIn&) = delete;

    // The raise of `event` in this sign-in (with `payload`: with that text); nothing for
    // an event raised more often, or not raised yet.
    std::optional<Raise> Raised(const std::string& event, const std::optional<std::string>& payload) const;

private:
    struct Slot {
        OnceASignIn* owner;
        game::OwnedEventName name;
        std::optional<Raise> raised;
        game::OwnerToken token{this};
        void On(const std::any& args);
        void Forget(const std::any&);
    };
    void Subscribe();

    EventAwaits::PayloadText text_;
    std::vector<std::unique_ptr<Slot>> slots_;  // the events', then the logout's
};

}  // namespace island
