// The recycling list: where live items sit, which items are live while scrolling, the
// spacers that stand for the rest, pools per template, and the owner's mistakes.

#include <gmock/gmock.h>

#include <map>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/VirtualList.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

using engine::ui::LayoutElement;
using engine::ui::RectTransform;

// Builds a real scroll view with a laid-out column and a VirtualList on it. A test sets the
// templates, calls Rebuild, then runs passes by hand through UpdatePass or Settle, and checks the
// live items, the spacers and the content's geometry. The two listeners log the indexes handed out
// and given back. The expected numbers in the tests rest on the view height, spacing and padding
// set here, so changing one of them means working those numbers out again.
class VirtualListTest : public WidgetsTest {
protected:
    static constexpr float ViewHeight = 1000;

    void SetUp() override {
        WidgetsTest::SetUp();
        view = Rect("Scroll", {0, 0}, {400, ViewHeight});
        // Stretched along the view's top edge, with its pivot at the top, the content grows
        // downwards: a new height moves its bottom edge and not its top.
        content = Rect("Content", {0, 0}, {0, 0}, &view->gameObject(), {0, 1}, {1, 1});
        content->set_pivot({0.5f, 1});
        group = content->gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
        // A recorded item size includes this spacing, so a 90 high row counts as 100. With 20 of
        // padding above and 30 below, 1000 such rows make the content 100050 high.
        group->set_spacing(10);
        group->set_padding({5, 5, 20, 30});
        group->set_childForceExpandHeight(false);
        auto* fitter = content->gameObject().AddComponent<engine::ui::ContentSizeFitter>();
        // Makes the content's height follow its rows and spacers, which gives the scroll view its
        // range.
        fitter->set_verticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
        scroll = view->gameObject().AddComponent<engine::ui::ScrollRect>();
        scroll->set_content(content);
        scroll->set_horizontal(false);
        scroll->set_movementType(engine::ui::ScrollRect::MovementType::Clamped);
        list = view->gameObject().AddComponent<VirtualList>();
        list->OnRequestItem += engine::Event<VirtualListItem&>::Listener([this](VirtualListItem& item) {
            // Logged before the throw, so an index whose fill fails is still in requested.
            requested.push_back(item.Index);
            if (throwOnRequest) throw std::runtime_error("fill failed");
        });
        list->OnReleaseItem +=
            engine::Event<VirtualListItem&>::Listener([this](VirtualListItem& item) { released.push_back(item.Index); });
    }

    engine::Ref<engine::GameObject> Template(const std::string& name, float height) {
        engine::GameObject* t = engine::GameObject::CreateTemplate(name);
        t->AddComponent<RectTransform>()->set_sizeDelta({400, height});
        // The column lays rows out by this preferred height; tests change it on a live row to
        // resize that row.
        t->AddComponent<LayoutElement>()->set_preferredHeight(height);
        return t;
    }

    // Passes until the list stops changing (it adds at most one item per pass).
    void Settle() {
        // A change in any of these five values counts as progress; -1 stands for the first index
        // when nothing is live.
        auto state = [this] {
            const int first = list->items().empty() ? -1 : list->items().front().Index;
            return std::tuple(list->items().size(), first, list->FrontSize(), list->ListSize(), list->BehindSize());
        };
        // Three unchanged passes in a row count as settled. The cap of 400 ends the loop even if
        // the list keeps changing, so the checks after it must judge the result.
        for (int quiet = 0, i = 0; quiet < 3 && i < 400; ++i) {
            const auto before = state();
            list->UpdatePass();
            quiet = state() == before ? quiet + 1 : 0;
        }
    }

    // Sums the half-open range from..to, so an empty range gives 0, as for the front spacer when
    // item 0 is live.
    float ItemSizes(int from, int to) const {
        float sum = 0;
        for (int i = from; i < to; ++i) sum += list->ItemSizeAt(i);
        return sum;
    }

    // Front, InnerList and Behind always add up to the recorded sizes around the live range.
    void ExpectSpacersMatchLiveRange() const {
        const auto& items = list->items();
        ASSERT_FALSE(items.empty());
        // Live indexes must run without gaps or repeats, or the sums below would not describe the
        // live range.
        for (std::size_t i = 1; i < items.size(); ++i) ASSERT_EQ(items[i].Index, items[i - 1].Index + 1);
        const int first = items.front().Index, last = items.back().Index;
        // With items 3 to 14 live out of 1000 at 100 each, the front is 300, the live part 1200
        // and the part behind 98500.
        EXPECT_FLOAT_EQ(list->FrontSize(), ItemSizes(0, first));
        EXPECT_FLOAT_EQ(list->ListSize(), ItemSizes(first, last + 1));
        EXPECT_FLOAT_EQ(list->BehindSize(), ItemSizes(last + 1, list->ItemCount()));
    }

    // The live range reaches past both edges of the view (unless it hits a list end).
    void ExpectViewCovered() {
        // Needs at least one live item, since it reads the first and the last.
        const auto& items = list->items();
        const float total = content->rect().height;
        // The normalized position is 1 at the top and 0 at the end, so it is turned round to get
        // the distance scrolled. At 0.75 with a content height of 100050 that is 99050 * 0.25 =
        // 24762.5.
        const float pos = (total - ViewHeight) * (1 - scroll->verticalNormalizedPosition());
        // The 20 is the column's top padding, which lies before the front spacer and is not part
        // of any recorded size.
        const float liveStart = 20 + list->FrontSize(), liveEnd = liveStart + list->ListSize();
        if (items.front().Index > 0) {
            EXPECT_LE(liveStart, pos);
        }
        if (items.back().Index < list->ItemCount() - 1) {
            EXPECT_GE(liveEnd, pos + ViewHeight);
        }
    }

    // Top edge of an item below the content's top, in content units.
    float TopInContent(const VirtualListItem& item) const {
        engine::Vector3 corners[4];
        item.rectTransform->GetWorldCorners(corners);
        // Corner 1 is the top left one. With y pointing up and the content's pivot at its top, an
        // item lower down has a negative y, hence the minus.
        return -content->InverseTransformPoint(corners[1]).y;
    }

    // Top edge of an item below the view's top, laid out as now.
    float TopInView(const VirtualListItem& item) const {
        // Without a forced layout the corners could still be those from before the last size or
        // position change.
        engine::ui::Canvas::ForceUpdateCanvases();
        engine::Vector3 corners[4];
        item.rectTransform->GetWorldCorners(corners);
        engine::Vector3 viewCorners[4];
        view->GetWorldCorners(viewCorners);
        return viewCorners[1].y - corners[1].y;
    }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    engine::ui::VerticalLayoutGroup* group = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    VirtualList* list = nullptr;
    // Indexes in the order of the callbacks. They pile up over a whole test, so a test clears them
    // before the step it wants to count.
    std::vector<int> requested, released;
    // Read at each request, so a test can switch failures on after the listeners are in place.
    bool throwOnRequest = false;
};

TEST_F(VirtualListTest, LaysOutAThousandRowsWithOnlyTheVisibleOnesLive) {
    list->SetItemPrefabs({Template("Row", 90)});
    list->Rebuild(1000);
    Settle();

    ASSERT_TRUE(list->initialized());
    EXPECT_FLOAT_EQ(list->itemDefaultSize(), 100);  // height plus spacing
    // The view (1000) plus two rows past its far edge: items 0..11.
    ASSERT_EQ(list->items().size(), 12u);
    EXPECT_EQ(list->items().front().Index, 0);
    ExpectSpacersMatchLiveRange();
    EXPECT_FLOAT_EQ(content->rect().height, 20 + 1000 * 100 + 30);
    for (const VirtualListItem& item : list->items()) {
        EXPECT_FLOAT_EQ(TopInContent(item), 20 + 100.0f * static_cast<float>(item.Index)) << item.Index;
        // The list names a live object after its index, so a reused one must be renamed as well as
        // moved.
        EXPECT_EQ(item.itemObject->name(), std::to_string(item.Index));
    }

    // Content start at 1/4 of the scroll range.
    scroll->set_verticalNormalizedPosition(0.75f);
    Settle();
    ExpectSpacersMatchLiveRange();
    ExpectViewCovered();
    for (const VirtualListItem& item : list->items())
        EXPECT_FLOAT_EQ(TopInContent(item), 20 + 100.0f * static_cast<float>(item.Index)) << item.Index;
    // Recorded and measured sizes are both 100 here, so recycling rows must leave the content's
    // height as it was.
    EXPECT_FLOAT_EQ(content->rect().height, 20 + 1000 * 100 + 30);
}

TEST_F(VirtualListTest, ScrollingStepByStepRecyclesPerTemplateAndKeepsSpacersRight) {
    list->SetItemPrefabs({Template("Short", 90), Template("Tall", 140)});
    // Picks the tall template for 0, 3, 6 and so on up to 999, which is 334 of the 1000 rows.
    list->GetItemPrefabIndex += VirtualList::PrefabIndexChooser::Listener([](int index) { return index % 3 == 0 ? 1 : 0; });
    list->Rebuild(1000);
    Settle();

    std::set<const engine::GameObject*> objects;
    // Each step moves by about one view height: 1% of the 99050 scroll range at the first recorded
    // sizes is about 990.
    for (float v = 1; v >= 0; v -= 0.01f) {
        scroll->set_verticalNormalizedPosition(v);
        Settle();
        ExpectSpacersMatchLiveRange();
        ExpectViewCovered();
        for (const VirtualListItem& item : list->items()) {
            EXPECT_EQ(item.PrefabIndex, item.Index % 3 == 0 ? 1 : 0);
            // The template heights 140 and 90 plus the spacing of 10.
            EXPECT_EQ(item.Size, item.PrefabIndex == 1 ? 150 : 100);
            // Collects distinct objects over the whole scroll, so its size tells how many clones
            // were made rather than how many rows were shown.
            objects.insert(item.itemObject);
        }
        EXPECT_LT(static_cast<int>(list->items().size()), list->ItemMaxInsCount());
    }
    EXPECT_EQ(list->items().back().Index, 999);
    // Clones are reused: never more than a screenful or so per template.
    EXPECT_LE(objects.size(), 30u);
    EXPECT_GT(released.size(), 900u);
    // Tall rows were measured when they went live: 334 of them at 150.
    EXPECT_FLOAT_EQ(ItemSizes(0, 1000), 666 * 100 + 334 * 150);
}

TEST_F(VirtualListTest, AJumpFarAwayReleasesEverythingAndSeedsUnderTheNewPosition) {
    list->SetItemPrefabs({Template("Row", 90)});
    list->Rebuild(1000);
    Settle();
    released.clear();
    requested.clear();

    scroll->set_verticalNormalizedPosition(0.5f);
    // A single pass, not Settle, because it must do both steps of the jump: give back all 12 old
    // rows and put one new row in their place.
    list->UpdatePass();
    EXPECT_EQ(released.size(), 12u);
    ASSERT_EQ(list->items().size(), 1u);
    // pos = (100050 - 1000) * 0.5 = 49525: walking back from the end, item 495 starts at 49500.
    EXPECT_EQ(list->items().front().Index, 495);
    // With only item 495 live, the front is 49500, the live part 100 and the part behind 50400.
    ExpectSpacersMatchLiveRange();
}

TEST_F(VirtualListTest, SeedsAtTheLastItemAtTheEndOnlyWhenReverseRequestsAreAllowed) {
    list->SetItemPrefabs({Template("Row", 90)});
    list->set_AllowReverseRequest(true);
    list->Rebuild(1000);
    Settle();
    list->ClearList();
    scroll->set_verticalNormalizedPosition(0);
    list->Rebuild(1000);
    // Set again after Rebuild so that the pass below starts from the end of the new list.
    scroll->set_verticalNormalizedPosition(0);
    requested.clear();
    list->UpdatePass();
    ASSERT_EQ(requested.size(), 1u);
    // The first row requested is the last of the list; the passes that follow must fill in the
    // rows before it.
    EXPECT_EQ(requested[0], 999);
    Settle();
    ExpectSpacersMatchLiveRange();
    EXPECT_EQ(list->items().back().Index, 999);
}

// Rows measured taller than recorded as they come in above the view (scrolling back):
// the rows the reader sees stay where they are in the view.
TEST_F(VirtualListTest, RowsMeasuredAboveTheViewLeaveWhatTheReaderSeesInPlace) {
    list->SetItemPrefabs({Template("Short", 90), Template("Tall", 290)});
    // Every fourth row is tall. It is recorded at 100 until it goes live and then measured at 300,
    // so each one that comes in above the view adds 200 there.
    list->GetItemPrefabIndex += VirtualList::PrefabIndexChooser::Listener([](int index) { return index % 4 == 0 ? 1 : 0; });
    list->Rebuild(1000);
    Settle();
    scroll->set_verticalNormalizedPosition(0.5f);
    Settle();
    // The reader scrolls back by half a view: the rows above come in one per pass.
    content->set_anchoredPosition(content->anchoredPosition() - engine::Vector2{0, 500});
    // Taken after the move but before any pass, so it holds what the reader sees at that moment.
    std::map<int, float> seen;
    for (const VirtualListItem& item : list->items()) seen[item.Index] = TopInView(item);
    const int firstBefore = list->items().front().Index;
    Settle();
    // Any four rows in sequence include a multiple of 4, so four new rows in front mean that at
    // least one tall row was measured.
    ASSERT_LE(list->items().front().Index, firstBefore - 4) << "a tall row came in above";
    for (const VirtualListItem& item : list->items()) {
        auto it = seen.find(item.Index);
        // Only rows live both before and after can be compared; newly added ones have no earlier
        // place.
        if (it != seen.end()) {
            EXPECT_NEAR(TopInView(item), it->second, 0.01f) << item.Index;
        }
    }
    ExpectSpacersMatchLiveRange();
    ExpectViewCovered();
}

// A list read from its end, asked for its end, shows its last row at the view's end once
// its rows are measured, whether the recorded sizes filled the view or not.
TEST_F(VirtualListTest, AReverseListAtItsEndKeepsItsEndInViewWhileItsRowsAreMeasured) {
    list->SetItemPrefabs({Template("Short", 90), Template("Tall", 290)});
    list->GetItemPrefabIndex += VirtualList::PrefabIndexChooser::Listener([](int index) { return index % 2 == 0 ? 1 : 0; });
    list->set_AllowReverseRequest(true);
    struct Case {
        int count;
        const char* what;
    };
    // At the recorded 100 each, 200 rows make 20000, while 8 make only 800 and fit in the view.
    // Once the 4 tall rows are measured, the 8 take 4 * 300 + 4 * 100 = 1600 and need scrolling.
    for (const Case c : {Case{200, "longer than the view at the recorded sizes"}, Case{8, "shorter until measured"}}) {
        SCOPED_TRACE(c.what);
        list->Rebuild(c.count);
        // One pass brings in at most one row, so the end is asked for below while nearly all rows
        // have still to come in and be measured.
        list->UpdatePass();
        scroll->set_verticalNormalizedPosition(0);
        Settle();
        ASSERT_EQ(list->items().back().Index, c.count - 1);
        EXPECT_GT(content->rect().height, ViewHeight);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
        const VirtualListItem& last = list->items().back();
        // The last row's bottom edge below the view's top; it must lie between 960 and 1000, give
        // or take the tolerance.
        const float bottom = TopInView(last) + last.rectTransform->rect().height;
        EXPECT_LE(bottom, ViewHeight + 0.01f);
        EXPECT_GE(bottom, ViewHeight - 30 - 10 - 0.01f);  // the padding and one spacing below it
        ExpectSpacersMatchLiveRange();
    }
}

TEST_F(VirtualListTest, ItemsThatAllFitAreRealisedOnePerPass) {
    list->SetItemPrefabs({Template("Row", 90)});
    list->Rebuild(4);
    list->UpdatePass();
    EXPECT_EQ(list->items().size(), 1u);
    list->UpdatePass();
    EXPECT_EQ(list->items().size(), 2u);
    Settle();
    // Each row is requested once, from the first on; a second request for a live row would show up
    // here.
    EXPECT_EQ(requested, (std::vector<int>{0, 1, 2, 3}));
    ExpectSpacersMatchLiveRange();
    // With every row live there is nothing left for either spacer to stand for.
    EXPECT_FLOAT_EQ(list->FrontSize() + list->BehindSize(), 0);
}

TEST_F(VirtualListTest, ASizeChangeMovesIntoTheSpacerAndForcesAnotherPass) {
    list->SetItemPrefabs({Template("Row", 90)});
    list->Rebuild(1000);
    Settle();
    // A copy of the entry, so it stays usable whatever later passes do to the list's own items.
    VirtualListItem second = list->items()[1];
    second.itemObject->GetComponent<LayoutElement>()->set_preferredHeight(290);
    list->NotifyItemSizeChanged(*second.itemObject);
    // The row is measured inside the call, with no pass in between: 290 plus 10 of spacing.
    EXPECT_FLOAT_EQ(list->ItemSizeAt(1), 300);
    ExpectSpacersMatchLiveRange();
    Settle();
    ExpectSpacersMatchLiveRange();
    // Live items are only given back at the cap or on a jump, never for being surplus.
    EXPECT_EQ(list->items().size(), 12u);
    EXPECT_FLOAT_EQ(content->rect().height, 20 + 1000 * 100 + 200 + 30);

    // Indexes just outside 0..999 must be harmless to announce.
    list->NotifyItemSizeChanging(-1, true);
    list->NotifyItemSizeChanging(1000, true);
    // Announced before the height changes; the next pass then measures the row at 40 + 10 = 50.
    list->NotifyItemSizeChanging(2, true);
    list->items()[2].itemObject->GetComponent<LayoutElement>()->set_preferredHeight(40);
    list->UpdatePass();
    EXPECT_FLOAT_EQ(list->ItemSizeAt(2), 50);
}

TEST_F(VirtualListTest, RebuildReleasesEveryLiveItemAndCountsBelowZeroAsZero) {
    list->SetItemPrefabs({Template("Row", 90)});
    int inited = 0;
    list->OnInited += engine::Event<>::Listener([&] { ++inited; });
    list->Rebuild(-3);
    EXPECT_EQ(list->ItemCount(), 0);
    Settle();
    // Nothing to show: not even the spacers exist yet.
    EXPECT_FALSE(list->initialized());
    EXPECT_EQ(content->transform().childCount(), 0);

    list->Rebuild(30);
    Settle();
    // The empty Rebuild did not fire OnInited; the first one with rows did, and only once.
    EXPECT_EQ(inited, 1);
    const std::size_t live = list->items().size();
    requested.clear();
    list->ClearList();
    // released was not cleared earlier in this test, so the equality also shows that no row was
    // given back before ClearList.
    EXPECT_EQ(released.size(), live);
    EXPECT_TRUE(list->items().empty());
    EXPECT_EQ(list->FrontSize() + list->ListSize() + list->BehindSize(), 0);
    Settle();
    // After ClearList the passes go on, but with no items there is nothing to request.
    EXPECT_TRUE(requested.empty());

    list->AddItems(-2);
    EXPECT_EQ(list->ItemCount(), 0);
    list->AddItems(5);
    // New items go into the space behind at once, 5 * 100, before any pass makes them live.
    EXPECT_FLOAT_EQ(list->BehindSize(), 500);
    Settle();
    EXPECT_EQ(list->items().size(), 5u);
}

TEST_F(VirtualListTest, OwnerMistakesAreLoggedAndStopTheList) {
    list->SetItemPrefabs({});
    EXPECT_EQ(errors_.back(), "[VirtualList] ItemPrefabs cannot be null.");

    // Two templates need a chooser.
    list->SetItemPrefabs({Template("A", 90), Template("B", 90)});
    // The missing chooser only comes to light once there are rows to show and a pass runs; the
    // list then stops before it is initialized.
    list->Rebuild(10);
    Settle();
    EXPECT_FALSE(list->initialized());
    EXPECT_TRUE(list->hasError());
    EXPECT_THAT(errors_, testing::Contains("[VirtualList] Must call RegGetItemPrefabIndex."));
}

TEST_F(VirtualListTest, AFailingCallbackStopsPassesUntilTheNextRebuild) {
    list->SetItemPrefabs({Template("A", 90), Template("B", 90)});
    // Only 0 and 1 are valid with two templates, so item 2 gets an index that is out of range.
    list->GetItemPrefabIndex += VirtualList::PrefabIndexChooser::Listener([](int index) { return index == 2 ? 7 : 0; });
    list->Rebuild(10);
    Settle();
    EXPECT_THAT(errors_, testing::Contains("[VirtualList] ItemPrefabIndex out of range. ItemPrefabIndex: 7, Length: 2"));
    EXPECT_TRUE(list->hasError());
    // All ten rows would fit at 100 each, so stopping at three shows that the error halted the
    // passes.
    EXPECT_EQ(list->items().size(), 3u);  // item 2 still went live, on template 0
    EXPECT_EQ(list->items().back().PrefabIndex, 0);

    // The templates are fixed once the list has been initialized; a later call is only logged as
    // an error.
    list->SetItemPrefabs({Template("C", 90)});
    EXPECT_EQ(errors_.back(), "[VirtualList] Call SetItemPrefabs is not allowed After Initialize.");

    throwOnRequest = true;
    list->Rebuild(10);
    // Rebuild clears the error, which lets passes run again until the listener throws.
    EXPECT_FALSE(list->hasError());
    Settle();
    EXPECT_TRUE(list->hasError());
    EXPECT_EQ(requested.back(), 0);
    // The item is live before its listener runs, so the row whose fill failed stays in the list,
    // and no second one follows.
    EXPECT_EQ(list->items().size(), 1u);
}

TEST_F(VirtualListTest, ACopyScrollsItsOwnViewAndFillsItsOwnContent) {
    // Set explicitly so that the copy has a reference to carry over, which must then point at the
    // copy's own scroll view.
    list->scrollRect = scroll;
    list->SetItemPrefabs({Template("Row", 90)});
    list->Rebuild(3);
    Settle();
    ASSERT_EQ(list->items().size(), 3u);
    // Counts all children of the content, spacers included, so anything the copy puts into the
    // wrong content would show.
    const int originalRows = content->childCount();

    engine::GameObject* copyObject = engine::Instantiate(view->gameObject());
    auto* copy = copyObject->GetComponent<VirtualList>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->scrollRect.get(), copyObject->GetComponent<engine::ui::ScrollRect>());
    for (const VirtualListItem& item : copy->items()) {
        ASSERT_NE(item.itemObject, nullptr);
        EXPECT_TRUE(item.itemObject->transform().IsChildOf(copyObject->transform())) << item.Index;
    }

    copy->Rebuild(5);
    // Settle watches the original list, so the copy gets a fixed number of passes, well above the
    // one per row that five rows need.
    for (int i = 0; i < 50; ++i) copy->UpdatePass();
    ASSERT_EQ(copy->items().size(), 5u);
    for (const VirtualListItem& item : copy->items())
        EXPECT_TRUE(item.itemObject->transform().IsChildOf(copyObject->transform())) << item.Index;
    EXPECT_EQ(content->childCount(), originalRows) << "the original's content is left alone";
    EXPECT_EQ(list->items().size(), 3u);
}

TEST_F(VirtualListTest, TheRoutinePassesOnItsOwnWhileTheObjectIsActive) {
    list->SetItemPrefabs({Template("Row", 90)});
    list->Rebuild(1000);
    engine().RunFrames(60);  // one second: about twenty passes at 0.05 s
    EXPECT_EQ(list->items().size(), 12u);
    ExpectSpacersMatchLiveRange();
    view->gameObject().SetActive(false);
    scroll->set_verticalNormalizedPosition(0.5f);
    engine().RunFrames(30);
    // A pass at the middle of the list would have jumped to a row near 495, so a first index of 0
    // shows that none ran while the object was inactive.
    EXPECT_EQ(list->items().front().Index, 0);
}

}  // namespace
}  // namespace game::test
