#pragma once
// Points a copied component's reference into the original's tree at the copy's own
// object; references outside the copied tree stay.

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game::scene {

inline void Remap(const engine::CloneMap& map, engine::Ref<engine::GameObject>& ref) {
    if (ref) ref = map.Map(ref.get());
}

template <class T>
void Remap(const engine::CloneMap& map, engine::Ref<T>& ref) {
    if (ref) ref = map.Map(ref.get());
}

}  // namespace game::scene
