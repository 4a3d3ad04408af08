// The drop-down list pressed where a finger would: its list of options over what lies
// around, the option pressed, and the blocker beside it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Press.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UIFixture.h"
#include "features/settings/Dropdown.h"

namespace game::test {
namespace {

using engine::Vector2;

class DropdownTest : public engine::ui::test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        auto* rect = Rect("Drop", {0, 200}, {300, 80});
        rect->gameObject().AddComponent<engine::ui::Image>();
        caption = Graphic<engine::ui::Text>("Label", {0, 0}, {280, 80}, &rect->gameObject());
        drop = rect->gameObject().AddComponent<Dropdown>();
        drop->AddOptions({"Alpha", "Beta", "Gamma"});
        drop->onValueChanged().AddListener([this](int v) { changes.push_back(v); });
        engine().RunFrame();
    }

    // Where a finger goes down and lifts, a frame apart, as the tap command's does.
    void PressAt(Vector2 at) {
        engine::ui::PressDown(at);
        engine().RunFrame();
        engine::ui::PressUp(at);
        engine().RunFrame();
    }
    Vector2 ItemCenter(int i) {
        engine::Transform* item = drop->list() ? drop->list()->transform().Find("Item" + std::to_string(i)) : nullptr;
        EXPECT_NE(item, nullptr) << "no shown option " << i;
        return item ? engine::ui::ScreenCenterOf(item->gameObject()) : Vector2{-1, -1};
    }

    Dropdown* drop = nullptr;
    engine::ui::Text* caption = nullptr;
    std::vector<int> changes;
};

TEST_F(DropdownTest, APressOpensAListOfTheOptionsAFingerCanReach) {
    EXPECT_EQ(caption->text(), "Alpha");
    PressAt(engine::ui::ScreenCenterOf(drop->gameObject()));
    ASSERT_TRUE(drop->IsExpanded());
    ASSERT_NE(drop->list(), nullptr);
    ASSERT_NE(drop->blocker(), nullptr);
    // Something drawn later over where the list opens is beneath the list.
    Graphic("Cover", {0, 0}, {600, 600});
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& item = drop->list()->transform().Find("Item" + std::to_string(i))->gameObject();
        auto* toggle = item.GetComponent<engine::ui::Toggle>();
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->isOn(), i == 0) << "the chosen option is marked";
        EXPECT_EQ(item.transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>()->text(),
                  drop->options()[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(engine::ui::IsPressableNow(*toggle)) << i;
        EXPECT_TRUE(engine::ui::ReachAt(ItemCenter(i)).Reaches(item)) << "option " << i << " lies on top";
    }
    // Beside the list the blocker takes the press, over the drop-down itself too.
    EXPECT_TRUE(engine::ui::ReachAt({5, 5}).Reaches(*drop->blocker()));
    EXPECT_TRUE(engine::ui::ReachAt(engine::ui::ScreenCenterOf(drop->gameObject())).Reaches(*drop->blocker()));
}

// While the input is held, the game canvas's blocker of every touch (its own canvas at
// order 1000) lies over everything, an open list too.
TEST_F(DropdownTest, TheBlockerOfEveryTouchHoldsAnOpenList) {
    PressAt(engine::ui::ScreenCenterOf(drop->gameObject()));
    ASSERT_TRUE(drop->IsExpanded());
    auto* all = Graphic("DisableAll", {0, 0}, {4000, 4000});
    auto* allCanvas = all->gameObject().AddComponent<engine::ui::Canvas>();
    allCanvas->set_overrideSorting(true);
    allCanvas->set_sortingOrder(1000);
    engine().RunFrame();
    EXPECT_TRUE(engine::ui::ReachAt(ItemCenter(1)).Reaches(all->gameObject()));
    PressAt(ItemCenter(1));
    EXPECT_EQ(drop->value(), 0) << "no option is picked through the blocker";
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, PressesPickAnOptionOrCloseTheListAndKeepTheValue) {
    enum Where { OnDrop, Item0, Item1, Item2, Beside };
    struct Case {
        const char* what;
        std::vector<Where> presses;
        int value;
        std::vector<int> changes;
        std::string caption;
        bool expanded;
    } cases[] = {
        {"open", {OnDrop}, 0, {}, "Alpha", true},
        {"pick the second", {OnDrop, Item1}, 1, {1}, "Beta", false},
        {"pick the last, then the first", {OnDrop, Item2, OnDrop, Item0}, 0, {2, 0}, "Alpha", false},
        {"pick the one chosen", {OnDrop, Item0}, 0, {}, "Alpha", false},
        {"press beside", {OnDrop, Beside}, 0, {}, "Alpha", false},
        {"press the drop-down again", {OnDrop, OnDrop}, 0, {}, "Alpha", false},
        {"beside, then open again and pick", {OnDrop, Beside, Item1, OnDrop, Item1}, 1, {1}, "Beta", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drop->Hide();
        drop->SetValueWithoutNotify(0);
        changes.clear();
        engine().RunFrame();
        for (Where w : c.presses) {
            if (w == OnDrop) PressAt(engine::ui::ScreenCenterOf(drop->gameObject()));
            else if (w == Beside) PressAt({5, 5});
            else if (drop->IsExpanded()) PressAt(ItemCenter(w - Item0));
            else PressAt(At({0, 200.0f - 80.0f * static_cast<float>(w - Item0 + 1)}));  // where it showed: nothing there now
        }
        EXPECT_EQ(drop->value(), c.value);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(caption->text(), c.caption);
        EXPECT_EQ(drop->IsExpanded(), c.expanded);
        EXPECT_EQ(drop->list() != nullptr, c.expanded);
        EXPECT_EQ(drop->blocker() != nullptr, c.expanded);
    }
}

TEST_F(DropdownTest, NotInteractableOrHiddenItShowsNoList) {
    drop->set_interactable(false);
    PressAt(engine::ui::ScreenCenterOf(drop->gameObject()));
    EXPECT_FALSE(drop->IsExpanded());
    EXPECT_EQ(drop->list(), nullptr);

    drop->set_interactable(true);
    PressAt(engine::ui::ScreenCenterOf(drop->gameObject()));
    ASSERT_TRUE(drop->IsExpanded());
    engine::Ref<engine::GameObject> blocker = drop->blocker();
    drop->gameObject().SetActive(false);
    EXPECT_FALSE(drop->IsExpanded());
    EXPECT_FALSE(blocker->activeSelf()) << "no press is swallowed once the drop-down has gone";
    engine().RunFrame();
    EXPECT_FALSE(blocker) << "the blocker goes with the list";
}

TEST_F(DropdownTest, AListWithNoRoomBelowOpensUpwards) {
    drop->gameObject().GetComponent<engine::ui::RectTransform>()->set_anchoredPosition(
        {0, -engine::Screen::height() / 2.0f + 100});
    PressAt(engine::ui::ScreenCenterOf(drop->gameObject()));
    ASSERT_TRUE(drop->IsExpanded());
    for (int i = 0; i < 3; ++i) {
        const Vector2 at = ItemCenter(i);
        EXPECT_GT(at.y, engine::ui::ScreenCenterOf(drop->gameObject()).y) << i;
        EXPECT_FALSE(engine::ui::OffScreenCenter(
            *drop->list()->transform().Find("Item" + std::to_string(i))->gameObject().GetComponent<engine::ui::Toggle>()));
    }
    PressAt(ItemCenter(2));
    EXPECT_EQ(drop->value(), 2);
}

}  // namespace
}  // namespace game::test
