#pragma once
// The lookups every window does of its parts: the object at `path` below `root`
// (Transform::Find's path) or its component T, null when either is missing.

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

inline GameObject* ObjectAt(const Transform& root, std::string_view path) {
    Transform* found = root.Find(path);
    return found ? &found->gameObject() : nullptr;
}

// Null below no root.
inline GameObject* ObjectAt(const Transform* root, std::string_view path) {
    return root ? ObjectAt(*root, path) : nullptr;
}

template <class T>
T* ComponentAt(const Transform& root, std::string_view path) {
    Transform* found = root.Find(path);
    return found ? found->gameObject().template GetComponent<T>() : nullptr;
}

}  // namespace engine
