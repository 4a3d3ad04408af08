// The notice board's rows from the shipped asset on the virtual clock: the numbered
// lines, the CDN picture or its fallback, the first row opening by itself and a second
// row's opening closing it, each fold a 0.3 s tween that the list hears at every step.

#include <gtest/gtest.h>

#include "engine/ComponentAt.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/activity/NoticeBoardItem.h"
#include "screens/activity/UINoticeBoard.h"
#include "screens/activity/tests/windows/ActivityWindowsFixture.h"

namespace game::test {
namespace {

using activity::NoticeBoardData;
using activity::NoticeBoardItem;
using activity::UINoticeBoard;

// The length is passed explicitly because the data contains zero bytes; without it the string
// would end at the first of them.
std::string NoticePicture() { return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x03\x08\x06\0\0\0", 29); }

// Builds the board once per test and copies single rows out of it, so a row can be driven without
// the board's own list. The copies hang under a separate object, and their size callbacks all add
// to one counter.
class NoticeBoardRowsTest : public ActivityWindowsTest {
protected:
    void SetUp() override {
        ActivityWindowsTest::SetUp();
        board_ = engine::assets::PrefabRegistry::BuildTemplate(UINoticeBoard::AssetPath, "Board", {});
        // If the board cannot be built, SetUp ends here and gtest skips the test body.
        ASSERT_NE(board_, nullptr);
        rows_ = engine::GameObject::Create("Rows");
    }
    void TearDown() override {
        engine::Destroy(rows_);
        engine::Destroy(board_);
        ActivityWindowsTest::TearDown();
    }
    // Makes one row the way a list would: copy the template, activate it, then fill it. Passing
    // true for first marks the row that is to open by itself.
    NoticeBoardItem* Row(const NoticeBoardData& data, bool first) {
        engine::Transform* row = board_->transform().Find(UINoticeBoard::ItemTemplatePath);
        EXPECT_NE(row, nullptr);
        if (!row) return nullptr;
        engine::GameObject* copy = engine::Instantiate(row->gameObject(), &rows_->transform());
        // Activated explicitly, so the result does not depend on whether the template is active.
        copy->SetActive(true);
        auto* item = copy->GetComponent<NoticeBoardItem>();
        // The callback captures the fixture, and the rows are destroyed in TearDown while the
        // fixture still exists.
        item->SetItem(data, [this](engine::GameObject&) { ++sizeReports_; }, first);
        return item;
    }
    // Runs the button's click listeners directly, without a pointer or a hit test, so hidden or
    // covered buttons respond too. A button that is not found ends only this helper, not the test
    // that called it.
    static void Tap(NoticeBoardItem& row, const char* path) {
        auto* button = engine::ComponentAt<engine::ui::Button>(row.transform(), path);
        ASSERT_NE(button, nullptr) << path;
        button->onClick().Invoke();
    }
    static std::string TextAt(const engine::GameObject* go, const char* path) {
        auto* text = go ? engine::ComponentAt<engine::ui::Text>(go->transform(), path) : nullptr;
        // A readable marker instead of a null, so a failed comparison shows that the text object
        // was not found.
        return text ? text->text() : "<none>";
    }
    // A row counts as open only when its flag, its height and the drop-down's position all agree.
    // The position is compared exactly, so the tween has to end on its target and not merely near
    // it. Halfway through a fold a row is neither Open nor Closed.
    static bool Open(const NoticeBoardItem& row) {
        return row.IsShowingContent() && row.PreferredHeight() > row.OriginHeight() &&
               row.DropDownY() == row.DropDownFinalY();
    }
    static bool Closed(const NoticeBoardItem& row) {
        return !row.IsShowingContent() && row.PreferredHeight() == row.OriginHeight() &&
               row.DropDownY() == row.DropDownOriginY();
    }

    engine::GameObject* board_ = nullptr;
    engine::GameObject* rows_ = nullptr;
    int sizeReports_ = 0;
};

TEST_F(NoticeBoardRowsTest, LinesAreNumberedAndAReusedRowHidesTheLinesItNoLongerNeeds) {
    // The middle text is empty on purpose: it still takes a line and a number, so the third text
    // is numbered 3.
    NoticeBoardItem* row = Row(NoticeBoardData("One", "", "", "one.png", {"first", "", "third"}), false);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextAt(&row->gameObject(), "Selected/Title"), "One");
    ASSERT_EQ(row->Lines().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(row->Lines()[i].gameObject->activeSelf());
        EXPECT_EQ(TextAt(row->Lines()[i].gameObject, "Order/Num"), std::to_string(i + 1));
    }
    EXPECT_EQ(row->Lines()[0]._descText->text(), "first");
    EXPECT_EQ(row->Lines()[2]._descText->text(), "third");
    // The same row is filled again with one text and no size callback. The three line objects stay
    // in the list; the first is reused and the other two are switched off.
    row->SetItem(NoticeBoardData("Two", "", "", "two.png", {"only"}), nullptr, false);
    ASSERT_EQ(row->Lines().size(), 3u);
    EXPECT_TRUE(row->Lines()[0].gameObject->activeSelf());
    EXPECT_FALSE(row->Lines()[1].gameObject->activeSelf());
    EXPECT_FALSE(row->Lines()[2].gameObject->activeSelf());
}

TEST_F(NoticeBoardRowsTest, ThePictureOrItsFallbackShows) {
    // Only one.png is put on the server, so the second row's picture cannot be found there.
    files_->Put("img/changeLog/one.png", NoticePicture());
    NoticeBoardItem* served = Row(NoticeBoardData("One", "", "", "one.png", {"a"}), false);
    NoticeBoardItem* missing = Row(NoticeBoardData("Two", "", "", "gone.PNG", {"b"}), false);
    ASSERT_TRUE(served && missing);
    EXPECT_NE(served->InsetUrl().find("img/changeLog/one.png"), std::string::npos);
    // Both downloads have to finish before the opposite states are checked; earlier, neither
    // picture nor fallback need be showing.
    RunUntil([&] { return served->InsetShown() && missing->FallbackShown(); });
    EXPECT_FALSE(served->FallbackShown());
    EXPECT_FALSE(missing->InsetShown());
}

TEST_F(NoticeBoardRowsTest, TheFirstRowOpensAndOpeningAnotherClosesIt) {
    NoticeBoardItem* first = Row(NoticeBoardData("One", "", "", "one.png", {"a", "b"}), true);
    NoticeBoardItem* second = Row(NoticeBoardData("Two", "", "", "two.png", {"c"}), false);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->IsShowingContent()) << "the lines are measured first";
    // Measuring and folding run one after the other, so their times are added, with 0.1 s to spare
    // for the last step.
    engine().RunFor(NoticeBoardItem::MeasureDelaySeconds + NoticeBoardItem::FoldSeconds + 0.1);
    EXPECT_TRUE(Open(*first));
    EXPECT_TRUE(Closed(*second));
    // The selection is kept outside the rows, which is how opening one row can find the other and
    // close it.
    EXPECT_EQ(activity::SelectedNoticeBoardItem(), first);
    // Two lines open the row by twice what one line opens the other.
    const float twoLines = first->PreferredHeight() - first->OriginHeight();
    EXPECT_GT(sizeReports_, 2) << "the list hears every step of the fold";

    Tap(*second, "Detail/ArrowBtn");
    // Halfway through the fold the closing row must lie strictly between its two heights. A row
    // that jumped straight to its end would fail one of the next two checks.
    engine().RunFor(NoticeBoardItem::FoldSeconds / 2);
    EXPECT_GT(first->PreferredHeight(), first->OriginHeight());
    EXPECT_LT(first->PreferredHeight(), first->OriginHeight() + twoLines);
    // The second half of the fold plus the same margin; both rows must have settled by now, since
    // they move together.
    engine().RunFor(NoticeBoardItem::FoldSeconds / 2 + 0.1);
    EXPECT_TRUE(Closed(*first));
    EXPECT_TRUE(Open(*second));
    // The added height grows with the lines alone: if two lines add 80, one line adds 40. A fixed
    // extra in the drop-down would break this equality.
    EXPECT_FLOAT_EQ(second->PreferredHeight() - second->OriginHeight(), twoLines / 2);
    EXPECT_EQ(activity::SelectedNoticeBoardItem(), second);
    // A folded row hides its drop-down and offers the outer arrow; an open row does the reverse
    // and offers the up arrow inside the drop-down. So a row has one arrow to press in either
    // state.
    EXPECT_FALSE(engine::ObjectAt(first->transform(), "Detail/MaskParent/DropDown")->activeSelf());
    EXPECT_TRUE(engine::ObjectAt(first->transform(), "Detail/ArrowBtn")->activeSelf());
    EXPECT_TRUE(engine::ObjectAt(second->transform(), "Detail/MaskParent/DropDown/ArrowBtn/ArrowUp")->activeSelf());
    EXPECT_FALSE(engine::ObjectAt(second->transform(), "Detail/ArrowBtn")->activeSelf());

    // The drop-down's own arrow folds the open row again.
    Tap(*second, "Detail/MaskParent/DropDown/ArrowBtn");
    // No other row is opened this time, so the row must fold from its own button alone.
    engine().RunFor(NoticeBoardItem::FoldSeconds + 0.1);
    EXPECT_TRUE(Closed(*second));
    EXPECT_TRUE(engine::ObjectAt(second->transform(), "Detail/ArrowBtn/ArrowDown")->activeSelf());
}

// Both arrows of a row, folded and open, show their pictures: the arrow is all a player
// sees of the button.
TEST_F(NoticeBoardRowsTest, EachArrowShowsItsPicture) {
    NoticeBoardItem* row = Row(NoticeBoardData("One", "", "", "one.png", {"a"}), false);
    ASSERT_NE(row, nullptr);
    // The row is never opened here, so all four pictures are checked on the objects themselves,
    // whether or not they are currently visible.
    for (const char* arrow : {"Detail/ArrowBtn/ArrowDown", "Detail/ArrowBtn/ArrowUp",
                              "Detail/MaskParent/DropDown/ArrowBtn/ArrowDown",
                              "Detail/MaskParent/DropDown/ArrowBtn/ArrowUp"}) {
        engine::GameObject* image = engine::ObjectAt(row->transform(), arrow);
        ASSERT_NE(image, nullptr) << arrow;
        EXPECT_NE(image->GetComponent<engine::ui::Image>()->overrideSprite(), nullptr) << arrow;
    }
}

}  // namespace
}  // namespace game::test
