#pragma once
// The lookup every window does of its parts: the component T of the object at `path`
// below `root` (Transform::Find's path), or null when the object or the component is
// missing.

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

template <class T>
T* ComponentAt(const Transform& root, std::string_view path) {
    Transform* found = root.Find(path);
    return found ? found->gameObject().template GetComponent<T>() : nullptr;
}

}  // namespace engine
