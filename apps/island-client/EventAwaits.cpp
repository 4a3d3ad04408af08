/*
 * Tells waiters when an event is raised, and remembers which one-time events a sign-in has already
 * raised. EventAwaits keeps a Handler per event name, puts it on the bus with its first waiter and
 * takes it off with its last, while OnceASignIn keeps its slots on the bus throughout. Both
 * subscribe again when the bus reports that it was cleared, since clearing drops their listeners.
 */
#include "apps/island-client/EventAwaits.h"

#include <utility>

#include "core/EventCenter.h"
#include "engine/Event.h"
#include "engine/Time.h"

namespace island {

EventAwaits::EventAwaits(PayloadText text) : text_(std::move(text)) {
    game::EventCenter::Cleared() += engine::Event<>::Listener(this, &EventAwaits::Subscribe);
}

EventAwaits::~EventAwaits() {
    game::EventCenter::Cleared() -= engine::Event<>::Listener(this, &EventAwaits::Subscribe);
}

long long EventAwaits::Await(const std::string& event, const std::optional<std::string>& payload, Raised raised) {
    auto& handler = handlers_[event];
    if (!handler) handler = std::make_unique<Handler>(Handler{this, game::OwnedEventName::FromRuntimeText(event), {}});
    // Added under a delivery of the same event, the listener is queued after that
    // delivery's own removal of it, so it stays.
    if (handler->waiting.empty())
        game::EventCenter::AddListener(handler->name, game::EventCenter::Listener(handler.get(), &Handler::On),
                                       handler.get());
    const long long id = ++nextId_;
    handler->waiting.push_back({id, payload, std::move(raised)});
    return id;
}

void EventAwaits::Cancel(const std::string& event, long long id) {
    const auto it = handlers_.find(event);
    if (it == handlers_.end()) return;
    Handler& handler = *it->second;
    // The bus is touched only when this call took out the last waiter. A wait already answered, or
    // an unknown number, erases nothing and leaves the listener alone.
    if (std::erase_if(handler.waiting, [id](const Waiter& w) { return w.id == id; }) > 0 && handler.waiting.empty())
        game::EventCenter::RemoveListener(handler.name, game::EventCenter::Listener(&handler, &Handler::On));
}

void EventAwaits::Handler::On(const std::any& args) {
    const std::string seen = owner->text_ ? owner->text_(args) : std::string();
    std::vector<Waiter> due;
    // Due waiters move out of the list before any callback runs, so a callback may call Await or
    // Cancel without disturbing this pass. With waiters for "a", for "b" and for no payload, a
    // raise read as "a" takes the first and third and leaves the second.
    std::erase_if(waiting, [&](Waiter& w) {
        if (w.payload && *w.payload != seen) return false;
        due.push_back(std::move(w));
        return true;
    });
    // Off the bus before the callbacks: one that awaits the same event again finds the list empty
    // and adds the listener anew, which a later removal would take away.
    if (!due.empty() && waiting.empty())
        game::EventCenter::RemoveListener(name, game::EventCenter::Listener(this, &Handler::On));
    for (auto& w : due) w.raised(seen);
}

void EventAwaits::Subscribe() {
    for (auto& [name, handler] : handlers_)
        if (!handler->waiting.empty())
            game::EventCenter::AddListener(handler->name, game::EventCenter::Listener(handler.get(), &Handler::On),
                                           handler.get());
}

const std::vector<std::string>& OnceASignIn::Events() {
    static const std::vector<std::string> events = {
        std::string(game::EventNames::PreGameStartLoadingPhase0), std::string(game::EventNames::PreGameStartLoadingPhase1),
        std::string(game::EventNames::PreGameStartLoadingPhase2), std::string(game::EventNames::PreGameStartLoadingPhase3),
        std::string(game::EventNames::PreGameStartLoadingPhase4), std::string(game::EventNames::GameStart)};
    return events;
}

OnceASignIn::OnceASignIn(EventAwaits::PayloadText text) : text_(std::move(text)) {
    for (const std::string& event : Events())
        slots_.push_back(std::make_unique<Slot>(Slot{this, game::OwnedEventName::FromRuntimeText(event), std::nullopt}));
    // The logout slot has to stay last: the loops over the events stop one short of the end, so
    // six events fill slots 0 to 5 and logout is slot 6.
    slots_.push_back(std::make_unique<Slot>(
        Slot{this, game::OwnedEventName::FromRuntimeText(std::string(game::EventNames::Logout.name())), std::nullopt}));
    Subscribe();
    game::EventCenter::Cleared() += engine::Event<>::Listener(this, &OnceASignIn::Subscribe);
}

OnceASignIn::~OnceASignIn() {
    game::EventCenter::Cleared() -= engine::Event<>::Listener(this, &OnceASignIn::Subscribe);
}

void OnceASignIn::Subscribe() {
    for (std::size_t i = 0; i + 1 < slots_.size(); ++i)
        game::EventCenter::AddListener(slots_[i]->name, game::EventCenter::Listener(slots_[i].get(), &Slot::On),
                                       slots_[i].get());
    Slot& logout = *slots_.back();
    game::EventCenter::AddListener(logout.name, game::EventCenter::Listener(&logout, &Slot::Forget), &logout);
}

std::optional<OnceASignIn::Raise> OnceASignIn::Raised(const std::string& event,
                                                      const std::optional<std::string>& payload) const {
    for (std::size_t i = 0; i + 1 < slots_.size(); ++i) {
        const Slot& slot = *slots_[i];
        if (slot.name.str() != event) continue;
        // A raise with another payload text counts as none. When nothing was raised yet, the next
        // line returns an empty optional.
        if (slot.raised && payload && *payload != slot.raised->seen) return std::nullopt;
        return slot.raised;
    }
    return std::nullopt;
}

void OnceASignIn::Slot::On(const std::any& args) {
    // The first raise of the sign-in is the one an await is told of.
    if (!raised) raised = Raise{engine::Time::frameCount(), owner->text_ ? owner->text_(args) : std::string()};
}

void OnceASignIn::Slot::Forget(const std::any&) {
    // After this the next sign-in's first raise is recorded again, because On fills only an empty
    // slot.
    for (auto& slot : owner->slots_) slot->raised.reset();
}

}  // namespace island
