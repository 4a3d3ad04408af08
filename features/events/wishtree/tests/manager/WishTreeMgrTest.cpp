// The wish tree's manager against the devserver: the configuration's settings, wishes and
// box claims, and the broadcast queue that feeds the main screen's banner.

#include <gtest/gtest.h>

#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "state/Global.h"
#include "engine/GameObject.h"
#include "features/events/wishtree/tests/WishTreeFixture.h"
#include "features/main/entrance/Horn.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"

namespace game::test {
namespace {

using wishtree::WishTreeTargetType;
using wishtree::EntireBoxPlayerInfo;

class WishTreeMgrTest : public WishTreeTest {
protected:
    void TearDown() override {
        engine().RunFrame();
        WishTreeTest::TearDown();
    }
    // A banner of its own (no text, no fade): free until shown, so a test sees each line
    // handed to it; made again whenever it has gone.
    void KeepBanner() {
        if (!Horn::Instance()) engine::GameObject::Create("Horn")->AddComponent<Horn>();
    }
    // Runs `seconds`, keeping a banner, and returns the lines the banner took, in order.
    std::vector<std::string> BannerLines(double seconds) {
        std::vector<std::string> lines;
        std::string last = Horn::CurrentlyShowingMsg();
        const double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end) {
            KeepBanner();
            engine().RunFrame();
            const std::string& shown = Horn::CurrentlyShowingMsg();
            if (!shown.empty() && shown != last) lines.push_back(shown);
            last = shown;
        }
        return lines;
    }
    int Wish(int id) {
        int results = 0;
        EventCenter::AddListener(
            EventNames::WishTreeWishResult, [&results](const std::shared_ptr<RewardDisplayInfo>&) { ++results; }, this);
        Run(tree_->RequestWish(id, 0));
        EventCenter::RemoveListenersOf(this);
        return results;
    }
};

TEST_F(WishTreeMgrTest, TheConfigurationSetsTheRefreshAndBroadcastTimes) {
    struct Case {
        const char* name;
        Json basic;
        int gap, duration, interval;
    };
    const Case cases[] = {
        {"refresh 0", {{"refreshTime", 0}, {"broadcastDuration", 2}, {"broadcastInterval", 5}}, 1, 2, 5},
        {"refresh 7", {{"refreshTime", 7}}, 7, 1, 30},
        {"nothing set", Json::object(), 1, 1, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(PostDev("/dev/wishtree/state", WishTree(30, c.basic).dump()), 200);
        Run(tree_->RequestBaseInfo(false));
        EXPECT_EQ(tree_->RequestEntireDataTimeGap, c.gap);
        EXPECT_EQ(tree_->BroadcastDurationMinute(), c.duration);
        EXPECT_EQ(tree_->BroadcastIntervalMinute(), c.interval);
        EXPECT_EQ(tree_->WishPropNum(), 30);
    }
}

TEST_F(WishTreeMgrTest, ABroadcastBeforeTheConfigurationIsDropped) {
    int heard = 0;
    EventCenter::AddListener(
        EventNames::WishTreeEnireBroadcast, [&](const std::shared_ptr<const EntireBoxPlayerInfo>&) { ++heard; }, this);
    api_->Inject("action/detail/", devserver::Fault::Status(500), 2);  // the request and its retry
    ListEvent("wishTree", 76);
    engine().RunFor(1);
    ASSERT_FALSE(tree_->IsBaseInfoBack());
    Broadcast({{"id", 1}, {"uid", 7}, {"name", "Early"}});
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(tree_->BroadcastMsgList().empty());

    // Once configured, the same broadcast is heard and queued.
    Run(tree_->RequestBaseInfo(false));
    Broadcast({{"id", 1}, {"uid", 7}, {"name", "Early"}});
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(tree_->BroadcastMsgList().size(), 1u);
}

TEST_F(WishTreeMgrTest, BroadcastsReachTheBannerOnePerFreeTickOldestFirst) {
    StartTree();
    Broadcast({{"id", 1}, {"uid", 7}, {"name", "Ann<b>"}, {"fpic", ""}});
    Broadcast({{"id", 2}, {"uid", 8}, {"name", "Bo"}});
    const std::vector<std::string> lines = BannerLines(2.5);
    // The taker's name is escaped for the mark-up; box 2's first reward is 100 energy.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Ann<\u200B", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("x100000"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Bo took"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("x100"), std::string::npos) << lines[1];
    // Each shown once: the next showing waits the interval, the line leaves after its minute.
    EXPECT_TRUE(BannerLines(5).empty());
    engine().RunFor(61);
    EXPECT_TRUE(tree_->BroadcastMsgList().empty());
}

TEST_F(WishTreeMgrTest, NoLineExpiresWhileTheBannerShows) {
    StartTree();
    KeepBanner();
    Horn::Instance()->FadeIn();
    ASSERT_TRUE(Horn::Visible());
    Broadcast({{"id", 1}, {"uid", 7}, {"name", "Ann"}});
    engine().RunFor(150);
    EXPECT_EQ(tree_->BroadcastMsgList().size(), 1u);
    EXPECT_TRUE(Horn::CurrentlyShowingMsg().empty());
    // The banner frees: the expired line goes on the next tick without showing.
    Horn::Instance()->FadeOut();
    engine().RunFrame();
    EXPECT_FALSE(Horn::Visible());
    EXPECT_TRUE(BannerLines(1.5).empty());
    EXPECT_TRUE(tree_->BroadcastMsgList().empty());
}

TEST_F(WishTreeMgrTest, WishesClimbBothLaddersAndKeepTheirRewards) {
    StartTree(WishTree(50));
    Run(tree_->RequestDetailInfo(false));
    ASSERT_TRUE(tree_->IsDetailInfoBack());
    EXPECT_EQ(Wish(1), 1);
    EXPECT_EQ(Wish(1), 1);
    auto data = Data();
    EXPECT_EQ(tree_->WishPropNum(), 40);
    EXPECT_EQ(data->selfTargetInfo->WishCount, 2);
    EXPECT_EQ(data->entireTargetInfo->WishCount, 122);
    // Two wishes drew weights 1 and 2; the first personal box (2 wishes) is claimable.
    ASSERT_EQ(tree_->wishRewardList.size(), 2u);
    EXPECT_EQ(tree_->wishRewardList[0]->GetRewardNumByType("money"), 1000);
    EXPECT_EQ(tree_->wishRewardList[1]->GetRewardNumByType("tili"), 5);
    EXPECT_TRUE(data->selfTargetInfo->CanGetReward(1));
    EXPECT_EQ(data->GetTotalHasWishReward()->RewardCount(), 2);

    // Ten wishes cost 45 of the 40 left: refused, the reply's count still applies.
    ASSERT_EQ(PostDev("/dev/wishtree/state", WishTree(7).dump()), 200);
    EXPECT_EQ(Wish(2), 0);
    EXPECT_EQ(tree_->WishPropNum(), 7);
    EXPECT_EQ(tree_->wishRewardList.size(), 2u);
}

TEST_F(WishTreeMgrTest, AClaimedServerWideBoxRecordsThePlayerAtOnceAndAFailedClaimChangesNothing) {
    StartTree();
    Run(tree_->RequestDetailInfo(false));
    auto data = Data();
    ASSERT_TRUE(data->entireTargetInfo->CanGetReward(1));
    std::vector<WishTreeTargetType> results;
    EventCenter::AddListener(
        EventNames::WishTreeGetTargetRewardResult, [&](const WishTreeTargetType& type) { results.push_back(type); }, this);
    // Personal box 1 needs 2 wishes; none made: refused, no event, the box as it was.
    Run(tree_->GetTargetReward(WishTreeTargetType::Self, 1));
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(data->selfTargetInfo->CanGetReward(1));

    Run(tree_->GetTargetReward(WishTreeTargetType::Entire, 1));
    ASSERT_EQ(results, (std::vector<WishTreeTargetType>{WishTreeTargetType::Entire}));
    EXPECT_FALSE(data->entireTargetInfo->CanGetReward(1));
    ASSERT_EQ(data->entireBoxPlayerDict.count(1), 1u);
    EXPECT_EQ(data->entireBoxPlayerDict.at(1).PlayerData, Global::userData->BaseData());

    // Taken: a second claim is refused and the taker stays.
    Run(tree_->GetTargetReward(WishTreeTargetType::Entire, 1));
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(data->entireBoxPlayerDict.at(1).PlayerData, Global::userData->BaseData());
    const auto paths = Paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "wishTree/reward"), 3);
}

TEST_F(WishTreeMgrTest, TheRedPointFollowsTheBallsAndTheBoxesUntilLookedAt) {
    StartTree(WishTree(0));
    Run(tree_->RequestDetailInfo(false));
    EXPECT_TRUE(tree_->IsRedPoint());  // box 1 of the server-wide ladder waits
    tree_->SetHasCheckRedPoint(true);
    EXPECT_FALSE(tree_->IsRedPoint());
    // Balls that pay for a button bring it back.
    tree_->SetWishPropNum(5);
    EXPECT_FALSE(tree_->HasCheckRedPoint());
    EXPECT_TRUE(tree_->IsRedPoint());
}

}  // namespace
}  // namespace game::test
