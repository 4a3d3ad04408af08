/*
 * Drives a pager of five pages through engine frames and checks where its scroll view comes to
 * rest and which events it raises. The fixture writes the pager's events into one list of strings,
 * so a test sees their order as well as their number. Page p, counted from 0, rests at normalized
 * position p / 4. The first frame starts the pager, so a starting page is set before it; later
 * changes glide over several frames, which Settle waits out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/Sleep.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::ui::test {
namespace {

class PagerTest : public UITest {
protected:
    // Five pages 200 wide in a 200 × 300 view at the canvas centre.
    void SetUp() override {
        UITest::SetUp();
        auto* view = Graphic("Pages", {0, 0}, {200, 300});
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->set_vertical(false);
        content = Rect("Content", {0, 0}, {0, 0}, &view->gameObject());
        for (int i = 0; i < 5; ++i) Graphic("Page" + std::to_string(i), {0, 0}, {10, 10}, &content->gameObject());
        scroll->set_content(content);
        snap = view->gameObject().AddComponent<HorizontalScrollSnap>();
        snap->OnSelectionChangeStartEvent().AddListener([this] { events.push_back("start"); });
        snap->OnSelectionPageChangedEvent().AddListener([this](int p) { events.push_back("page " + std::to_string(p)); });
        snap->OnSelectionChangeEndEvent().AddListener([this](int p) { events.push_back("end " + std::to_string(p)); });
    }
    // Runs frames until the glide ends. The limit of 300 makes a glide that never ends fail the
    // checks that follow instead of hanging the test.
    void Settle() {
        for (int i = 0; i < 300 && snap->MoveStarted(); ++i) engine().RunFrame();
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    HorizontalScrollSnap* snap = nullptr;
    std::vector<std::string> events;
};

TEST_F(PagerTest, StartsOnTheStartingPageWithoutEvents) {
    snap->StartingScreen = 2;
    engine().RunFrame();
    EXPECT_EQ(snap->PageCount(), 5);
    EXPECT_EQ(snap->CurrentPage(), 2);
    // Page 2 of five lies 2 / 4 of the way along, and two pages of 200 put the content at -400.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition().x, -400, 1e-2f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(snap->MoveStarted());
}

TEST_F(PagerTest, ChangePageRaisesStartPageAndEndAroundTheMove) {
    engine().RunFrame();
    snap->ChangePage(3);
    EXPECT_TRUE(snap->MoveStarted());
    EXPECT_EQ(snap->CurrentPage(), 3);
    // Both are raised inside ChangePage, before another frame has run; the end event waits for the
    // glide to finish.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "page 3"}));
    engine().RunFrame();
    const float midway = scroll->horizontalNormalizedPosition();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.75f);
    Settle();
    EXPECT_FALSE(snap->MoveStarted());
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.75f, 1e-6f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "page 3", "end 3"}));

    events.clear();
    for (int page : {3, -1, 5}) snap->ChangePage(page);  // the shown page, then outside the pages
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(snap->MoveStarted());
}

// Between glides the pager sleeps; a page asked for wakes it for the glide.
TEST_F(PagerTest, ThePagerSleepsBetweenGlides) {
    engine().RunFrames(2);
    EXPECT_TRUE(IsAsleep(*snap));
    snap->ChangePage(1);
    EXPECT_FALSE(IsAsleep(*snap));
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "page 1", "end 1"}));
    engine().RunFrame();
    EXPECT_TRUE(IsAsleep(*snap));
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-6f);
}

TEST_F(PagerTest, ARequestBeforeTheStartChoosesTheStartingPage) {
    snap->ChangePage(4);
    // Before the first frame there is nothing to glide from, so the page event comes without a
    // start or an end.
    EXPECT_EQ(events, std::vector<std::string>{"page 4"});
    engine().RunFrame();
    EXPECT_EQ(snap->CurrentPage(), 4);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(PagerTest, DragsSnapToTheNearestPageOrSwipeOnePage) {
    snap->StartingScreen = 2;
    engine().RunFrame();
    // The rows share one pager, so their order matters: each drag begins on the page where the row
    // before it settled, the first on page 2. A drag to the left goes forward. From page 3, -250
    // is 250 / 200 = 1.25 pages, which reaches 4.25 and settles on 4.
    struct Case {
        float dx;
        int page;
    } cases[] = {
        {-50, 3},   // past the swipe threshold: one page on
        {30, 3},    // a short drag falls back
        {-250, 4},  // more than a page: the nearest page
        {20, 4},    // short again
        {150, 3},   // a swipe back
    };
    for (const Case& c : cases) {
        events.clear();
        snap->fastSwipeThreshold = 40;
        Drag(At({0, 0}), At({c.dx, 0}));
        // Even a drag that falls back to its own page glides there, with a start and an end event.
        EXPECT_TRUE(snap->MoveStarted()) << c.dx;
        EXPECT_EQ(events.front(), "start") << c.dx;
        Settle();
        EXPECT_EQ(snap->CurrentPage(), c.page) << c.dx;
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.page / 4.0f, 1e-6f) << c.dx;
        EXPECT_EQ(events.back(), "end " + std::to_string(c.page)) << c.dx;
    }
}

TEST_F(PagerTest, NoDragsWhileHorizontalScrollingIsOff) {
    snap->StartingScreen = 1;
    engine().RunFrame();
    scroll->set_horizontal(false);
    // 150 is three quarters of a page, so a drag that was taken would end on page 2.
    Drag(At({0, 0}), At({-150, 0}));
    engine().RunFrame();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_FALSE(snap->MoveStarted());
}

TEST_F(PagerTest, ScrollbarsFollowTheContentAndMoveIt) {
    auto* barImage = Graphic("Bar", {0, -200}, {200, 10});
    auto* bar = barImage->gameObject().AddComponent<Scrollbar>();
    scroll->set_horizontalScrollbar(bar);
    std::vector<float> values;
    bar->onValueChanged().AddListener([&](float v) { values.push_back(v); });
    snap->StartingScreen = 2;
    engine().RunFrame();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.5f, 1e-4f);
    // The handle's share is view over content: 200 / 1000.
    EXPECT_NEAR(bar->size(), 0.2f, 1e-4f);
    engine().RunFrame();
    EXPECT_EQ(values.size(), 1u) << "no event while the content rests";

    bar->set_value(1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4f);
    bar->set_value(7);  // clamped: no change
    EXPECT_EQ(values.size(), 2u);
    // The content follows the bar's change event, so a silent set leaves it at 1.
    bar->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4f);
    bar->set_numberOfSteps(3);  // 0.25 snaps to 0.5
    EXPECT_EQ(bar->value(), 0.5f);

    scroll->set_horizontalScrollbar(nullptr);
    bar->set_value(0);
    // The content stands at 0.5, not at the 1 checked before, because the snap to a step above was
    // a notified change and moved it.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f) << "a removed bar no longer moves the content";
}

}  // namespace
}  // namespace engine::ui::test
