// The boss raid's reward window (17) from its code-built asset: the extra rate counted
// up, final numbers without one, the window outside the dungeon, and the claim with the
// "boss" subsidy offered only after the player's own boss.

#include <gtest/gtest.h>

#include "core/Utils.Money.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "assets/tests/ShownTips.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "net/ReadBacks.h"
#include "screens/events/bossraid/tests/reward/RewardWindowsFixture.h"
#include "tools/devserver/LostReplies.h"

namespace game::test {
namespace {

using dungeon::UIDungeonRewardGet;
using dungeon::UIDungeonRewardGetItem;

TEST_F(DungeonRewardWindowsTest, AnExtraRateCountsTheMoneyUpFromTheAmountBeforeIt) {
    Enter();
    LastReward("1001_7", {{"money", 150000}, {"summon", 2}}, 50);
    UIDungeonRewardGet* win = Open();
    ASSERT_NE(win, nullptr);
    RunUntil([&] { return Counts(*win).size() == 2; });
    ASSERT_EQ(Counts(*win), (std::vector<std::string>{Utils::ShortenMoney(100000), "2"}));
    engine().RunFor(1.5);
    const std::string midway = Counts(*win)[0];
    EXPECT_NE(midway, Utils::ShortenMoney(100000)) << "counting after 0.5 s, a frame and 0.5 s";
    EXPECT_NE(midway, "150,000");
    engine().RunFor(1.0);
    EXPECT_EQ(Counts(*win), (std::vector<std::string>{"150,000", "2"}));
    EXPECT_TRUE(UIDungeonRewardGet::IsClaim());
    EXPECT_EQ(CountOf("dungeon/detail"), 1);
}

TEST_F(DungeonRewardWindowsTest, WithoutAnExtraRateTheNumbersAreFinalAtOnce) {
    Enter();
    LastReward("1001_7", {{"money", 150000}, {"summon", 2}}, 0);
    UIDungeonRewardGet* win = Open();
    ASSERT_NE(win, nullptr);
    RunUntil([&] { return Counts(*win).size() == 2; });
    EXPECT_EQ(Counts(*win), (std::vector<std::string>{Utils::ShortenMoney(150000), "2"}));
    engine().RunFor(3);
    EXPECT_EQ(Counts(*win), (std::vector<std::string>{Utils::ShortenMoney(150000), "2"}));
}

TEST_F(DungeonRewardWindowsTest, OutsideTheDungeonTheWindowClosesAtOnce) {
    LastReward("1001_7", {{"money", 150000}}, 0);
    CoroutineProxy::Start(ui_->OpenWin(WinID::UIDungeonReward));
    RunFrames(120);
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIDungeonReward));
    EXPECT_FALSE(UIDungeonRewardGet::IsClaim());
}

TEST_F(DungeonRewardWindowsTest, AClaimLeavesTheBattleAndOffersTheSubsidyOnlyAfterTheOwnBoss) {
    SceneSubsidyMgr* subsidies = OfferBossSubsidy();
    ASSERT_TRUE(subsidies->IsTriggerAble("boss"));
    struct Case {
        const char* id;
        int offers;
    };
    int claims = 0;
    Enter();
    for (const Case c : {Case{"1001_7", 0}, Case{"501_3", 1}}) {
        dungeon::DungeonData::set_summonNum(0);
        LastReward(c.id, {{"money", 1000}}, 0);
        UIDungeonRewardGet* win = Open();
        ASSERT_NE(win, nullptr) << c.id;
        ClearLogs();
        win->closeBtn->GetComponent<engine::ui::Button>()->onClick().Invoke();
        RunUntil([&] { return !ui_->IsWinOpened(WinID::UIDungeonReward) && !UIDungeonRewardGet::IsClaim(); });
        RunFrames(5);
        EXPECT_EQ(CountOf("dungeon/reward"), ++claims) << c.id;
        EXPECT_EQ(Logged("TryTrigger scene = boss"), c.offers) << c.id;
    }
    // A second claim of one reward is refused: the window stays for another try.
    LastReward("501_3", {{"money", 1000}}, 0);
    UIDungeonRewardGet* win = Open();
    ASSERT_NE(win, nullptr);
    win->ClaimReward();
    RunUntil([&] { return CountOf("dungeon/reward") == claims + 1; });
    RunFrames(30);
    EXPECT_TRUE(ui_->IsWinOpened(WinID::UIDungeonReward));
    EXPECT_TRUE(UIDungeonRewardGet::IsClaim());
}

// A claim whose reply was lost may have been made: the window goes rather than offer the
// claim again, with the request layer's tip alone, and the raid is read back.
TEST_F(DungeonRewardWindowsTest, AClaimWhoseReplyIsLostClosesTheWindowAndReadsTheRaidBack) {
    Enter();
    ShownTips tips;
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        LastReward("501_3", {{"money", 1000}}, 0);
        UIDungeonRewardGet* win = Open();
        ASSERT_NE(win, nullptr);
        const int claims = CountOf("dungeon/reward");
        const int entrances = CountOf("dungeon/entrance");
        tips.clear();
        devserver::LoseNextReply(*api_, "dungeon/reward", fault);
        win->ClaimReward();
        RunUntil([&] {
            return !ui_->IsWinOpened(WinID::UIDungeonReward) && !UIDungeonRewardGet::IsClaim() && !ReadBacks::Running();
        }, 6000);
        EXPECT_EQ(CountOf("dungeon/reward"), claims + 1);
        EXPECT_EQ(CountOf("dungeon/entrance"), entrances + 1) << "the raid is read back";
        EXPECT_TRUE(OneReadableTip(tips.messages()));
        api_->SetDeduplication(true);
    }
}

}  // namespace
}  // namespace game::test
