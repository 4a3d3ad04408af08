#pragma once
// Looking up an asset's parts (states, clips, animations, entries) by name.

#include <string_view>
#include <vector>

namespace engine::assets {

// The first element whose `name` is `n`, or null.
template <class T>
const T* FindNamed(const std::vector<T>& list, std::string_view n) {
    for (const T& item : list)
        if (item.name == n) return &item;
    return nullptr;
}

}  // namespace engine::assets
