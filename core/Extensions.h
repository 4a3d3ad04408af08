#pragma once
// Small generic helpers over collections.

#include <utility>

namespace game::Extensions {

// Calls `action` on each item in order.
template <class Items, class Action>
void ForEach(Items&& items, Action&& action) {
    for (auto&& item : items) action(item);
}

}  // namespace game::Extensions
