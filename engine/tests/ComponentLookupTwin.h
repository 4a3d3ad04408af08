#pragma once

#include "engine/GameObject.h"

namespace engine::test {
// Adds the other file's Twin to `go`.
Component* AddOtherTwin(GameObject& go);
// The `side` of the other file's Twin on `go` (2), or 0 when it finds none.
int OtherTwinSide(const GameObject& go);
}  // namespace engine::test
