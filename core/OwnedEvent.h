#pragma once
// Handlers by owner: a window or a card adds its handler under an owner scope, and it goes
// when that scope ends (Services::RemoveAllFor(owner): the object's destruction for
// `this`, the next disable for WhileEnabled(), ...) or with the event. Remove(owner) takes
// them off sooner. Invoke calls a copy of the list, so a handler may add or remove
// handlers while it runs. A copy has the original's handlers; their scopes end only the
// original's.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/Listen.h"
#include "core/Owner.h"

namespace game {

template <class... A>
class OwnedEvent {
public:
    using Handler = std::function<void(const A&...)>;

    OwnedEvent() = default;
    OwnedEvent(const OwnedEvent& other) : _handlers(other._handlers) {}
    OwnedEvent& operator=(const OwnedEvent& other) {
        _handlers = other._handlers;
        return *this;
    }

    void Add(Owner owner, Handler handler) {
        _handlers.emplace_back(owner, std::move(handler));
        // One connection per owner and scope: its end takes all the owner's handlers.
        if (std::find(_scoped.begin(), _scoped.end(), owner) != _scoped.end()) return;
        _scoped.push_back(owner);
        if (!_self) _self = std::make_shared<OwnedEvent*>(this);
        detail::KeepUntilScopeEnds(owner, engine::Connection([self = std::weak_ptr<OwnedEvent*>(_self), owner] {
                                       if (auto event = self.lock()) (*event)->EndScope(owner);
                                   }));
    }
    void Remove(Owner owner) { std::erase_if(_handlers, [owner](const auto& h) { return h.first == owner; }); }
    bool Has(Owner owner) const {
        return std::any_of(_handlers.begin(), _handlers.end(), [owner](const auto& h) { return h.first == owner; });
    }
    std::size_t Count() const { return _handlers.size(); }
    void Invoke(const A&... args) const {
        const auto copy = _handlers;
        for (const auto& [owner, handler] : copy)
            if (handler) handler(args...);
    }

private:
    void EndScope(Owner owner) {
        Remove(owner);
        std::erase(_scoped, owner);
    }

    std::vector<std::pair<Owner, Handler>> _handlers;
    // The owners whose scope's end is filed; and what the filed ends hold to find the event.
    std::vector<Owner> _scoped;
    std::shared_ptr<OwnedEvent*> _self;
};

}  // namespace game
