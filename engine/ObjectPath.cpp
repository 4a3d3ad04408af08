/*
 * Builds the path from the object upwards, prepending each parent's name; a root gives its name
 * alone.
 */
#include "engine/ObjectPath.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* up = go.transform().parent(); up; up = up->parent()) path = up->gameObject().name() + "/" + path;
    return path;
}

}  // namespace engine
