// Drags inside a vertical list on a horizontal pager: across goes to the pager once
// clear, along stays with the list, and small moves wait for a clear direction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "ui/InnerScrollRect.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

using Framework::InnerScrollRect;

// Stands in for the pager above the list. Each handler adds one word to calls, so a test can
// compare the exact events that reached it and their order.
class RecordingPager : public engine::Component,
                       public engine::ui::IInitializePotentialDragHandler,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler {
public:
    void OnInitializePotentialDrag(engine::ui::PointerEventData&) override { calls.push_back("init"); }
    void OnBeginDrag(engine::ui::PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(engine::ui::PointerEventData&) override { calls.push_back("drag"); }
    void OnEndDrag(engine::ui::PointerEventData&) override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

class InnerScrollRectTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        auto* pagerObject = UiObject("Pager");
        pager = pagerObject->AddComponent<RecordingPager>();
        auto* listObject = UiObject("List", pagerObject);
        inner = listObject->AddComponent<InnerScrollRect>();
        // Leaves the list scrolling only up and down, which makes a sideways drag the one to hand
        // to the pager.
        inner->set_horizontal(false);
        engine().RunFrame();
        // The tests measure travel against this, 5% of the screen width. On a screen 1000 wide it
        // is 50: 25 across stays undecided, 51 across is clear.
        threshold = static_cast<float>(engine::Screen::width()) * 0.05f;
    }
    // The press point stays at (100, 100) in each event, so dx and dy are the whole travel since
    // the press, not the step since the last event.
    engine::ui::PointerEventData At(float dx, float dy) {
        engine::ui::PointerEventData e;
        e.pressPosition = {100, 100};
        e.position = {100 + dx, 100 + dy};
        return e;
    }
    RecordingPager* pager = nullptr;
    InnerScrollRect* inner = nullptr;
    float threshold = 0;
};

TEST_F(InnerScrollRectTest, ADragAcrossGoesToThePagerOnceItIsClear) {
    auto press = At(0, 0);
    inner->OnInitializePotentialDrag(press);
    auto first = At(threshold / 2, 1);
    inner->OnBeginDrag(first);
    EXPECT_EQ(inner->dragTarget(), InnerScrollRect::DragTarget::Uncertain);
    // The pager hears of the press before any direction is known; begin is held back while the
    // target is Uncertain.
    EXPECT_EQ(pager->calls, std::vector<std::string>{"init"});
    inner->OnDrag(first);  // still unclear: dropped
    // This one OnDrag both settles the target and gives the pager begin and then drag, so the
    // pager never sees a drag without its begin.
    auto clear = At(threshold + 1, 2);
    inner->OnDrag(clear);
    EXPECT_EQ(inner->dragTarget(), InnerScrollRect::DragTarget::Parent);
    inner->OnEndDrag(clear);
    EXPECT_EQ(pager->calls, (std::vector<std::string>{"init", "begin", "drag", "end"}));
    // The end resets the target, so the next drag is judged afresh.
    EXPECT_EQ(inner->dragTarget(), InnerScrollRect::DragTarget::Self);
}

TEST_F(InnerScrollRectTest, ADragAlongStaysWithTheList) {
    // Far along and barely across, the direction is already clear in OnBeginDrag. No press event
    // is sent here, so the pager's calls must be empty.
    auto along = At(2, threshold * 3);
    inner->OnBeginDrag(along);
    EXPECT_EQ(inner->dragTarget(), InnerScrollRect::DragTarget::Self);
    inner->OnDrag(along);
    inner->OnEndDrag(along);
    EXPECT_TRUE(pager->calls.empty());
}

}  // namespace
}  // namespace game::test
