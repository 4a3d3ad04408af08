#pragma once
// Where the scene's shape changed, for what keeps work per subtree (the UI canvases'
// passes): the engine tells each change beside counting it in
// GameObject::hierarchyVersion. One observer, set by the library that needs it; only the
// engine's thread changes the scene.

namespace engine {

class Transform;

// `at` is the object that changed (made, re-parented, reordered, activated or
// deactivated, a component added, enabled, disabled or removed, about to be destroyed);
// `below` is false where only what is above it is concerned (a re-parented object's
// old parent).
using ShapeObserver = void (*)(const Transform& at, bool below);
void SetShapeObserver(ShapeObserver observer);

namespace detail {
void ShapeChangedAt(const Transform& at, bool below = true);
}  // namespace detail

}  // namespace engine
