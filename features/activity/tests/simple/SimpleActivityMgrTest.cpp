// The simple activities against the devserver on loopback: lucky boxes requested once
// per id and spread 100 ms apart, the daily pack's detail and limits, the day-change
// marks and the once-a-day gift-code task.

#include <gtest/gtest.h>

#include "core/UserPrefs.h"
#include "features/activity/SimpleActivityMgr.h"
#include "features/activity/tests/ActivityFixture.h"
#include "features/reward/RewardDetailData.h"

namespace game::test {
namespace {

using activity::ActDataDailyPackage;
using activity::SimpleActivityMgr;

class SimpleActivityMgrTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        simple_ = managers_->AddComponent<SimpleActivityMgr>();
    }
    std::vector<std::pair<int, std::int64_t>> BoxCalls() {
        std::vector<std::pair<int, std::int64_t>> calls;
        const std::string text = GetDev("/dev/activity/chestBox/calls");
        for (const std::string& call : StringUtils::Split(text, ',')) {
            if (call.empty()) continue;
            const auto at = call.find('@');
            calls.emplace_back(std::stoi(call.substr(0, at)), std::stoll(call.substr(at + 1)));
        }
        return calls;
    }
    SimpleActivityMgr* simple_ = nullptr;
};

TEST_F(SimpleActivityMgrTest, LuckyBoxesBuiltTogetherAreAskedOnceEach100MsApart) {
    ASSERT_EQ(PostDev("/dev/activity/chestBox", R"({"id": 7, "rewards": [{"type": "money", "num": 10}]})"), 200);
    for (int id : {7, 8, 9, 7}) RewardDetailData("chestBox", 1, 1, id);
    engine().RunFrame();
    EXPECT_TRUE(simple_->IsLuckyBoxRequestInFlight(7));
    RunUntil([&] { return simple_->GetLuckyBoxConfig(7) && simple_->GetLuckyBoxConfig(8) && simple_->GetLuckyBoxConfig(9); });
    // The duplicate waits in 1-second steps; let it see the stored box.
    Advance(0);
    for (int i = 0; i < 90; ++i) engine().RunFrame();
    const auto calls = BoxCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, 7);
    EXPECT_EQ(calls[1].first, 8);
    EXPECT_EQ(calls[2].first, 9);
    for (std::size_t i = 1; i < calls.size(); ++i) {
        const std::int64_t gap = calls[i].second - calls[i - 1].second;
        // Within two frames of the spread.
        EXPECT_GE(gap, 66) << i;
        EXPECT_LE(gap, 134) << i;
    }
    EXPECT_EQ(simple_->GetLuckyBoxConfig(7)->Reward.DetailRwardList.size(), 1u);
}

TEST_F(SimpleActivityMgrTest, AFailedBoxLeavesNoEntryAndANewIslandAsksAgain) {
    ASSERT_EQ(PostDev("/dev/activity/chestBox", R"({"id": 3, "code": 5})"), 200);
    RewardDetailData("chestBox", 1, 1, 3);
    RewardDetailData("chestBox", 1, 1, 4);
    RunUntil([&] { return !simple_->IsLuckyBoxRequestInFlight(3) && simple_->GetLuckyBoxConfig(4); });
    EXPECT_EQ(simple_->GetLuckyBoxConfig(3), nullptr);
    EXPECT_FALSE(simple_->IsLuckyBoxRequestInFlight(3));
    EventCenter::Invoke(EventNames::NewIsland);
    EXPECT_EQ(simple_->GetLuckyBoxConfig(4), nullptr) << "forgotten until asked again";
    RunUntil([&] { return simple_->GetLuckyBoxConfig(4) != nullptr; });
    EXPECT_EQ(BoxCalls().size(), 3u) << "3 and 4, then 4 again";
}

TEST_F(SimpleActivityMgrTest, DailyPackShowsFromItsDetailUntilItsLimit) {
    ASSERT_EQ(PostDev("/dev/activity/dailyPack",
                      R"({"ret": 0, "data": {"product": {"pid": 77}, "buy": 1, "dailyMaxBuy": 2, "modeID": 4, "endTime": 600}})"),
              200);
    ServeRows({{.id = "dailyPack", .location = "2"}});
    Load();
    auto pack = std::dynamic_pointer_cast<ActDataDailyPackage>(mgr_->GetActDataByID("dailyPack"));
    ASSERT_NE(pack, nullptr);
    RunUntil([&] { return pack->Pid == 77; });
    EXPECT_EQ(pack->ModelID, 4);
    EXPECT_TRUE(pack->IsActive());
    statusEvents_.clear();
    pack->IncreaseHasBuyTimes(1);
    EXPECT_EQ(statusEvents_, std::vector<std::string>{"dailyPack"});
    EXPECT_TRUE(pack->IsReachLimitTimes());
    EXPECT_FALSE(pack->IsActive()) << "bought 2 of 2";
}

TEST_F(SimpleActivityMgrTest, DailyPackWithoutLimitCountsNothingAndEndsWithItsOffer) {
    ASSERT_EQ(PostDev("/dev/activity/dailyPack",
                      R"({"ret": 0, "data": {"product": {"pid": 5}, "buy": 3, "dailyMaxBuy": 0, "endTime": 60}})"),
              200);
    ServeRows({{.id = "dailyPack", .location = "2", .needShowRemainTime = 0}});
    Load();
    auto pack = std::dynamic_pointer_cast<ActDataDailyPackage>(mgr_->GetActDataByID("dailyPack"));
    RunUntil([&] { return pack->Pid == 5; });
    EXPECT_TRUE(pack->IsActive());
    statusEvents_.clear();
    pack->IncreaseHasBuyTimes(1);
    EXPECT_EQ(pack->HasBuyTimes, 3);
    EXPECT_TRUE(statusEvents_.empty());
    Advance(60);
    EXPECT_FALSE(pack->IsActive());
}

TEST_F(SimpleActivityMgrTest, ARefusedDailyPackStaysHidden) {
    ASSERT_EQ(PostDev("/dev/activity/dailyPack", R"({"ret": 9})"), 200);
    ServeRows({{.id = "dailyPack", .location = "2"}});
    Load();
    for (int i = 0; i < 30; ++i) engine().RunFrame();
    EXPECT_FALSE(mgr_->IsActivityShow("dailyPack"));
}

TEST_F(SimpleActivityMgrTest, GiftCodeWindowIsQueuedOnceADayAndNeverInReview) {
    auto queued = [] { return TaskManager::Instance()->QueuedCount(); };
    const std::size_t before = queued();
    engine::RoutineHandle step = CoroutineProxy::Start(SimpleActivityMgr::AutoShowBonusPanel());
    RunUntil([&] { return !step.IsRunning(); });
    EXPECT_EQ(queued(), before + 1);
    UserPrefs::SetString(UserPrefsKeys::AutoShowBonusExchange, SimpleActivityMgr::TodayDateStr());
    EXPECT_FALSE(simple_->IsNeedShowBonusPanel());
    Advance(NewDays::SecondPerDay);
    EXPECT_TRUE(simple_->IsNeedShowBonusPanel());
    Global::IsAppVerify = true;
    EXPECT_FALSE(simple_->IsNeedShowBonusPanel());
    Global::IsAppVerify = false;
}

TEST_F(SimpleActivityMgrTest, ANewDayReannouncesTheDailyMarks) {
    ServeRows({{.id = "giftCode"}, {.id = "groupBanner"}});
    Load();
    log_.clear();
    Advance(NewDays::SecondPerDay);
    EXPECT_NE(std::find(log_.begin(), log_.end(), "notice:giftCode"), log_.end());
    EXPECT_NE(std::find(log_.begin(), log_.end(), "notice:groupBanner"), log_.end());
}

}  // namespace
}  // namespace game::test
