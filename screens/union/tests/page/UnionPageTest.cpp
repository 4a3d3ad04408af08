// The tab bar and the union page's panel on hand-built objects: pages listen only while
// shown, the selected button grows, the navigation's second tap cycles the tabs, and
// "ToUnionPanel" selects a tab once, and every tab change hides the shop's item bubble.

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "core/EventCenter.h"
#include "core/Services.h"
#include "core/tests/TestEventNames.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "features/union/IShopItemDesc.h"
#include "screens/union/TabSelect.h"
#include "screens/union/UnionMainPanel.h"
#include "state/INavigation.h"
#include "ui/TabGroup.h"

namespace game::test {
namespace {

// A page that listens to "PageProbe" while shown, as the union's pages do with theirs.
class ProbePage final : public TabSelectItem {
public:
    void Show() override {
        TabSelectItem::Show();
        ++shows;
        EventCenter::AddListener(TestEventNames::PageProbe, EventCenter::SignalListener(this, &ProbePage::OnProbe),
                                 WhileShown());
    }
    void OnProbe() { ++heard; }
    int shows = 0;
    int heard = 0;
};

class UnionPageTest : public engine::test::EngineTest {
protected:
    // A bar of `count` tabs; `layouts` gives the buttons layout elements; the second page
    // has a canvas group, the third a canvas, the others neither.
    void Build(int count, bool layouts = true) {
        root_ = engine::GameObject::Create("UnionPanel");
        engine::GameObject* bar = engine::GameObject::Create("TabSelect");
        bar->transform().SetParent(&root_->transform());
        engine::GameObject* tabs = engine::GameObject::Create("Tabs");
        tabs->transform().SetParent(&bar->transform());
        std::vector<engine::Ref<TabButton>> buttons;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* tab = engine::GameObject::Create("Tab" + std::to_string(i));
            tab->transform().SetParent(&tabs->transform());
            auto* b = tab->AddComponent<TabButton>();
            b->button = tab->AddComponent<engine::ui::Button>();
            if (layouts) tab->AddComponent<engine::ui::LayoutElement>();
            buttons.push_back(b);
            engine::GameObject* page = engine::GameObject::Create("Page" + std::to_string(i));
            page->transform().SetParent(&bar->transform());
            if (i == 1) page->AddComponent<engine::ui::CanvasGroup>();
            if (i == 2) page->AddComponent<engine::ui::Canvas>();
            pages_.push_back(page->AddComponent<ProbePage>());
        }
        auto* group = tabs->AddComponent<TabGroup>();
        group->set_Buttons(buttons);
        group->Awake();
        group_ = group;
        main_ = bar->AddComponent<TabSelectMain>();
        main_->_tabGroup = group;
        for (auto* p : pages_) main_->_selectList.push_back(p);
        main_->Setup();
        panel_ = root_->AddComponent<UIUnionPanel>();
    }
    void TearDown() override {
        if (root_) engine::Destroy(root_);
        engine().RunFrame();
        EventCenter::RemoveAll();
        engine::test::EngineTest::TearDown();
    }
    int Shown() const {
        int n = 0;
        for (auto* p : pages_) n += p->Visible ? 1 : 0;
        return n;
    }

    engine::GameObject* root_ = nullptr;
    TabGroup* group_ = nullptr;
    TabSelectMain* main_ = nullptr;
    UIUnionPanel* panel_ = nullptr;
    std::vector<ProbePage*> pages_;
};

TEST_F(UnionPageTest, OnlyTheShownPageListens) {
    Build(3);
    EXPECT_EQ(main_->SelectedIndex(), -1);
    panel_->Show();
    EXPECT_EQ(main_->SelectedIndex(), 0);
    EventCenter::Invoke(TestEventNames::PageProbe);
    EXPECT_EQ(pages_[0]->heard, 1);
    // Shown again while shown, a page still hears each event once.
    pages_[0]->Show();
    EventCenter::Invoke(TestEventNames::PageProbe);
    EXPECT_EQ(pages_[0]->heard, 2);
    main_->SetDefaultSelectIndex(1);
    EventCenter::Invoke(TestEventNames::PageProbe);
    EXPECT_EQ(pages_[0]->heard, 2);
    EXPECT_EQ(pages_[1]->heard, 1);
    EXPECT_EQ(Shown(), 1);
    // The canvas-group page shows by alpha and interaction; the hidden plain page by its object.
    auto* cg = pages_[1]->gameObject().GetComponent<engine::ui::CanvasGroup>();
    EXPECT_EQ(cg->alpha(), 1.0f);
    EXPECT_TRUE(cg->blocksRaycasts());
    EXPECT_FALSE(pages_[0]->gameObject().activeSelf());
    // Hidden by its canvas group, the page stays enabled and no longer hears.
    panel_->ResetData();
    EXPECT_TRUE(pages_[1]->isActiveAndEnabled());
    EventCenter::Invoke(TestEventNames::PageProbe);
    EXPECT_EQ(pages_[1]->heard, 1);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(cg->alpha(), 0.0f);
    EXPECT_FALSE(pages_[2]->gameObject().GetComponent<engine::ui::Canvas>()->enabled());
}

TEST_F(UnionPageTest, TheSelectedButtonTakesTheLargeSize) {
    Build(3);
    main_->SetDefaultSelectIndex(2);
    auto size = [&](int i) {
        auto* l = group_->Buttons()[static_cast<std::size_t>(i)]->gameObject().GetComponent<engine::ui::LayoutElement>();
        return std::pair{l->preferredWidth(), l->preferredHeight()};
    };
    EXPECT_EQ(size(2), (std::pair{212.0f, 69.0f}));
    EXPECT_EQ(size(0), (std::pair{181.0f, 58.0f}));
}

TEST_F(UnionPageTest, ButtonsWithoutLayoutsKeepTheirSizeAndPagesStillShow) {
    Build(2, false);
    main_->SetDefaultSelectIndex(1);
    EXPECT_TRUE(pages_[1]->Visible);
    EXPECT_FALSE(pages_[0]->Visible);
}

TEST_F(UnionPageTest, TheNavigationsSecondTapCyclesTheTabs) {
    Build(3);
    const auto tapAgain = [](NavigationPageIndex page) {
        EventCenter::Invoke(EventNames::OnClickCurrentSelectTabAgain, static_cast<std::int32_t>(page));
    };
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        tapAgain(NavigationPageIndex::Union);
        seen.push_back(main_->SelectedIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
    tapAgain(NavigationPageIndex::Wheel);
    EXPECT_EQ(main_->SelectedIndex(), 0);
}

TEST_F(UnionPageTest, ToUnionPanelSelectsATabOnceAndDefaultsToTheFirst) {
    Build(3);
    EventCenter::Invoke(EventNames::ToUnionPanel, 2);
    EXPECT_EQ(main_->SelectedIndex(), 2);
    EventCenter::Invoke(EventNames::ToUnionPanel, 2);
    EXPECT_EQ(pages_[2]->shows, 1);
    EventCenter::Invoke(EventNames::ToUnionPanel, 0);
    EXPECT_EQ(main_->SelectedIndex(), 0);
    // An index past the buttons deselects every tab.
    EventCenter::Invoke(EventNames::ToUnionPanel, 7);
    EXPECT_EQ(main_->SelectedIndex(), -1);
    EXPECT_EQ(Shown(), 0);
}

// The shop's bubble, counted.
class CountingItemDesc final : public IShopItemDesc {
public:
    void Hide() override { ++hides; }
    void Show(engine::Vector3, const std::string&, float) override {}
    int hides = 0;
};

TEST_F(UnionPageTest, EveryTabChangeHidesTheShopsItemBubble) {
    CountingItemDesc bubble;
    Services::Provide<IShopItemDesc>(bubble, &bubble);
    Build(3);
    panel_->Show();
    EXPECT_EQ(bubble.hides, 1);
    group_->Buttons()[2]->button->onClick().Invoke();
    EXPECT_EQ(main_->SelectedIndex(), 2);
    EXPECT_EQ(bubble.hides, 2);
    // The same tab again is no change.
    EventCenter::Invoke(EventNames::ToUnionPanel, 2);
    EXPECT_EQ(bubble.hides, 2);
    panel_->ResetData();
    EXPECT_EQ(bubble.hides, 3);
    Services::RemoveAllFor(&bubble);
}

}  // namespace
}  // namespace game::test
