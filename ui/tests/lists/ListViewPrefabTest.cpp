// The shared list builder: the column spans its view whatever the style, the scroll view
// scrolls that column in the right viewport, fitted rows take their own heights, and a
// list longer than its view reaches its last row in every style.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Press.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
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

// A list longer than its view, whether its rows keep the height they were built with or
// size themselves: its column spans every row, so the view scrolls down to the last one;
// put back at its top and rebuilt, it fills from its first row down, each row staying
// where it was put, so a finger on a row meets the row it saw.
TEST_F(ListViewPrefabTest, ALongListScrollsToItsLastRowAndARebuiltOneFillsFromItsTop) {
    constexpr int Rows = 30;
    constexpr float RowHeight = 150, ViewHeight = 800;
    struct Case {
        const char* name;
        PrefabBuilder::ListViewStyle style;
    };
    const Case cases[] = {
        {"fixed rows", {}},
        {"named column, vertical only", {.column = "Content", .verticalOnly = true}},
        {"viewport child", {.viewportChild = true}},
        {"fitted rows", PrefabBuilder::FittedRows()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* window = UiObject(std::string("Window ") + c.name);
        VirtualList& list = PrefabBuilder::ListView(*window, "Scroll", {960, ViewHeight}, c.style);
        auto* scroll = list.gameObject().GetComponent<engine::ui::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        engine::GameObject* row = engine::GameObject::CreateTemplate("Row");
        row->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({960, c.style.fitRows ? 0 : RowHeight});
        if (c.style.fitRows) row->AddComponent<engine::ui::LayoutElement>()->set_preferredHeight(RowHeight);
        list.SetItemPrefabs({row});

        // Edges of a row below the view's top.
        auto edges = [&](const VirtualListItem& item) {
            engine::Vector3 r[4], v[4];
            item.rectTransform->GetWorldCorners(r);
            scroll->viewport()->GetWorldCorners(v);
            return std::pair(v[1].y - r[1].y, v[1].y - r[0].y);
        };
        auto fillsFromTheTop = [&](const char* when) {
            SCOPED_TRACE(when);
            std::map<const engine::GameObject*, std::pair<int, float>> placed;
            for (int frame = 0; frame < 60; ++frame) {
                engine().RunFrames(1);
                if (!list.items().empty()) {
                    EXPECT_EQ(list.items().front().Index, 0) << "frame " << frame;
                }
                for (const VirtualListItem& item : list.items()) {
                    const float top = edges(item).first;
                    auto [at, fresh] = placed.try_emplace(item.itemObject, item.Index, top);
                    if (!fresh && at->second.first == item.Index) {
                        EXPECT_NEAR(at->second.second, top, 0.5f) << "row " << item.Index << ", frame " << frame;
                    }
                    at->second = {item.Index, top};
                }
            }
            ASSERT_FALSE(list.items().empty());
            EXPECT_NEAR(edges(list.items().front()).first, 0, 0.5f);
            EXPECT_GE(edges(list.items().back()).second, ViewHeight) << "the live rows cover the view";
        };

        list.Rebuild(Rows);
        fillsFromTheTop("opened");
        EXPECT_FLOAT_EQ(scroll->content()->rect().height, Rows * RowHeight) << "the column spans every row";

        scroll->set_verticalNormalizedPosition(0);
        engine().RunFrames(120);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
        ASSERT_FALSE(list.items().empty());
        EXPECT_EQ(list.items().back().Index, Rows - 1);
        EXPECT_NEAR(edges(list.items().back()).second, ViewHeight, 0.5f) << "the last row ends at the view's end";

        scroll->set_verticalNormalizedPosition(1);
        list.Rebuild(Rows);
        fillsFromTheTop("rebuilt after a scroll");
    }
}

// A row scrolled out of the view takes no press: the finger at its centre, over the window
// around the list, never reaches it (a reopened pass list scrolled down had its rows above
// the view cover the window's medal, level and progress bar).
TEST_F(ListViewPrefabTest, ARowOutsideTheViewTakesNoPress) {
    for (const bool viewportChild : {false, true}) {
        SCOPED_TRACE(viewportChild ? "viewport child" : "the view its own viewport");
        engine::GameObject* window = UiObject(viewportChild ? "Window child" : "Window own");
        VirtualList& list = PrefabBuilder::ListView(*window, "Scroll", {600, 400}, {.viewportChild = viewportChild});
        auto* scroll = list.gameObject().GetComponent<engine::ui::ScrollRect>();
        engine::GameObject* row = engine::GameObject::CreateTemplate("Row");
        row->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({600, 150});
        row->AddComponent<engine::ui::Image>();
        row->AddComponent<engine::ui::Button>();
        list.SetItemPrefabs({row});
        list.Rebuild(30);
        engine().RunFrames(2);
        scroll->set_verticalNormalizedPosition(0.5f);
        engine().RunFrames(30);
        int outside = 0;
        for (const VirtualListItem& item : list.items()) {
            const engine::Vector2 centre = engine::ui::ScreenCenterOf(*item.itemObject);
            if (engine::ui::RectTransformUtility::RectangleContainsScreenPoint(*scroll->viewport(), centre)) continue;
            ++outside;
            const auto* button = item.itemObject->GetComponent<engine::ui::Button>();
            EXPECT_FALSE(engine::ui::IsPressableNow(*button)) << "row " << item.Index;
            EXPECT_FALSE(engine::ui::ReachAt(centre).Reaches(*item.itemObject)) << "row " << item.Index;
        }
        EXPECT_GT(outside, 0) << "the list keeps live rows beyond its view";
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(window, {}))
            EXPECT_NE(fault.what, "takes a press outside its list's viewport") << fault.path;
    }
}

}  // namespace
}  // namespace game::test
