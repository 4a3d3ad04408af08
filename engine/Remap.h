#pragma once
// Copies of objects keep references into their own tree: a copied component points each
// reference that named a part of the original at the copy's part.

#include <vector>

#include "engine/GameObject.h"

namespace engine {

// Points a copied component's reference into the original's tree at the copy's own
// object; a reference outside the copied tree (or null) stays as it is.
template <class T>
void Remap(const CloneMap& map, Ref<T>& ref) {
    if (ref) ref = map.Map(ref.get());
}
template <class T>
void Remap(const CloneMap& map, std::vector<Ref<T>>& refs) {
    for (auto& ref : refs) Remap(map, ref);
}

}  // namespace engine
