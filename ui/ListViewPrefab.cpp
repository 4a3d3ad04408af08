#include "ui/ListViewPrefab.h"

#include <utility>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "ui/VirtualList.h"

namespace game::PrefabBuilder {

VirtualList& ListView(engine::GameObject& parent, std::string name, engine::Vector2 size, const ListViewStyle& style) {
    engine::GameObject& scroll = Child(parent, std::move(name), size);
    engine::GameObject& holder = style.viewportChild ? Child(scroll, "Viewport", size) : scroll;
    // The viewport clips its rows: one scrolled out of it takes no press meant for what
    // shows there.
    holder.AddComponent<engine::ui::RectMask2D>();
    // Stretched across the view by its anchors: a width of its own would add to the view's.
    engine::GameObject& column = Child(holder, style.column, {0, 0});
    engine::ui::RectTransform& columnRect = Rect(column);
    columnRect.set_anchorMin({0, 1});
    columnRect.set_anchorMax({1, 1});
    columnRect.set_pivot({0.5f, 1});
    auto* layout = column.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->set_childControlHeight(style.fitRows);
    layout->set_childForceExpandHeight(false);
    if (style.fitRows)
        column.AddComponent<engine::ui::ContentSizeFitter>()->set_verticalFit(
            engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto* scrollRect = scroll.AddComponent<engine::ui::ScrollRect>();
    scrollRect->set_content(&columnRect);
    scrollRect->set_viewport(&Rect(holder));
    if (style.verticalOnly) scrollRect->set_horizontal(false);
    scrollRect->set_movementType(style.movement);
    return *scroll.AddComponent<VirtualList>();
}

ListViewStyle FittedRows(std::string column) {
    return {.column = std::move(column),
            .fitRows = true,
            .verticalOnly = true,
            .movement = engine::ui::ScrollRect::MovementType::Clamped};
}

}  // namespace game::PrefabBuilder
