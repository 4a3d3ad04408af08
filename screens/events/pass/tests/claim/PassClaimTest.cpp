// The claim window: six cards at most with the whole reward flown, claim all with the
// hint counted after the opened claim, a refused claim all, and the introduction's items.

#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/IRewardCollectEffect.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "screens/events/pass/UIPassSmallWins.h"
#include "screens/events/pass/tests/PassWindowFixture.h"

namespace game::test {
namespace {

using pass::UIPassDisplayReward;
using pass::UIPassEventIntroduce;

// Records what the special displays were given.
struct SeenEffects final : IRewardCollectEffect {
    // Finishes at once, so a window waiting for the effect is not held up. A null reward is
    // recorded as 0, which keeps one entry per call.
    engine::Routine ShowRewardEffect(std::shared_ptr<const RewardData> reward, bool) override {
        counts.push_back(reward ? reward->RewardCount() : 0);
        co_return;
    }
    std::vector<int> counts;
};

class PassClaimTest : public PassWindowTest {
protected:
    void SetUp() override {
        PassWindowTest::SetUp();
        // The service is a member of this fixture and is registered under it, so TearDown takes it
        // back before the base fixture goes down.
        Services::Provide<IRewardCollectEffect>(effects_, this);
    }
    void TearDown() override {
        Services::RemoveAllFor(this);
        PassWindowTest::TearDown();
    }
    // Each entry is added on its own although all are of one kind, with amounts 100, 101, 102 and
    // so on. Rewards(9) therefore counts as nine rewards and not as one merged sum.
    static RewardDisplayInfoPtr Rewards(int count) {
        auto info = RewardDisplayInfo::Make();
        for (int i = 0; i < count; ++i)
            info->commonRewardData->AddReward(std::make_shared<RewardDetailData>("money", 100 + i, 100 + i, 0));
        return info;
    }
    void Click(UIWin& win, const char* path) {
        auto* button = win.transform().Find(path)->gameObject().GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << path;
        // Fires the button's event directly, without a pointer, so neither the button's position
        // nor its interactable state is tested here.
        button->onClick().Invoke();
    }

    SeenEffects effects_;
};

TEST_F(PassClaimTest, NineRewardsShowSixCardsAndFlyAllNine) {
    StartPass(PassRecord(250));
    bool finished = false;
    RewardDisplayInfoPtr info = Rewards(9);
    info->SetCompleteCallback([&finished] { finished = true; });
    bool closed = false;
    UIPassDisplayReward* win = OpenWin<UIPassDisplayReward>(info, [&closed](const WinClosed<>&) { closed = true; });
    ASSERT_NE(win, nullptr);
    // The buttons stay hidden at first and appear once the cards have been shown, so a click
    // belongs after the wait below.
    EXPECT_FALSE(win->ButtonContent()->activeSelf());
    engine().RunFor(1);
    EXPECT_EQ(win->Cards().size(), 6u);
    EXPECT_TRUE(win->ButtonContent()->activeSelf());
    // The hint counts the pass's own waiting rewards, not the cards left out of nine. 250 medals
    // reach level 3, and with the pass locked that leaves three free rewards. The next test opens
    // the window with a single reward and reads 12.
    EXPECT_EQ(win->TipText()->text(), "waiting:3");

    Click(*win, "Content/Claim");
    RunUntil([&] { return closed; });
    ASSERT_EQ(effects_.counts.size(), 1u);
    // The effect gets the whole reward, though only six of its nine entries had a card.
    EXPECT_EQ(effects_.counts[0], 9);
    EXPECT_TRUE(finished);
}

TEST_F(PassClaimTest, ClaimAllWithTwelveWaiting) {
    // Eight levels, 600 medals reach level 7, the pass bought: 14 rewards, one claimed.
    StartPass(PassRecord(600, 1, {{"7", true}}), PassTables(8));
    ASSERT_EQ(Data().CurrentLevel, 7);
    // Seven levels with two tracks make 14, less level 7's free reward.
    ASSERT_EQ(Data().RewardsNumToCliam(), 13);
    // Claims level 1's free reward first, which takes the waiting count from 13 to 12, the number
    // the hint has to show.
    Run(mgr_->ReqGetReward(1, true, false));
    engine().RunFor(1);
    EXPECT_EQ(OpenAttempts("UIPassDisplayReward"), 1) << "twelve still wait";

    std::vector<pass::PassGetRewardParam> all;
    EventCenter::AddListener(EventNames::PassClaimAllRewards,
                             [&all](const pass::PassGetRewardParam& p) { all.push_back(p); }, this);
    bool closed = false;
    UIPassDisplayReward* win = OpenWin<UIPassDisplayReward>(Rewards(1), [&closed](const WinClosed<>&) { closed = true; });
    engine().RunFor(1);
    EXPECT_EQ(win->TipText()->text(), "waiting:12");
    Click(*win, "Content/ClaimAll");
    RunUntil([&] { return closed; });
    const auto calls = Calls(pass::PassMgr::RewardCommand);
    // The first call is the single claim made above; the second comes from the button and asks for
    // everything.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[1].value("all", false));
    engine().RunFor(10);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all[0].GetAllReward());
    // A claim-all event carries the level 1 and a false free flag whatever was claimed, so a
    // listener has to look at GetAllReward before the other two.
    EXPECT_FALSE(all[0].IsFree());
    EXPECT_EQ(all[0].LevelID(), 1);
    EXPECT_EQ(Data().RewardsNumToCliam(), 0);
    // The list counts from 0, so indexes 0 to 6 are levels 1 to 7. Index 7 is level 8, which was
    // not reached and has to stay unclaimed.
    for (int level = 0; level < 7; ++level) {
        EXPECT_TRUE(Data().LevelData[level].GotFreeReward()) << level;
        EXPECT_TRUE(Data().LevelData[level].GotPassReward()) << level;
    }
    EXPECT_FALSE(Data().LevelData[7].GotFreeReward());
}

TEST_F(PassClaimTest, ARefusedClaimAllClosesAfterTheClaimAndMarksNothing) {
    StartPass(PassRecord(600, 1, {{"7", true}}), PassTables(8));
    // Claimed meanwhile elsewhere: the server has nothing left to give.
    nlohmann::json every = nlohmann::json::object();
    // Both tracks of levels 1 to 7 are marked as claimed on the server alone. The client goes on
    // counting 13, so the button still sends its request and it is the server that refuses.
    for (int level = 1; level <= 7; ++level) every[std::to_string(level)] = true;
    ASSERT_EQ(PostDev("/dev/pass/state", PassRecord(600, 1, every, every).dump()), 200);
    const int waiting = Data().RewardsNumToCliam();
    ASSERT_EQ(waiting, 13);

    std::vector<pass::PassGetRewardParam> all;
    EventCenter::AddListener(EventNames::PassClaimAllRewards,
                             [&all](const pass::PassGetRewardParam& p) { all.push_back(p); }, this);
    bool closed = false;
    UIPassDisplayReward* win = OpenWin<UIPassDisplayReward>(Rewards(2), [&closed](const WinClosed<>&) { closed = true; });
    engine().RunFor(1);
    Click(*win, "Content/ClaimAll");
    RunUntil([&] { return closed; });
    const auto calls = Calls(pass::PassMgr::RewardCommand);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].value("all", false));
    engine().RunFor(10);
    // The window was opened with two rewards, so a single entry of 2 means that the refused claim
    // added no effect of its own.
    ASSERT_EQ(effects_.counts, (std::vector<int>{2})) << "the opened claim played, nothing more";
    EXPECT_TRUE(all.empty());
    EXPECT_EQ(Data().RewardsNumToCliam(), waiting) << "the rewards stay claimable";
    // Covers levels 1 to 6. Level 7's free reward was claimed from the start, so it is checked
    // apart and has to stay claimed.
    for (int level = 0; level < 6; ++level) {
        EXPECT_FALSE(Data().LevelData[level].GotFreeReward()) << level;
        EXPECT_FALSE(Data().LevelData[level].GotPassReward()) << level;
    }
    EXPECT_TRUE(Data().LevelData[6].GotFreeReward());
}

TEST_F(PassClaimTest, TheIntroductionMakesOneItemPerGroupOnce) {
    StartPass(PassRecord(250));
    UIPassEventIntroduce* win = OpenWin<UIPassEventIntroduce>();
    ASSERT_NE(win, nullptr);
    // Groups "score" and "tili" (the rows with "online" 0 or 2 are not rules).
    ASSERT_EQ(win->Items().size(), 2u);
    // A second call on a filled window has to leave the two items as they are.
    win->SetScoreItems();
    EXPECT_EQ(win->Items().size(), 2u) << "opened again, no duplicates";
    auto* item = win->Items()[0].get();
    ASSERT_NE(item->Single(), nullptr);
    EXPECT_TRUE(item->Single()->gameObject()->activeSelf());
    EXPECT_EQ(item->Single()->Num()->text(), "5");
    EXPECT_EQ(item->Icon()->gameObject().name(), "score");
}

}  // namespace
}  // namespace game::test
