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
    // that text) after this call.
    void Await(const std::string& event, const std::optional<std::string>& payload, Raised raised);

private:
    struct Waiter {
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
    // Handlers stay once made: a delivery may still be running one taken off the bus.
    std::map<std::string, std::unique_ptr<Handler>> handlers_;
};

}  // namespace island
