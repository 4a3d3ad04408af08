// The my-union tab, made from the union page's asset builder, against the devserver's
// union: the union's card, the contribution bar and its texts, the info window's fresh
// request, the applications dot and the season-end notice posted once.

#include "engine/ui/Graphic.h"
#include "engine/ui/ShownText.h"
#include "screens/union/tests/mypage/UnionMyPageFixture.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace game::test {

// Checks the my-union page, first through its static text and bar helpers and then as a real page
// fed by the devserver's union. The page tests set the level table, sign in, build the page with
// Page() and call Show, after which the labels are read by name. Several tests also hide the page
// and repeat the trigger, because the page must react to events only while it is shown. LevelTable
// sets the contribution ceiling of level 2, the level of the union signed into, and so decides how
// the bar is drawn.
TEST(UnionMyPageTextsTest, TheRankAndTheContributionAreCapped) {
    struct Rank {
        int rank;
        const char* place;
    };
    for (const Rank& r : std::vector<Rank>{{-1, "9999+"}, {10000, "9999+"}, {9999, "9999"}, {4, "4"}}) {
        EXPECT_EQ(UIUnionMyPanel::RankPlace(r.rank), r.place) << r.rank;
    }
    struct Bar {
        long long contribution;
        int max;
        std::string before;
        float value;
    };
    for (const Bar& b : std::vector<Bar>{{99999999, 200000000, "99999999/", 0.5f},
                                         {100000000, 200000000, "99999999+/", 0.5f},
                                         {50, 100, "50/", 0.5f},
                                         {1200, -1, "1200", 1.0f}}) {
        const auto bar = UIUnionMyPanel::ContributionBarFor(b.contribution, b.max);
        EXPECT_EQ(bar.text.substr(0, b.before.size()), b.before) << b.contribution;
        EXPECT_FLOAT_EQ(bar.value, b.value) << b.contribution;
        if (b.max < 0) {
            EXPECT_EQ(bar.text, b.before);
        }
    }
    EXPECT_EQ(UIUnionMyPanel::LevelFontSize(9), 19);
    EXPECT_EQ(UIUnionMyPanel::LevelFontSize(10), 17);
}


TEST_F(UnionMyPageTest, ThePageShowsTheOwnUnionWithAFullBarAtTheLastLevel) {
    // A ceiling of -1 marks level 2 as the last level, with nothing more to reach.
    LevelTable(-1);
    Login(1002, 2);
    UIUnionMyPanel* page = Page();
    ASSERT_NE(page, nullptr);
    page->Show();
    Frames(5);
    EXPECT_EQ(TextOf(*page, "Name"), "Reef");
    EXPECT_EQ(TextOf(*page, "Star"), "900");
    EXPECT_EQ(TextOf(*page, "Rank"), "rank 4");
    EXPECT_EQ(TextOf(*page, "Level"), "LV2");
    EXPECT_EQ(page->_levelText->fontSize(), 19);
    // The last level: the bar is full and shows the contribution alone.
    EXPECT_EQ(TextOf(*page, "Contribution"), "1200");
    EXPECT_FLOAT_EQ(page->_contriSlider->value(), 1.0f);
    EXPECT_TRUE(Shown(*page, "Flag"));
    // The sign-in offer stays on the page.
    EXPECT_TRUE(Shown(*page, "Sign"));
    EXPECT_NE(page->_signPanel.get(), nullptr);
}

// The stars' help button beside the union's stars shows its mark.
TEST_F(UnionMyPageTest, TheStarsHelpButtonShowsItsMark) {
    LevelTable(-1);
    Login(1002, 2);
    UIUnionMyPanel* page = Page();
    ASSERT_NE(page, nullptr);
    page->Show();
    Frames(5);
    ASSERT_TRUE(page->_starBtn);
    const auto* mark = page->_starBtn->gameObject().GetComponent<engine::ui::Image>();
    // Both the image and its sprite can be missing, and the next line reads the sprite's name.
    ASSERT_TRUE(mark && mark->sprite());
    EXPECT_EQ(mark->sprite()->name(), "Union_StarInfo");
    // The whole page is scanned, but only faults at the star button count here.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&page->gameObject(), {}))
        EXPECT_FALSE(fault.path.ends_with("/StarBtn")) << fault.path << " " << fault.what;
}

TEST_F(UnionMyPageTest, BelowTheLastLevelTheBarShowsContributionOfItsCeiling) {
    LevelTable(2400);
    Login(1002, 2);
    UIUnionMyPanel* page = Page();
    page->Show();
    Frames(5);
    // Only the start of the text is fixed. The bar's 0.5 is 1200 of the 2400 set above.
    EXPECT_EQ(TextOf(*page, "Contribution").substr(0, 5), "1200/");
    EXPECT_FLOAT_EQ(page->_contriSlider->value(), 0.5f);
}

TEST_F(UnionMyPageTest, TheInfoWindowAsksAgainOnlyAfterTheTabWasLeft) {
    LevelTable(2400);
    Login(1002, 2);
    UIUnionMyPanel* page = Page();
    page->Show();
    // The first opening of the info window uses up the need for fresh data, and a second opening
    // does not bring it back. Leaving the tab does, so the next visit asks the server again.
    EXPECT_TRUE(page->NeedFreshUnionData());
    page->OnClickMember();
    EXPECT_FALSE(page->NeedFreshUnionData());
    page->OnClickMember();
    EXPECT_FALSE(page->NeedFreshUnionData());
    page->Hide();
    EXPECT_TRUE(page->NeedFreshUnionData());
    // The star tip shows and hides with the tab.
    page->Show();
    page->OnClickStar();
    EXPECT_TRUE(page->_specialTips->IsShowing());
    page->Hide();
    EXPECT_FALSE(page->_specialTips->IsShowing());
}

TEST_F(UnionMyPageTest, TheApplicationsDotFollowsItsRedDotWhileShown) {
    LevelTable(2400);
    Login(1001, 1);
    UIUnionMyPanel* page = Page();
    page->Show();
    union_->RedController->AddRed(UnionRedType::ApplyMessage, true);
    // No frame runs in between: the dot changes within AddRed itself.
    EXPECT_TRUE(page->_redMemberObj->activeSelf());
    union_->RedController->AddRed(UnionRedType::ApplyMessage, false);
    EXPECT_FALSE(page->_redMemberObj->activeSelf());
    page->Hide();
    union_->RedController->AddRed(UnionRedType::ApplyMessage, true);
    // activeSelf reads the dot's own flag, not its hidden parent's, so this shows that the hidden
    // page did not handle the change.
    EXPECT_FALSE(page->_redMemberObj->activeSelf());
}

TEST_F(UnionMyPageTest, TheSeasonEndNoticeIsPostedOnceIntoTheUnionRoom) {
    LevelTable(2400);
    Login(1002, 2);
    MyChatMgr* chat = StartChat(1002);
    RunUntil([&] { return chat->IsJoinRoomSucc(ChatRoomType::Union); }, 6000);
    union_->SeasonEndTimestamp = 0;
    UIUnionMyPanel* page = Page();
    page->Show();
    // The flag is what makes the notice a single one: the event posts while it is set, and posting
    // clears it.
    ASSERT_TRUE(union_->ShowTimeLimitTips);
    EventCenter::Invoke(EventNames::UnionTimeLimitTips);
    EXPECT_FALSE(union_->ShowTimeLimitTips);
    auto last = chat->GetlastRoomMsg(ChatRoomType::Union, false);
    ASSERT_NE(last, nullptr);
    // rfind from position 0 tests how the message begins; the time put in for {0} is left open.
    EXPECT_EQ(last->msg.rfind("the season ends in", 0), 0u) << last->msg;
    // Hidden, the page posts nothing.
    page->Hide();
    union_->ShowTimeLimitTips = true;
    EventCenter::Invoke(EventNames::UnionTimeLimitTips);
    // The flag is still set, so the hidden page neither posted the notice nor used it up.
    EXPECT_TRUE(union_->ShowTimeLimitTips);
}

TEST_F(UnionMyPageTest, AChangedUnionRecordRefreshesTheShownPage) {
    LevelTable(2400);
    Login(1002, 2);
    UIUnionMyPanel* page = Page();
    page->Show();
    UnionData::Instance()->MyData->SetName("Lagoon");
    // The handlers are called by hand, as a change of the record would call them, because SetName
    // alone is not relied on to refresh the page.
    for (const auto& handler : union_->GetUnionModel().GetUnionInfomation().OnMyUnionInfoChangedEvent) handler();
    EXPECT_EQ(TextOf(*page, "Name"), "Lagoon");
    page->Hide();
    UnionData::Instance()->MyData->SetName("Atoll");
    for (const auto& handler : union_->GetUnionModel().GetUnionInfomation().OnMyUnionInfoChangedEvent) handler();
    EXPECT_EQ(TextOf(*page, "Name"), "Lagoon");
}

// The contribution bar shows a value: a finger dragging along it moves nothing.
TEST_F(UnionMyPageTest, TheContributionBarTakesNoDrag) {
    LevelTable(2400);
    Login(1002, 2);
    MakeCanvas(engine::Vector2{1080, 1920});
    UIUnionMyPanel* page = Page();
    ASSERT_NE(page, nullptr);
    page->Show();
    engine::ui::Slider* bar = page->_contriSlider.get();
    ASSERT_NE(bar, nullptr);
    // 1200 of 2400 puts the bar in the middle, so it has room to move either way, and the drags to
    // the right and to the left would both show.
    const float value = bar->value();
    EXPECT_FALSE(bar->interactable());
    const engine::Vector2 at = engine::ui::ScreenCenterOf(bar->gameObject());
    engine::ui::Drag(at, {at.x + 200, at.y}, 5);
    engine().RunFrame();
    engine::ui::Drag(at, {at.x - 200, at.y}, 5);
    engine().RunFrame();
    EXPECT_EQ(bar->value(), value);
}

}  // namespace game::test
