#pragma once
// The clipped page of the code-built windows whose text runs long (rule pages): a view
// whose column scrolls up and down within it and is clipped at its edges, so nothing it
// holds lies over the window's other parts. Beside the prefab pieces of
// assets/PrefabBuilder.h.

#include <string>

#include "engine/EngineFwd.h"
#include "engine/Math.h"

namespace game::PrefabBuilder {

// The view `name` of `size` in `parent`, with its column "<name>/Content": as wide as the
// view, anchored at its top and as tall as its rows. Returns the view.
engine::GameObject& ClippedColumn(engine::GameObject& parent, std::string name, engine::Vector2 size);

}  // namespace game::PrefabBuilder
