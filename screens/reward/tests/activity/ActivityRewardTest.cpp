// The activity reward window: pages of boxes, the claim text and page counter, rare
// marks, a single reward, an empty draw, a close before the last claim and one while a
// page deals.

#include <gtest/gtest.h>

#include "core/LanguageController.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/reward/UIActivityReward.h"
#include "screens/reward/tests/RewardWindowsFixture.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/NextWindowPress.h"

namespace game::test {
namespace {

// The tests open the window on a made-up record, step the engine, and read the window's getters
// together with completes_, which the record's callback raises when the record finishes. Open
// waits for the Show coroutine. UntilClaimable has to come before Claim, because the button stays
// inactive while a page deals. A claim deals the next page or, on the last page, closes the
// window. The closing tests skip the claim and check that the record still finishes exactly once.
class ActivityRewardTest : public RewardWindowsTest {
protected:
    void SetUp() override {
        RewardWindowsTest::SetUp();
        // The expected texts come from these entries: the counter pattern turns page 1 of 2 into
        // "1/2".
        LanguageController::Instance()->set_LanguageDict(
            {{"Common.continueClaimReward", "Continue"}, {"Common.ok", "OK"}, {"Common.claimedSchedule", "{0}/{1}"}});
    }

    // Amounts run 1, 2, 3 and so on while the key alternates, so Open(7) gives money 1, 3, 5, 7
    // and tili 2, 4, 6. The tests on duplicate keys rely on this.
    UIActivityReward* Open(int rewards, std::vector<bool> rare = {}) {
        auto reward = std::make_shared<RewardData>();
        for (int i = 0; i < rewards; ++i) reward->AddReward(Entry(i % 2 ? "tili" : "money", i + 1));
        record_ = RewardDisplayInfo::Make(reward);
        record_->SetCompleteCallback([this] { ++completes_; });
        auto handle = CoroutineProxy::Start(
            UIActivityReward::Show(std::make_shared<UIActivityReward::Param>(record_, std::move(rare))));
        RunUntil([&] { return !handle.IsRunning(); });
        return manager_->GetWinInstance<UIActivityReward>(WinID::UIActivityReward);
    }
    // Until the page is dealt and the claim button shows.
    void UntilClaimable(UIActivityReward* win) {
        RunUntil([win] { return win->ClaimButton()->activeSelf(); });
        engine().RunFor(0.4);  // the last box's opening
    }
    void Claim(UIActivityReward* win) { win->ClaimButton()->GetComponent<engine::ui::Button>()->Press(); }
    // Inactive boxes are skipped, so the length of the result is also the number of boxes shown.
    // The mark is read from the child at index 2.
    static std::vector<bool> RareMarks(const std::vector<engine::GameObject*>& boxes) {
        std::vector<bool> out;
        for (engine::GameObject* box : boxes)
            if (box->activeSelf()) out.push_back(box->transform().GetChild(2)->gameObject().activeSelf());
        return out;
    }
    // This overload doesn't clash with Open(int), whose first parameter has no default.
    bool Open() const { return manager_->IsWinOpened(WinID::UIActivityReward); }

    RewardDisplayInfoPtr record_;
    int completes_ = 0;
};

TEST_F(ActivityRewardTest, SevenRewardsInFiveSlotsShowTwoPagesAndTheThirdClaimCloses) {
    RecordDisplays("money");
    RecordDisplays("tili");
    UIActivityReward* win = Open(7, {false, true});
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->PageSize(), 5);
    EXPECT_EQ(win->TotalPages(), 2);
    EXPECT_FALSE(win->ClaimButton()->activeSelf()) << "hidden while the first page opens";
    UntilClaimable(win);
    EXPECT_EQ(win->ClaimText()->text(), "Continue");
    EXPECT_EQ(win->ClaimTimesText()->text(), "1/2");
    EXPECT_TRUE(win->ClaimTimes()->activeSelf());
    EXPECT_EQ(RareMarks(win->PageBoxes()), (std::vector<bool>{false, true, false, false, false}))
        << "flags shorter than the rewards mark the rest as not rare";

    Claim(win);
    // One frame is enough for the next page to start dealing and take hold of the input.
    engine().RunFrame();
    EXPECT_FALSE(GameStateMgr::Instance()->InputEnabled().Value()) << "input is held while a page deals";
    UntilClaimable(win);
    EXPECT_EQ(win->ClaimText()->text(), "OK");
    EXPECT_EQ(win->ClaimTimesText()->text(), "2/2");
    // The second page holds 7 - 5 = 2 rewards; its three unused boxes are inactive.
    EXPECT_EQ(RareMarks(win->PageBoxes()).size(), 2u);
    // The first page has been claimed by now, yet its values wait for the window to close.
    EXPECT_TRUE(displayed_.empty());

    Claim(win);
    RunUntil([&] { return completes_ == 1; });
    EXPECT_FALSE(Open());
    EXPECT_EQ(displayed_.size(), 2u) << "one landing per key after the duplicates fold";
    // Folding the duplicates for the landing leaves the record's own seven entries as they were.
    EXPECT_EQ(record_->commonRewardData->RewardCount(), 7);
}

TEST_F(ActivityRewardTest, OneRewardOpensTheSingleBoxWithoutACounter) {
    UIActivityReward* win = Open(1, {true});
    UntilClaimable(win);
    EXPECT_TRUE(win->SingleBox()->activeSelf());
    EXPECT_TRUE(win->SingleBox()->transform().GetChild(2)->gameObject().activeSelf());
    EXPECT_FALSE(win->ClaimTimes()->activeSelf());
    EXPECT_EQ(win->ClaimText()->text(), "OK");
    Claim(win);
    RunUntil([&] { return completes_ == 1; });
    EXPECT_FALSE(Open());
}

TEST_F(ActivityRewardTest, AnEmptyDrawClosesAtOnceAndStillFinishes) {
    // The returned pointer is ignored, since this window closes without a claim.
    Open(0);
    RunUntil([&] { return completes_ == 1; });
    EXPECT_FALSE(Open());
}

TEST_F(ActivityRewardTest, AWindowClosedBeforeTheLastClaimFinishesTheRecord) {
    UIActivityReward* win = Open(3);
    UntilClaimable(win);
    EXPECT_TRUE(rewards_->IsDisplayingReward());
    win->CloseWithoutParam();
    // The count is read with no frame in between: the close itself finishes the record.
    EXPECT_EQ(completes_, 1);
    // The extra second would reveal a second completion from a step still running.
    engine().RunFor(1);
    EXPECT_EQ(completes_, 1);
}

// The game may close the window while a page deals (a window that closes every other, a
// logout): the close takes the rewards left to deal, so the dealing ends with it, and the
// screen is the next window's.
TEST_F(ActivityRewardTest, ClosedWhileAPageDealsItLeavesTheNextWindowItsPress) {
    engine::GameObject* canvas = MakeMainGameCanvas();
    auto* root = canvas->GetComponent<GameCanvas>();
    ASSERT_TRUE(root && root->Popup && root->disableAll());
    UIActivityReward* win = Open(7);
    ASSERT_NE(win, nullptr);
    engine().RunFor(0.3);
    ASSERT_FALSE(win->ClaimButton()->activeSelf()) << "the first page still deals";
    GameStateMgr* states = GameStateMgr::Instance();
    ASSERT_FALSE(states->InputEnabled().Value());
    manager_->CloseAllWinNotBottom();
    EXPECT_EQ(completes_, 1);

    // A dealing step that outlived the close would show up here as held input, an active
    // disableAll or a second completion.
    engine().RunFor(3);
    EXPECT_TRUE(states->InputEnabled().Value()) << "held by " << states->InputEnabled().GetChangedChannels();
    EXPECT_FALSE(root->disableAll()->activeSelf());
    EXPECT_EQ(PressNextWindow(*root), 1);
    EXPECT_EQ(completes_, 1);
    engine::Destroy(canvas);
}

}  // namespace
}  // namespace game::test
