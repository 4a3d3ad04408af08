/*
 * Sends pointer input at a canvas holding one button, then checks which object is hit, which
 * handlers run and whether the press ends as a click. EventTest builds the button before each test
 * and lets its listener raise clicks, the counter the click tests read. Pointer helpers from the
 * shared fixture deliver input at once, while the event system test injects it into Input and has
 * to run frames before anything arrives. Recorder sits beside the button to show the order of
 * events. InnerScroll stands in a scroll view inside another and passes whole vertical drags up to
 * it.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::ui::test {
namespace {

// Records the pointer events it receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData& e) override { log.push_back("click " + std::to_string(e.clickCount)); }
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
    std::vector<std::string> log;
};

class EventTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        button = Graphic("Button", {0, 0}, {200, 100})->gameObject().AddComponent<Button>();
        // GoogleTest makes a new fixture object for each test, so the counter written through this
        // capture starts at zero every time.
        button->onClick().AddListener([this] { ++clicks; });
    }
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(EventTest, ClicksReachWhatCanvasGroupsLetThrough) {
    // Each row is a full setting of the switches: the first pair for the overlay, the second for
    // the group on the button. The last number is the count expected from a single click.
    struct Case {
        const char* what;
        bool overlayActive, overlayBlocks;
        bool buttonGroupInteractable, buttonGroupBlocks;
        int clicks;
    } cases[] = {
        {"nothing in the way", false, true, true, true, 1},
        {"a panel on top blocks", true, true, true, true, 0},
        {"a panel whose group does not block", true, false, true, true, 1},
        {"the button's group is not interactable", false, true, false, true, 0},
        {"the button's group does not block: the click falls through", false, true, true, false, 0},
    };
    // Larger than the button and drawn after it, so it is hit first whenever it is active and its
    // group blocks.
    auto* overlay = Graphic("Overlay", {0, 0}, {1000, 1000});
    auto* overlayGroup = overlay->gameObject().AddComponent<CanvasGroup>();
    auto* buttonGroup = button->gameObject().AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        // All four switches are set in each round, because both groups live on through the loop
        // and would otherwise keep the previous row's values.
        overlay->gameObject().SetActive(c.overlayActive);
        overlayGroup->set_blocksRaycasts(c.overlayBlocks);
        buttonGroup->set_interactable(c.buttonGroupInteractable);
        buttonGroup->set_blocksRaycasts(c.buttonGroupBlocks);
        clicks = 0;
        ClickAt(At({10, 10}));
        EXPECT_EQ(clicks, c.clicks) << c.what;
        GameObject* top = ObjectAt(At({10, 10}));
        // Being hit and being clickable are separate. When the button's group is not interactable
        // the button is still the top object, though clicks stays 0. When that group does not
        // block, nothing else lies under the point and the result is null.
        EXPECT_EQ(top, c.overlayActive && c.overlayBlocks ? &overlay->gameObject()
                       : c.buttonGroupBlocks ? &button->gameObject() : nullptr)
            << c.what;
    }
    // A group that ignores its parents decides alone.
    buttonGroup->set_blocksRaycasts(true);
    buttonGroup->set_interactable(true);
    overlay->gameObject().SetActive(false);
    // The button's own group is interactable by now, so the 0 below comes from this group on the
    // canvas: one refusal higher up is enough until the button's group ignores its parents.
    auto* outer = canvasObject->AddComponent<CanvasGroup>();
    outer->set_interactable(false);
    clicks = 0;
    ClickAt(At({0, 0}));
    EXPECT_EQ(clicks, 0);
    buttonGroup->set_ignoreParentGroups(true);
    ClickAt(At({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, ClickByPathDeliversTheWholeTap) {
    // Shares the button's object, so one tap reaches both: the log shows the order of events and
    // clicks shows how the button reacted.
    auto* rec = button->gameObject().AddComponent<Recorder>();
    EXPECT_TRUE(Click("Canvas/Button"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down", "up", "click 1", "exit"}));
    EXPECT_TRUE(Click("Canvas/Button"));
    EXPECT_EQ(rec->log.back(), "exit");
    EXPECT_EQ(rec->log[rec->log.size() - 2], "click 2");  // a second tap within 0.3 s

    EXPECT_FALSE(Click("Canvas/Nowhere"));
    button->set_interactable(false);
    EXPECT_TRUE(Click("Canvas/Button"));  // delivered, but a disabled button does nothing
    EXPECT_EQ(clicks, 2);
    // Interactable again before the canvas group is added, so the count staying at 2 can only mean
    // that the pointer did not reach the button.
    button->set_interactable(true);
    canvasObject->AddComponent<CanvasGroup>()->set_blocksRaycasts(false);
    EXPECT_FALSE(Click("Canvas/Button")) << "pointers cannot reach it";
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventTest, EventsGoToTheNearestHandlerAboveTheHitGraphic) {
    // The label is hit (drawn later), but only the button handles clicks.
    Graphic("Label", {0, 0}, {50, 20}, &button->gameObject());
    EXPECT_EQ(ObjectAt(At({0, 0}))->name(), "Label");
    ClickAt(At({0, 0}));
    EXPECT_EQ(clicks, 1);
    // Pressing on the button and releasing elsewhere is no click.
    PointerDown(At({0, 0}));
    // Well outside the button, which reaches only 100 across and 50 up from its centre.
    PointerUp(At({400, 400}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, SortingOrderAndMasksDecideWhatIsHit) {
    // Created without a parent, so its canvas competes with the fixture's by sortingOrder: at 10
    // Cover hides the button, at -1 the button hides Cover.
    GameObject* top = GameObject::Create("Popup");
    top->AddComponent<RectTransform>();
    top->AddComponent<Canvas>()->set_sortingOrder(10);
    Graphic("Cover", {0, 0}, {100, 100}, top);
    EXPECT_EQ(ObjectAt(At({0, 0}))->name(), "Cover");
    top->GetComponent<Canvas>()->set_sortingOrder(-1);
    EXPECT_EQ(ObjectAt(At({0, 0}))->name(), "Button");
    top->GetComponent<Canvas>()->set_enabled(false);
    // Disabling the canvas takes Cover out of the results altogether, not just to the back, which
    // leaves the button alone.
    EXPECT_EQ(RaycastAll(At({0, 0})).size(), 1u);

    // A child reaching out of a masked viewport is hit only inside it.
    auto* view = Graphic("View", {0, 300}, {100, 100});
    view->gameObject().AddComponent<Mask>();
    Graphic("Wide", {0, 0}, {400, 50}, &view->gameObject());
    EXPECT_EQ(ObjectAt(At({30, 300}))->name(), "Wide");
    // View spans -50 to 50 across and Wide -200 to 200, so x = 150 is on Wide but outside the
    // mask.
    EXPECT_EQ(ObjectAt(At({150, 300})), nullptr);
}

TEST_F(EventTest, TheEventSystemFollowsTheInjectedPointer) {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    ASSERT_TRUE(EventSystem::current());
    // Both arrive before a frame runs and are handed out over two, so a tap shorter than a frame
    // still shows a press and then a release.
    Input::InjectPointerDown(At({0, 0}));
    Input::InjectPointerUp(At({0, 0}));
    engine().RunFrame();
    EXPECT_EQ(clicks, 0);  // pressed in this frame, released in the next
    engine().RunFrame();
    EXPECT_EQ(clicks, 1);
}

// Hands vertical drags to the scroll views above it, as a list inside a pager does.
class InnerScroll : public ScrollRect {
public:
    void OnBeginDrag(PointerEventData& e) override {
        // Decided once and kept until the next drag begins, so begin, drag and end reach the same
        // view even if the pointer turns midway. Equal movement on both axes stays with this list.
        toParent = std::fabs(e.delta.y) > std::fabs(e.delta.x);
        if (toParent) {
            Forward<IBeginDragHandler>(e, &IBeginDragHandler::OnBeginDrag);
        } else {
            ScrollRect::OnBeginDrag(e);
        }
    }
    void OnDrag(PointerEventData& e) override {
        toParent ? Forward<IDragHandler>(e, &IDragHandler::OnDrag) : ScrollRect::OnDrag(e);
    }
    void OnEndDrag(PointerEventData& e) override {
        toParent ? Forward<IEndDragHandler>(e, &IEndDragHandler::OnEndDrag) : ScrollRect::OnEndDrag(e);
    }
    // H picks the interface to look for and fn the method to call on it. The search starts at the
    // parent, which must exist: starting at this object would find this component again and call
    // the same override without end.
    template <class H>
    void Forward(PointerEventData& e, void (H::*fn)(PointerEventData&)) {
        ExecuteEvents::ExecuteHierarchy<H>(&transform().parent()->gameObject(), e, fn);
    }
    bool toParent = false;
};

TEST_F(EventTest, DragsScrollContentAndCanBeHandedToParents) {
    // An outer vertical list holding an inner horizontal one.
    auto* outerView = Graphic("Outer", {0, 0}, {300, 300});
    auto* outer = outerView->gameObject().AddComponent<ScrollRect>();
    outer->set_horizontal(false);
    outer->set_movementType(ScrollRect::MovementType::Clamped);
    // Anchored and pivoted at the top edge, so position zero puts the content's top flush with the
    // view's. 900 units of content in a 300-unit view leave 600 to scroll.
    RectTransform* outerContent = Rect("Content", {0, 0}, {0, 900}, &outerView->gameObject(), {0, 1}, {1, 1});
    outerContent->set_pivot({0.5f, 1});
    outerContent->set_anchoredPosition({0, 0});
    outer->set_content(outerContent);

    // The content's centre is 450 below its top, so 400 above that centre is 50 below the top: the
    // list fills the first 100 units of the outer view.
    auto* innerView = Graphic("Inner", {0, 400}, {300, 100}, &outerContent->gameObject());
    auto* inner = innerView->gameObject().AddComponent<InnerScroll>();
    inner->set_vertical(false);
    inner->set_movementType(ScrollRect::MovementType::Clamped);
    RectTransform* innerContent = Rect("Row", {0, 0}, {900, 100}, &innerView->gameObject(), {0, 0.5f}, {0, 0.5f});
    innerContent->set_pivot({0, 0.5f});
    innerContent->set_anchoredPosition({0, 0});
    inner->set_content(innerContent);

    EXPECT_NEAR(outer->verticalNormalizedPosition(), 1, 1e-4f);  // at the top
    EXPECT_NEAR(inner->horizontalNormalizedPosition(), 0, 1e-4f);

    Vector2 onInner = ScreenCenterOf(innerView->gameObject());
    // The content follows the pointer from where the drag began: the first 10-pixel
    // step crosses the threshold.
    Drag(onInner, onInner + Vector2{-310, 0}, 31);  // sideways: the inner list
    // After the first step 300 pixels remain, half of the 600 units of the row that do not fit.
    EXPECT_NEAR(inner->horizontalNormalizedPosition(), 0.5f, 1e-3f);
    EXPECT_NEAR(outer->verticalNormalizedPosition(), 1, 1e-4f);

    Drag(onInner, onInner + Vector2{0, 160}, 16);  // upwards: handed to the outer list
    // 150 of the 160 pixels count: 1 - 150 / 600 = 0.75. The row stays put because its own
    // ScrollRect handlers are bypassed for this drag.
    EXPECT_NEAR(outer->verticalNormalizedPosition(), 0.75f, 1e-3f);
    EXPECT_NEAR(inner->horizontalNormalizedPosition(), 0.5f, 1e-3f);

    // The inner list has moved up by 150 with the content, so this press lands on the outer view
    // itself. The second step asks for 2500 units where 450 are left, and Clamped stops at the
    // end.
    Drag(onInner, onInner + Vector2{0, 5000}, 2);  // held at the end
    EXPECT_NEAR(outer->verticalNormalizedPosition(), 0, 1e-3f);
}

}  // namespace
}  // namespace engine::ui::test
