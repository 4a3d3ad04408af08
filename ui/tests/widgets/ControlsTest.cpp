// The select-all toggles, tabs, swap toggle, the centring scroll's pages and drag rule,
// the tweening grid, the button animator switch, the keyed image and the count-up.

#include <gmock/gmock.h>

#include <vector>

#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/RuleItems.h"
#include "ui/ScrollToCenterChild.h"
#include "ui/SelectAllMainToggle.h"
#include "ui/TabGroup.h"
#include "ui/TweenableGrid.h"
#include "ui/UIBtnAnimatorOptimize.h"
#include "ui/UIExtensions.h"
#include "ui/UIImageManager.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

// ---- select-all ----

class SelectAllTest : public WidgetsTest {
protected:
    // Sets up four list indices of two kinds: 0 to 2 are rows with a component, 3 is a bare
    // callback. Every test therefore sees both ways in which the main toggle reaches a row.
    void SetUp() override {
        WidgetsTest::SetUp();
        engine::GameObject* toggleObject = UiObject("SelectAll");
        toggle = toggleObject->AddComponent<engine::ui::Toggle>();
        main = toggleObject->AddComponent<SelectAllMainToggle>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* row = UiObject("Row" + std::to_string(i));
            row->AddComponent<engine::ui::Image>();
            rows.push_back(row->AddComponent<SelectAllSubToggle>());
            // Ties the row to its index; the main toggle's set holds these indices, not the rows.
            rows.back()->Init(i, main);
        }
        // Row 3 is not bound to a component: its action records what it is told.
        main->SetSelectAllChangeCallback(3, [this](int index, bool isSelect) { told.emplace_back(index, isSelect); });
        // The length counts the callback row too, so the set is full only with 0, 1, 2 and 3 in
        // it.
        main->SetLength(4);
    }
    // Covers only the three component rows; what index 3 was told is in the told list.
    std::vector<bool> Marks() const {
        std::vector<bool> out;
        for (auto* row : rows) out.push_back(row->IsSelect());
        return out;
    }

    engine::ui::Toggle* toggle = nullptr;
    SelectAllMainToggle* main = nullptr;
    std::vector<SelectAllSubToggle*> rows;
    std::vector<std::pair<int, bool>> told;
};

TEST_F(SelectAllTest, ARowFlipSwitchesTheToggleWithoutTouchingTheOtherRows) {
    EXPECT_FALSE(toggle->isOn());  // switched off silently at creation
    // Selecting all fills the set, marks the three rows and calls the callback of index 3 once.
    main->SetSelect(true);
    EXPECT_THAT(main->selectIndexSet(), testing::ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{3, true}}));

    // Without row 2 the set is {0, 1, 3}, which is no longer full, so the toggle goes off. That
    // switch must not count as a player's change: it would then deselect the remaining rows as
    // well, and their marks show that it does not.
    rows[2]->ChangeSelect();
    EXPECT_THAT(main->selectIndexSet(), testing::ElementsAre(0, 1, 3));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(main->IsSelectAll());
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true, false}));

    // The set is full again and the toggle comes back on, once more without a message to the other
    // rows.
    rows[2]->ChangeSelect();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(told.size(), 1u);  // the rows' own flips reached no other row

    main->SetSelect(true);  // no change: nothing notified
    EXPECT_EQ(told.size(), 1u);
    main->SetSelect(false);
    EXPECT_TRUE(main->selectIndexSet().empty());
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(told.back(), (std::pair<int, bool>{3, false}));
}

TEST_F(SelectAllTest, LengthAndResetKeepWhatTheyShould) {
    main->SetSelect(true);
    main->SetLength(2);  // a shorter list keeps its selected indices
    EXPECT_TRUE(main->IsSelect(3));
    // Resetting empties the set and nothing else: the toggle stays on and the rows keep their old
    // marks. A row reads the set again when Init binds it or when its object is enabled.
    main->ResetIndexSet();
    EXPECT_FALSE(main->IsSelectAny());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true, true}));  // until bound or enabled again
    rows[1]->Init(1, main);
    EXPECT_FALSE(rows[1]->IsSelect());
    // Switching the object off and on has the same effect on row 0 as Init had on row 1.
    rows[0]->gameObject().SetActive(false);
    rows[0]->gameObject().SetActive(true);
    EXPECT_FALSE(rows[0]->IsSelect());

    main->SetLength(0);
    EXPECT_FALSE(toggle->gameObject().activeSelf());  // an empty list hides the toggle
    main->SetLength(1);
    EXPECT_TRUE(toggle->gameObject().activeSelf());
}

TEST_F(SelectAllTest, AFullSetWhileTheToggleIsOnLeavesNoStaleFlag) {
    main->SetSelect(true);
    main->ResetIndexSet();
    // Each call flips one index, so four calls take the set from empty to full. The toggle is on
    // already and does not change. A mark meaning "ignore the next change", set at this point,
    // would find no change to use it up and would swallow the SetSelect(false) below.
    for (int i = 0; i < 4; ++i) main->OnSubToggleChange(i);  // the set is full again, the toggle was on all along
    told.clear();
    main->SetSelect(false);  // the player's own change still applies to every row
    EXPECT_TRUE(main->selectIndexSet().empty());
    EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{3, false}}));
}

// ---- tabs and toggles ----

class TabsTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        engine::GameObject* groupObject = UiObject("Tabs");
        groupObject->SetActive(false);  // laid out as an asset, then shown
        std::vector<engine::Ref<TabButton>> buttons;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* tabObject = UiObject("Tab" + std::to_string(i), groupObject);
            auto* tab = tabObject->AddComponent<TabButton>();
            // Steps of 120 between buttons 100 wide leave gaps of 20, so the tabs do not overlap
            // and a click at the centre of one reaches that one alone.
            engine::GameObject* buttonObject = &Rect("Button", {i * 120.0f, 0}, {100, 50}, tabObject)->gameObject();
            buttonObject->AddComponent<engine::ui::Image>();
            tab->button = buttonObject->AddComponent<engine::ui::Button>();
            tab->selectedImage = Rect("Selected", {i * 120.0f, 0}, {100, 50}, tabObject);
            tabs.push_back(tab);
            buttons.emplace_back(tab);
        }
        group = groupObject->AddComponent<TabGroup>();
        group->set_Buttons(buttons);
        // Connected before the group is shown, so a change reported while it is being shown would
        // be recorded too. The tests expect none.
        group->onChanged = [this](int index) { changes.push_back(index); };
        groupObject->SetActive(true);
    }
    // In each tab exactly one of the two objects is active: the selected tab shows its image and
    // hides its button, the others do the reverse. Pass -1 to expect no selection.
    void ExpectSelected(int selected) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tabs[static_cast<std::size_t>(i)]->button->gameObject().activeSelf(), i != selected) << i;
            EXPECT_EQ(tabs[static_cast<std::size_t>(i)]->selectedImage->gameObject().activeSelf(), i == selected) << i;
        }
    }
    TabGroup* group = nullptr;
    std::vector<TabButton*> tabs;
    std::vector<int> changes;
};

TEST_F(TabsTest, SelectionOutOfRangeDeselectsEveryTab) {
    EXPECT_EQ(group->SelectedIndex(), -1);
    EXPECT_EQ(group->ButtonCount(), 3);
    for (auto* tab : tabs) EXPECT_FALSE(tab->selectedImage->gameObject().activeSelf());  // hidden at creation

    group->set_SelectedIndex(0);
    ExpectSelected(0);
    // Valid indices are 0 to 2, so 7 is stored as -1. The second 7 and the -3 also come to -1,
    // which is already the selection, and report nothing: changes ends as {0, -1}.
    group->set_SelectedIndex(7);
    EXPECT_EQ(group->SelectedIndex(), -1);
    ExpectSelected(-1);
    group->set_SelectedIndex(7);  // the same (empty) selection again
    group->set_SelectedIndex(-3);
    EXPECT_EQ(changes, (std::vector<int>{0, -1}));
}

TEST_F(TabsTest, ClickingATabSelectsIt) {
    // The click goes through the tab's button, so it also checks that the group listens to its
    // buttons.
    ASSERT_TRUE(engine::ui::Click(tabs[1]->button->gameObject()));
    EXPECT_EQ(group->SelectedIndex(), 1);
    ExpectSelected(1);
    EXPECT_EQ(changes, (std::vector<int>{1}));
}

TEST_F(TabsTest, SwapToggleAndIconSwitch) {
    engine::GameObject* swapObject = UiObject("Swap");
    auto* image = swapObject->AddComponent<engine::ui::Image>();
    swapObject->AddComponent<engine::ui::Button>();
    auto* swap = swapObject->AddComponent<SwapToggle>();
    swap->onSprite = SpriteOf(10, 10);
    swap->notOnSprite = SpriteOf(12, 12);
    int clicked = 0;
    // A named method on an object gives a delegate that can be built a second time, which removing
    // the listener needs.
    struct Counter {
        int* count;
        void Hit() { ++*count; }
    } counter{&clicked};
    swap->AddListener(engine::Delegate<void()>(&counter, &Counter::Hit));
    EXPECT_TRUE(swap->isOn());
    ASSERT_TRUE(engine::ui::Click(*swapObject));
    EXPECT_FALSE(swap->isOn());
    EXPECT_EQ(image->sprite(), swap->notOnSprite);
    EXPECT_EQ(clicked, 1);
    // This delegate is a new one made from the same object and method, and it has to compare equal
    // to the one added. The next click still swaps the sprite, but the count stays at 1.
    swap->RemoveListener(engine::Delegate<void()>(&counter, &Counter::Hit));
    engine::ui::Click(*swapObject);
    EXPECT_EQ(image->sprite(), swap->onSprite);
    EXPECT_EQ(clicked, 1);

    auto* change = UiObject("Icon")->AddComponent<TabBtnChange>();
    change->target = change->gameObject().AddComponent<engine::ui::Image>();
    change->btnEnable = SpriteOf(1, 1);
    change->btnDisable = SpriteOf(2, 2);
    // True picks btnDisable and false picks btnEnable.
    change->ChangeBtnIcon(true);
    EXPECT_EQ(change->target->sprite(), change->btnDisable);
    change->ChangeBtnIcon(false);
    EXPECT_EQ(change->target->sprite(), change->btnEnable);
}

// ---- centring scroll ----

class CentringScrollTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        engine::GameObject* view = &Rect("Notice", {0, 0}, {100, 100})->gameObject();
        view->SetActive(false);
        // The content is 500 wide in a view of 100, which leaves 400 to scroll. Page i starts at i
        // * 100, so its normalized position is i * 100 / 400: 0, 0.25, 0.5, 0.75 and 1.
        auto* content = Rect("Content", {0, 0}, {500, 100}, view, {0, 0.5f}, {0, 0.5f});
        content->set_pivot({0, 0.5f});
        for (int i = 0; i < 5; ++i) Rect("Page" + std::to_string(i), {i * 100.0f, 0}, {100, 100}, &content->gameObject());
        // If this child counted, there would be six pages and the steps would be 0.2.
        Rect("Hidden", {0, 0}, {100, 100}, &content->gameObject())->gameObject().SetActive(false);
        scroll = view->AddComponent<engine::ui::ScrollRect>();
        scroll->set_content(content);
        scroll->set_vertical(false);
        pages = view->AddComponent<ScrollToCenterChild>();
        pages->_uiGrid = content;
        pages->InitChild = 1;
        // Connected while the view is still inactive, so the move to the initial page is recorded.
        // Every test therefore starts with a 1 in changed.
        pages->OnPageChanged += engine::Event<int>::Listener([this](int page) { changed.push_back(page); });
        view->SetActive(true);
    }
    // Moves the view first and then begins and ends a drag with an event that carries no movement.
    // The page reached thus depends on the current page and the released position, not on pointer
    // data.
    void EndDragAt(float position) {
        scroll->set_horizontalNormalizedPosition(position);
        engine::ui::PointerEventData e;
        pages->OnBeginDrag(e);
        pages->OnEndDrag(e);
    }
    engine::ui::ScrollRect* scroll = nullptr;
    ScrollToCenterChild* pages = nullptr;
    std::vector<int> changed;
};

TEST_F(CentringScrollTest, PagesSitAtEvenStepsAndTheFirstIsTheInitialChild) {
    EXPECT_EQ(pages->GetTotalPages(), 5);  // the inactive child is no page
    EXPECT_THAT(pages->pagePositions(), testing::ElementsAre(0, 0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_FLOAT_EQ(pages->targetPagePosition(), 0.25f);
    EXPECT_EQ(changed, (std::vector<int>{1}));
}

TEST_F(CentringScrollTest, ADragEndMovesAtLeastOnePageAndFurtherForLongDrags) {
    struct Case {
        int from;
        float releasedAt;
        int page;
    } cases[] = {
        {1, 0.55f, 3},  // 0.3 past page 1
        {1, 0.26f, 2},  // any drag away moves a page
        {1, 0.25f, 1},  // exactly on the page keeps it
        {3, 0.70f, 2},
        {3, 1.00f, 4},  // clamped to the last page
        {1, 0.00f, 0},
    };
    for (const Case& c : cases) {
        // Sets the starting page anew, so the cases do not depend on each other. The cases agree
        // with a distance counted in pages and rounded up: from page 1 at 0.25 to 0.55 is 0.3 /
        // 0.25 = 1.2 pages, which moves two pages to 3, while 0.26 is 0.04 pages away and still
        // moves one.
        pages->SetCurrentPageIndex(c.from);
        EndDragAt(c.releasedAt);
        EXPECT_EQ(pages->currentPage(), c.page) << c.from << " " << c.releasedAt;
        EXPECT_FLOAT_EQ(pages->targetPagePosition(), pages->pagePositions()[static_cast<std::size_t>(c.page)]);
    }
}

TEST_F(CentringScrollTest, TheViewGlidesToTheTargetExceptWhileDragged) {
    pages->SetCurrentPageIndex(4);
    engine::ui::PointerEventData e;
    // From here until OnEndDrag the view must stay where it is, although page 4 is the target.
    pages->OnBeginDrag(e);
    const float before = scroll->horizontalNormalizedPosition();
    engine().RunFrames(30);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), before);
    // Ending the drag re-targets from where the view is: move it onto page 4 first.
    scroll->set_horizontalNormalizedPosition(1.0f);
    // With page 4 current and the view exactly on it, the end of the drag finds no distance and
    // keeps the page.
    pages->SetCurrentPageIndex(4);
    pages->OnEndDrag(e);
    // The new target has to be set after the drag has ended, because OnEndDrag picks a target of
    // its own. Page 2 of 0 to 4 lies at 2 / 4 = 0.5.
    pages->SetCurrentPageIndex(2);
    engine().RunFrames(120);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-3);
}

TEST_F(CentringScrollTest, NextAndFrontWrapAround) {
    pages->SetCurrentPageIndex(4);
    pages->ToNext();
    EXPECT_EQ(pages->currentPage(), 0);
    pages->ToFront();
    EXPECT_EQ(pages->currentPage(), 4);
    EXPECT_FLOAT_EQ(pages->targetPagePosition(), 1);
    // The leading 1 is the initial page from SetUp; then come page 4, the wrap to 0 and the wrap
    // back to 4.
    EXPECT_EQ(changed, (std::vector<int>{1, 4, 0, 4}));
}

// Five pages divide the range into four steps, but a single page leaves no step to divide by. Its
// position has to be 0, and ending a drag must keep page 0.
TEST_F(CentringScrollTest, ASinglePageLiesAtZero) {
    engine::GameObject* view = &Rect("One", {0, 0}, {100, 100})->gameObject();
    view->SetActive(false);
    auto* content = Rect("Content", {0, 0}, {100, 100}, view);
    Rect("Only", {0, 0}, {100, 100}, &content->gameObject());
    auto* sv = view->AddComponent<engine::ui::ScrollRect>();
    sv->set_content(content);
    auto* one = view->AddComponent<ScrollToCenterChild>();
    one->_uiGrid = content;
    view->SetActive(true);
    EXPECT_THAT(one->pagePositions(), testing::ElementsAre(0));
    engine::ui::PointerEventData e;
    one->OnEndDrag(e);
    EXPECT_EQ(one->currentPage(), 0);
}

// ---- tweening grid ----

class TweenableGridTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // The gliding test reads InputEnabled from this GameStateMgr, so the controller is in
        // place before the grid is made.
        engine::GameObject* controller = engine::GameObject::Create("GameController");
        controller->AddComponent<GameStateUtils>();
        states = controller->AddComponent<GameStateMgr>();
        engine::GameObject* root = &Rect("Rewards", {0, 0}, {600, 100})->gameObject();
        auto* gridRect = Rect("Grid", {0, 0}, {600, 100}, root);
        auto* layout = gridRect->gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
        // The slots keep their own width and are not stretched over the row, so the remaining ones
        // move up when one is hidden.
        layout->set_childForceExpandWidth(false);
        layout->set_childControlWidth(false);
        Rect("Content", {0, 0}, {600, 100}, root);
        item = engine::GameObject::CreateTemplate("Item");
        item->AddComponent<engine::ui::RectTransform>();
        // Added after its two child objects, Grid and Content, exist.
        grid = root->AddComponent<TweenableGrid>();
        grid->_itemPrefab = item;
    }
    GameStateMgr* states = nullptr;
    engine::GameObject* item = nullptr;
    TweenableGrid* grid = nullptr;
};

TEST_F(TweenableGridTest, ItemsAppearOnePerFrameAndSurplusOnesHide) {
    std::vector<int> set;
    auto record = [&](engine::Transform&, int index) { set.push_back(index); };
    // InitContent only yields a routine; nothing appears until StartRoutine runs it. Five items at
    // one per frame are finished within the six frames.
    grid->StartRoutine(grid->InitContent(5, record));
    engine().RunFrames(6);
    ASSERT_EQ(grid->items().size(), 5u);
    EXPECT_EQ(set, (std::vector<int>{0, 1, 2, 3, 4}));

    set.clear();
    // A second run with fewer items reuses the first ones. Items 3 and 4 are hidden and not
    // removed, so items() and slots() still have five entries for the loop below.
    grid->StartRoutine(grid->InitContent(3, record));
    EXPECT_TRUE(set.empty());  // the first item comes a frame later
    engine().RunFrame();
    EXPECT_EQ(set, (std::vector<int>{0}));
    engine().RunFrames(3);
    EXPECT_EQ(set, (std::vector<int>{0, 1, 2}));
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(grid->items()[i]->gameObject().activeSelf(), i < 3) << i;
        EXPECT_EQ(grid->slots()[i]->gameObject().activeSelf(), i < 3) << i;
    }
    // Each holder sits on its slot.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(grid->holders()[i]->position(), grid->slots()[i]->position()) << i;
}

TEST_F(TweenableGridTest, HidingAnItemLetsTheRestGlideIntoTheGapWithInputOff) {
    // The callback may be empty when no item needs filling.
    grid->StartRoutine(grid->InitContent(4, {}));
    engine().RunFrames(5);
    // Positions are copied now, because hiding an item makes the layout move the slots themselves.
    std::vector<engine::Vector3> slotsBefore;
    for (auto& slot : grid->slots()) slotsBefore.push_back(slot->position());
    // If the layout had put the slots on one spot, the position checks at the end would pass
    // without any glide.
    ASSERT_NE(slotsBefore[1], slotsBefore[2]);

    // Hiding the item takes its slot away and switches input off within this call, before a frame
    // runs.
    grid->items()[1]->gameObject().SetActive(false);
    EXPECT_FALSE(grid->slots()[1]->gameObject().activeSelf());
    EXPECT_FALSE(states->InputEnabled().Value());
    // Input is still off after 0.3 seconds and on again by 0.7, so the glide ends between the two.
    // Holders 2 and 3 then stand where slots 1 and 2 used to be.
    engine().RunFor(0.3);
    EXPECT_FALSE(states->InputEnabled().Value());
    engine().RunFor(0.4);
    EXPECT_TRUE(states->InputEnabled().Value());
    EXPECT_EQ(grid->holders()[2]->position(), slotsBefore[1]);
    EXPECT_EQ(grid->holders()[3]->position(), slotsBefore[2]);
}

// ---- helpers ----

class HelpersTest : public WidgetsTest {};

std::shared_ptr<engine::anim::AnimatorController> ButtonController(const std::string& name) {
    auto controller = std::make_shared<engine::anim::AnimatorController>(name);
    controller->parameters.push_back({"Pressed", engine::anim::AnimatorControllerParameterType::Trigger});
    controller->clips.push_back({"Pressed", 0.25f, false, {}});
    controller->states.push_back({"Normal", "", 1});
    controller->states.push_back({"Pressed", "Pressed", 1});
    controller->defaultState = "Normal";
    controller->transitions.push_back({"", "Pressed", {{"Pressed", engine::anim::AnimatorConditionMode::If, 0}}});
    controller->transitions.push_back({"Pressed", "Normal", {}, true, 1});
    controller->Validate();
    return controller;
}

TEST_F(HelpersTest, AButtonAnimatorRunsFromAPressUntilItIsBackToNormal) {
    engine::GameObject* buttonObject = UiObject("Spin");
    buttonObject->AddComponent<engine::ui::Image>();
    buttonObject->AddComponent<engine::ui::Button>();
    auto* animator = buttonObject->AddComponent<engine::anim::Animator>();
    // Set before UIBtnAnimatorOptimize is added, because that component takes the controller's
    // name; without a controller the name stays empty and a line is logged.
    animator->set_runtimeAnimatorController(ButtonController("Button"));
    auto* optimize = buttonObject->AddComponent<UIBtnAnimatorOptimize>();
    EXPECT_EQ(optimize->ani(), animator);
    engine().RunFrame();
    EXPECT_FALSE(animator->enabled());  // idle in "Normal"

    // The animator is on again as soon as the press is delivered, without waiting for a frame, so
    // the press animation can play. It stays on while the button is held and goes off only after
    // the release.
    engine::ui::PointerDown(engine::ui::ScreenCenterOf(*buttonObject));
    EXPECT_TRUE(animator->enabled());
    engine().RunFrames(30);
    EXPECT_TRUE(animator->enabled());  // held down
    engine::ui::PointerUp(engine::ui::ScreenCenterOf(*buttonObject));
    engine().RunFrames(30);  // the press animation ends back in "Normal"
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(optimize->animatorName(), "Button");
}

TEST_F(HelpersTest, OtherAnimatorsAreNeverManaged) {
    engine::GameObject* other = UiObject("Other");
    auto* animator = other->AddComponent<engine::anim::Animator>();
    animator->set_runtimeAnimatorController(ButtonController("Shine"));
    auto* optimize = other->AddComponent<UIBtnAnimatorOptimize>();
    engine().RunFrame();
    EXPECT_EQ(optimize->ani(), nullptr);
    EXPECT_TRUE(animator->enabled());

    // An animator below the button's own object is found but not managed.
    engine::GameObject* parent = UiObject("Parent");
    auto* child = UiObject("Child", parent)->AddComponent<engine::anim::Animator>();
    child->set_runtimeAnimatorController(ButtonController("Button"));
    auto* outer = parent->AddComponent<UIBtnAnimatorOptimize>();
    // Right after adding, the search has found the child's animator. One frame later the component
    // has let go of it, and the child's animator keeps running.
    EXPECT_EQ(outer->ani(), child);
    engine().RunFrame();
    EXPECT_EQ(outer->ani(), nullptr);
    EXPECT_TRUE(child->enabled());

    // The log line carries the object's name, which is why the expected text ends in "Bare".
    auto* bare = UiObject("Bare")->AddComponent<engine::anim::Animator>();
    auto* noController = bare->gameObject().AddComponent<UIBtnAnimatorOptimize>();
    EXPECT_EQ(noController->animatorName(), "");
    EXPECT_EQ(Logged("runtimeAnimatorController is Null : Bare"), 1);
}

TEST_F(HelpersTest, AKeyedRecordSwitchesAndSizesTheImage) {
    auto* image = UiObject("Badge")->AddComponent<engine::ui::Image>();
    auto* keyed = image->gameObject().AddComponent<UIImageManager>();
    keyed->attr = "vip";
    auto sprite = SpriteOf(40, 30);
    // The attr is the base of two keys: "vip" holds the sprite and "vip_display" says whether the
    // image is enabled. A false display still sets the sprite, and with scale off the rectangle
    // takes the sprite's size of 40 by 30.
    keyed->updateData({{"vip_display", false}, {"vip", sprite}});
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(image->sprite(), sprite);
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (engine::Vector2{40, 30}));

    // With scale on, the rectangle keeps its size: it stays 10 by 10 although the new sprite is 50
    // by 50.
    keyed->scale = true;
    image->rectTransform()->set_sizeDelta({10, 10});
    keyed->updateData({{"vip_display", true}, {"vip", SpriteOf(50, 50)}});
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (engine::Vector2{10, 10}));
    keyed->updateData({{"other", 1}});  // nothing of its key: unchanged
    EXPECT_TRUE(image->sprite());
}

TEST_F(HelpersTest, NumberProgressCountsFromTheShownNumberOrZero) {
    auto* text = UiObject("Count")->AddComponent<engine::ui::Text>();
    bool done = false;
    // This text is not a number, so the count starts from zero; the "40" further down is one, and
    // there the count starts from 40.
    text->set_text("coins");
    KESTRUNE::UIActions::UIExtensions::NumberProgressTo(*text, 100, 1.0f, [&] { done = true; });
    engine().RunFrame();
    // std::stoi throws on text without a leading number, so this also checks that "coins" has been
    // replaced after one frame.
    EXPECT_LT(std::stoi(text->text()), 100);
    // Slightly longer than the tween of one second, so that it has surely ended.
    engine().RunFor(1.1);
    EXPECT_EQ(text->text(), "100");
    EXPECT_TRUE(done);

    text->set_text("40");
    KESTRUNE::UIActions::UIExtensions::NumberProgressTo(*text, 50, 1.0f);
    engine().RunFrame();
    EXPECT_GE(std::stoi(text->text()), 40);
    engine().RunFor(1.1);
    EXPECT_EQ(text->text(), "50");
}

// Offers the getter and setter for the fill amount that ProgressTo works through. The field is
// public, so the test can read the value directly.
class FakeSlicedBar : public engine::Component {
public:
    float sliceFillAmount() const { return fill; }
    void set_sliceFillAmount(float v) { fill = v; }
    float fill = 0.2f;
};

TEST_F(HelpersTest, ProgressAndScrollTweensEndOnTheirValueAndCallBack) {
    auto* bar = UiObject("Bar")->AddComponent<FakeSlicedBar>();
    int done = 0;
    // Returns the bar it was given, with its own type, so that calls can be chained.
    FakeSlicedBar& same = KESTRUNE::UIActions::UIExtensions::ProgressTo(*bar, 0.8f, 0.5f, [&] { ++done; });
    EXPECT_EQ(&same, bar);
    // After a single frame the fill has to lie strictly between 0.2 and 0.8: the tween has begun
    // but has not jumped to its end.
    engine().RunFrame();
    EXPECT_GT(bar->fill, 0.2f);
    EXPECT_LT(bar->fill, 0.8f);
    engine().RunFor(0.6);
    EXPECT_FLOAT_EQ(bar->fill, 0.8f);
    EXPECT_EQ(done, 1);

    engine::GameObject* view = &Rect("List", {0, 0}, {100, 100})->gameObject();
    // The content is 400 higher than the view and starts at the top, which is normalized position
    // 1. Scrolling to 0 therefore crosses the whole range.
    auto* content = Rect("Content", {0, 0}, {100, 500}, view, {0, 1}, {1, 1});
    content->set_pivot({0.5f, 1});
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->set_content(content);
    scroll->set_horizontal(false);
    KESTRUNE::UIActions::UIExtensions::ScrollTo(*scroll, 0.0f, 0.5f, true, [&] { ++done; });
    engine().RunFor(0.6);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    // The counter is shared with the bar above, so 2 means one call from each tween.
    EXPECT_EQ(done, 2);
}

// A rules page built while its window is not shown yet (the card rules window builds its
// pages as it is made): once shown, its number and title read as they were set.
using RuleTitleTest = WidgetsTest;
TEST_F(RuleTitleTest, APageMadeUnderAHiddenWindowShowsItsNumberAndTitle) {
    // The template is built shown, as a prefab is, then hidden.
    engine::GameObject* templ = UiObject("RuleTitleItem");
    engine::GameObject* row = UiObject("TitleRow", templ);
    for (const char* name : {"Index", "Title"}) UiObject(name, row)->AddComponent<engine::ui::Text>();
    // Added once the labels exist, while the template is still active.
    templ->AddComponent<UIRuleTitlesItem>();
    templ->SetActive(false);
    engine::GameObject* window = UiObject("Window");
    window->SetActive(false);
    engine::GameObject* page = engine::Instantiate(*templ, &window->transform());
    // The copy starts inactive like its template. Activating it sets only its own flag, since the
    // hidden window above still keeps it from being shown.
    page->SetActive(true);
    // Called before the page has ever been shown, so the texts have to last until the window is
    // activated. The number 2 is shown as "2.".
    page->GetComponent<UIRuleTitlesItem>()->InitTitle(2, "Collect cards");
    window->SetActive(true);
    EXPECT_EQ(page->transform().Find("TitleRow/Index")->gameObject().GetComponent<engine::ui::Text>()->text(), "2.");
    EXPECT_EQ(page->transform().Find("TitleRow/Title")->gameObject().GetComponent<engine::ui::Text>()->text(),
              "Collect cards");
    // This row belongs to the template and not to the copy, so text here would mean that InitTitle
    // wrote to the wrong labels.
    EXPECT_EQ(row->transform().Find("Title")->gameObject().GetComponent<engine::ui::Text>()->text(), "")
        << "the template keeps its own labels";
}

}  // namespace
}  // namespace game::test
