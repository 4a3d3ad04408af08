#include "apps/island-client/EventAwaits.h"

#include <utility>

#include "core/EventCenter.h"
#include "engine/Event.h"

namespace island {

EventAwaits::EventAwaits(PayloadText text) : text_(std::move(text)) {
    game::EventCenter::Cleared() += engine::Event<>::Listener(this, &EventAwaits::Subscribe);
}

EventAwaits::~EventAwaits() {
    game::EventCenter::Cleared() -= engine::Event<>::Listener(this, &EventAwaits::Subscribe);
}

void EventAwaits::Await(const std::string& event, const std::optional<std::string>& payload, Raised raised) {
    auto& handler = handlers_[event];
    if (!handler) handler = std::make_unique<Handler>(Handler{this, game::OwnedEventName::FromRuntimeText(event), {}});
    // Added under a delivery of the same event, the listener is queued after that
    // delivery's own removal of it, so it stays.
    if (handler->waiting.empty())
        game::EventCenter::AddListener(handler->name, game::EventCenter::Listener(handler.get(), &Handler::On),
                                       handler.get());
    handler->waiting.push_back({payload, std::move(raised)});
}

void EventAwaits::Handler::On(const std::any& args) {
    const std::string seen = owner->text_ ? owner->text_(args) : std::string();
    std::vector<Waiter> due;
    std::erase_if(waiting, [&](Waiter& w) {
        if (w.payload && *w.payload != seen) return false;
        due.push_back(std::move(w));
        return true;
    });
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

}  // namespace island
