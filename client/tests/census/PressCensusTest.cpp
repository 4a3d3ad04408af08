// The census's finger on a small screen of its own: a recycling list whose last row has a
// shape of its own, scrolled into view and pressed; a control sliding in pressed once it
// stands still; a control past the screen's edge named where it lies.

#include <gtest/gtest.h>

#include <string>

#include "client/tests/census/PressCensus.h"
#include "engine/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "ui/VirtualList.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

using engine::ui::Button;
using engine::ui::RectTransform;

class PressCensusTest : public WidgetsTest {
protected:
    static constexpr int Rows = 30;
    static constexpr float RowHeight = 100;

    void SetUp() override {
        WidgetsTest::SetUp();
        screen = &Rect("Screen", {0, 0}, {1080, 1920})->gameObject();
        RectTransform* view = Rect("Scroll", {0, 0}, {600, 500}, screen);
        view->gameObject().AddComponent<engine::ui::RectMask2D>();
        RectTransform* content = Rect("Content", {0, 0}, {0, 0}, &view->gameObject(), {0, 1}, {1, 1});
        content->set_pivot({0.5f, 1});
        content->gameObject().AddComponent<engine::ui::VerticalLayoutGroup>()->set_childForceExpandHeight(false);
        content->gameObject().AddComponent<engine::ui::ContentSizeFitter>()->set_verticalFit(
            engine::ui::ContentSizeFitter::FitMode::PreferredSize);
        auto* scroll = view->gameObject().AddComponent<engine::ui::ScrollRect>();
        scroll->set_content(content);
        scroll->set_horizontal(false);
        scroll->set_movementType(engine::ui::ScrollRect::MovementType::Clamped);
        list = view->gameObject().AddComponent<VirtualList>();
        list->GetItemPrefabIndex += VirtualList::PrefabIndexChooser::Listener([](int index) { return index == Rows - 1 ? 1 : 0; });
        list->OnRequestItem += engine::Event<VirtualListItem&>::Listener([this](VirtualListItem& item) {
            item.itemObject->set_name(std::to_string(item.Index));
            auto* button = item.itemObject->GetComponentInChildren<Button>();
            button->onClick().RemoveAllListeners();
            const int index = item.Index;
            button->onClick().AddListener([this, index] { pressed.push_back(index); });
        });
        list->SetItemPrefabs({Row("Row", "Open"), Row("MoreRow", "More")});
        list->Rebuild(Rows);
        for (int i = 0; i < 40; ++i) list->UpdatePass();
    }

    engine::Ref<engine::GameObject> Row(const std::string& name, const std::string& buttonName) {
        engine::GameObject* row = engine::GameObject::CreateTemplate(name);
        row->AddComponent<RectTransform>()->set_sizeDelta({600, RowHeight});
        row->AddComponent<engine::ui::LayoutElement>()->set_preferredHeight(RowHeight);
        Graphic(buttonName, {0, 0}, {200, 80}, row)->gameObject().AddComponent<Button>();
        return row;
    }

    PressCensus::Show Shown() {
        return [this]() -> engine::GameObject* { return screen; };
    }

    engine::GameObject* screen = nullptr;
    VirtualList* list = nullptr;
    std::vector<int> pressed;
};

TEST_F(PressCensusTest, TheListScrollsOnUntilItsLastRowsShapeIsPressed) {
    PressCensus census(engine());
    census.Run("Screen", Shown());
    EXPECT_TRUE(census.findings().empty()) << census.findings().front().name << ": " << census.findings().front().detail;
    // One row of each shape: the first shown, and the "More" row at the list's end.
    EXPECT_EQ(census.presses(), 2);
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed.front(), 0);
    EXPECT_EQ(pressed.back(), Rows - 1);
}

// Moves its object across by a step a frame until it reaches its place: a panel sliding in.
class SlideIn : public engine::Component {
public:
    void Update() override {
        auto& rect = static_cast<RectTransform&>(transform());
        if (rect.anchoredPosition().x < 300) rect.set_anchoredPosition({rect.anchoredPosition().x + 150, 0});
    }
};

TEST_F(PressCensusTest, AControlSlidingInIsPressedOnceItStandsStill) {
    engine::GameObject* panel = &Rect("Panel", {0, 0}, {1080, 1920})->gameObject();
    auto* sliding = Graphic("Sliding", {-300, 0}, {120, 120}, panel)->gameObject().AddComponent<Button>();
    int clicks = 0;
    sliding->onClick().AddListener([&] { ++clicks; });
    sliding->gameObject().AddComponent<SlideIn>();
    PressCensus census(engine());
    census.Run("Panel", [panel] { return panel; });
    // Pressed as it moved, the finger would lift where the button no longer is.
    EXPECT_TRUE(census.findings().empty()) << census.findings().front().name << ": " << census.findings().front().detail;
    EXPECT_EQ(clicks, 1);
}

TEST_F(PressCensusTest, AControlPastTheScreensEdgeIsNamedWhereItLies) {
    auto* away = Graphic("Away", {700, 0}, {120, 120}, screen)->gameObject().AddComponent<Button>();
    away->onClick().AddListener([] {});
    PressCensus census(engine());
    census.Run("Screen", Shown());
    ASSERT_EQ(census.findings().size(), 1u) << "the rows out of the list's view are the list's to show";
    EXPECT_EQ(census.findings().front().name, "Screen:Away");
    EXPECT_EQ(census.findings().front().detail, "lies off the screen at (1240, 960)");
}

}  // namespace
}  // namespace game::test
