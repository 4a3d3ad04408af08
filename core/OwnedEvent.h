#pragma once
// Handlers by owner: a window or a card adds itself and removes itself again. Invoke
// calls a copy of the list, so a handler may add or remove handlers while it runs.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "core/Owner.h"

namespace game {

template <class... A>
class OwnedEvent {
public:
    using Handler = std::function<void(const A&...)>;
    void Add(Owner owner, Handler handler) { _handlers.emplace_back(owner, std::move(handler)); }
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
    std::vector<std::pair<Owner, Handler>> _handlers;
};

}  // namespace game
