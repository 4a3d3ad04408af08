// The shared list builder: the column spans its view whatever the style, the scroll view
// scrolls that column in the right viewport, and fitted rows take their own heights.

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ListViewPrefab.h"
#include "ui/VirtualList.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

using ListViewPrefabTest = WidgetsTest;

TEST_F(ListViewPrefabTest, TheColumnSpansItsViewInEveryStyle) {
    struct Case {
        const char* name;
        PrefabBuilder::ListViewStyle style;
        const char* columnPath;
        const char* viewportPath;
    };
    const Case cases[] = {
        {"fixed rows", {}, "List", ""},
        {"named column", {.column = "Content"}, "Content", ""},
        {"viewport child", {.viewportChild = true}, "Viewport/List", "Viewport"},
        {"fitted rows", PrefabBuilder::FittedRows(), "List", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* window = UiObject(std::string("Window ") + c.name);
        VirtualList& list = PrefabBuilder::ListView(*window, "Scroll", {960, 800}, c.style);
        engine::Transform* column = list.transform().Find(c.columnPath);
        ASSERT_NE(column, nullptr);
        auto* columnRect = column->gameObject().GetComponent<engine::ui::RectTransform>();
        columnRect->SyncUpwards();
        EXPECT_FLOAT_EQ(columnRect->rect().width, 960) << "as wide as its view, not wider";
        auto* scroll = list.gameObject().GetComponent<engine::ui::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->content(), columnRect);
        engine::Transform* viewport = *c.viewportPath ? list.transform().Find(c.viewportPath) : &list.transform();
        EXPECT_EQ(scroll->viewport(), viewport->gameObject().GetComponent<engine::ui::RectTransform>());
        const bool fitted = column->gameObject().GetComponent<engine::ui::ContentSizeFitter>() != nullptr;
        EXPECT_EQ(fitted, c.style.fitRows);
        EXPECT_EQ(column->gameObject().GetComponent<engine::ui::VerticalLayoutGroup>()->childControlHeight(),
                  c.style.fitRows);
    }
}

}  // namespace
}  // namespace game::test
