/*
 * Builds a view that clips, a column inside it that grows with its rows, and a scroll component
 * joining the two. Callers get the view back and put their rows under its Content child.
 */
#include "ui/ClippedColumnPrefab.h"

#include <utility>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game::PrefabBuilder {

engine::GameObject& ClippedColumn(engine::GameObject& parent, std::string name, engine::Vector2 size) {
    engine::GameObject& view = Child(parent, std::move(name), size);
    view.AddComponent<engine::ui::RectMask2D>();
    // Starts with no height; the size fitter below sets it from the rows.
    engine::GameObject& content = Child(view, "Content", {size.x, 0});
    engine::ui::RectTransform& contentRect = Rect(content);
    contentRect.set_anchorMin({0, 1});
    contentRect.set_anchorMax({1, 1});
    // With the pivot on the top edge, added rows extend the column downwards and the first row
    // stays at the top.
    contentRect.set_pivot({0.5f, 1});
    // Rows keep the heights they were built with; the column grows to hold them all.
    auto* column = content.AddComponent<engine::ui::VerticalLayoutGroup>();
    column->set_childControlHeight(false);
    column->set_childForceExpandHeight(false);
    content.AddComponent<engine::ui::ContentSizeFitter>()->set_verticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    // Scrolling sits on the fixed view and moves the column, so the clipping edges stay still.
    auto* scroll = view.AddComponent<engine::ui::ScrollRect>();
    scroll->set_content(&contentRect);
    scroll->set_horizontal(false);
    return view;
}

}  // namespace game::PrefabBuilder
