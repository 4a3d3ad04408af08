#pragma once
// The vertical list of the code-built windows: a scroll view named by the caller over a
// column anchored at its top, with a recycling list on the view. Beside the prefab
// pieces of assets/PrefabBuilder.h, which cannot know the list.

#include <string>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/ui/ScrollRect.h"

namespace game {

class VirtualList;

namespace PrefabBuilder {

struct ListViewStyle {
    // The column's name under the view (or under its "Viewport").
    std::string column = "List";
    // A "Viewport" child of the view's size holds the column and is the scroll view's
    // viewport; otherwise the view is its own.
    bool viewportChild = false;
    // Rows take the heights of their layout elements and the column grows to fit them;
    // otherwise each row keeps the height it was built with.
    bool fitRows = false;
    // The content moves up and down only; left off, a drag may also move it sideways
    // (the engine's default).
    bool verticalOnly = false;
    engine::ui::ScrollRect::MovementType movement = engine::ui::ScrollRect::MovementType::Elastic;
};

// The view `name` of `size` in `parent`; the list is on the view, the column at
// "<name>/<column>" (or "<name>/Viewport/<column>").
VirtualList& ListView(engine::GameObject& parent, std::string name, engine::Vector2 size,
                      const ListViewStyle& style = {});

// The style of lists whose rows size themselves (chat lines, friend rows): rows by their
// layout elements, vertical only, stopping at the ends.
ListViewStyle FittedRows(std::string column = "List");

}  // namespace PrefabBuilder

}  // namespace game
