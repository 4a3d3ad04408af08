// The build manager against the devserver on the virtual clock: overlapping calls and
// the newest stamp, repairs, the failure codes and their tips, the passage on Next,
// no reply, the tutorial, the count behind the Build page's notice, the guest's coin
// offer, refused taps and the mini shields.

#include <gtest/gtest.h>

#include "core/EventNames.h"
#include "features/island/build/tests/BuildFixture.h"
#include "state/GameTask.h"
#include "tools/devserver/LostReplies.h"

namespace game::island::test {
namespace {

TEST_F(BuildTest, TwoBuildingsTappedTogetherSettleOnTheNewestStamp) {
    // The first reply to arrive carries the newer stamp: its coins and island win.
    Script({{Reply(91000, 2, {1, 1, 0, 0, 0}), 5000}, {Reply(95000, 1, {1, 0, 0, 0, 0}), 4000}});
    // Read before the taps, because a tap raises the level and with it the price. At level 0 they
    // are 1000 and 2000, so 97000 coins remain after both.
    const std::int64_t first = Price(0), second = Price(1);
    Tap(0);
    Tap(1);
    EXPECT_EQ(Coins(), 100000 - first - second) << "both prices are taken at once";
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_EQ(Count("Build"), 2);
    EXPECT_TRUE(mgr_->IsRequesting());
    RunUntilIdle();

    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    std::vector<std::uint32_t> indices;
    for (const auto& req : requests) {
        indices.push_back(req.operatorbuilding().index());
        // The request carries the level before the build, although the island already shows level
        // 1.
        EXPECT_EQ(req.operatorbuilding().level(), 0u);
        EXPECT_EQ(req.operatorbuilding().status(), pb::BuildingStatusNormal);
    }
    std::sort(indices.begin(), indices.end());
    EXPECT_EQ(indices, (std::vector<std::uint32_t>{1, 2})) << "the first building goes as 1, never 0";
    // Stamp 5000 beats 4000, so 91000 stands and the other reply's 95000 is dropped.
    EXPECT_EQ(Coins(), 91000);
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1, 0, 0, 0}));
    // Overlapping calls form one round and end in one event, not one each.
    EXPECT_EQ(Count("BuildRequestAllComplete"), 1);
    EXPECT_EQ(mgr_->LastStamp(), 0) << "the stamp is reset for the next round";
    EXPECT_EQ(answers_.size(), 2u);
    // Stars follow the last reply once every flying star has landed.
    EXPECT_EQ(user_->Star()->Value(), 0);
    // Each of the two builds sent a star, so two landings are needed before the star count may
    // follow.
    EventCenter::Invoke(EventNames::StarFlyComplete);
    EventCenter::Invoke(EventNames::StarFlyComplete);
    engine().RunFrames(2);
    EXPECT_TRUE(mgr_->IsAllStartFlyComplete());
    // Only a change is required, since the scripted counts are 2 and 1 and either reply may be the
    // last.
    EXPECT_NE(user_->Star()->Value(), 0);
}

TEST_F(BuildTest, TheDevserversOwnListBuildsBuildingOneThenTwo) {
    // No script is set in this test, so the devserver's own planet handler answers, for island 1.
    island_->islandId = 1;
    Tap(0);
    RunUntilIdle();
    Tap(1);
    RunUntilIdle();
    EXPECT_EQ(answers_, (std::vector<std::string>{"0+", "1+"}));
    // FakeConfig's prices of 1000 and 2000 would leave 97000; 97500 shows that the server's coins
    // replace the local count.
    EXPECT_EQ(Coins(), 97500);
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_EQ(Count("BuildRequestAllComplete"), 2);
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(BuildTest, OfTwoEqualStampsTheOneKeptFirstStays) {
    // Only a strictly newer stamp replaces a kept reply; with 7000 against 7000 the later one
    // changes nothing.
    Script({{Reply(80000, 1, {1, 1, 0, 0, 0}), 7000}, {Reply(85000, 1, {1, 1, 0, 0, 0}), 7000}});
    Tap(0);
    Tap(1);
    RunUntilIdle();
    ASSERT_EQ(Requests().size(), 2u);
    // Whichever reply came first was kept; the server answered the first received with 80000.
    EXPECT_EQ(Coins(), 80000);
}

TEST_F(BuildTest, ARepairChargesTheRepairPriceAndRaisesTheLevel) {
    // Health 0.5 marks the second building as damaged, which turns the tap into a repair.
    SetIsland({3, 2, 0, 0, 0}, {1.0f, 0.5f});
    const std::int64_t price = Price(1);
    EXPECT_EQ(price, IslandData::EnsureMultipleOfHundred((2 * 1000 + 2 * 500) / 3)) << "the repair price";
    Script({{Reply(100000 - price, 5, {3, 3, 0, 0, 0}, 0, pb::OperationRepair), 0}});
    Tap(1);
    // Checked before the clock runs: level, health and coins change on the tap, ahead of any
    // reply.
    EXPECT_EQ(island_->buildingDataList[1].level, 3);
    EXPECT_TRUE(island_->buildingDataList[1].IsUndamage());
    EXPECT_EQ(Coins(), 100000 - price);
    RunUntilIdle();
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].operatorbuilding().index(), 2u);
    EXPECT_EQ(requests[0].operatorbuilding().level(), 2u);
    EXPECT_EQ(requests[0].operatorbuilding().status(), pb::BuildingStatusDamage);
    EXPECT_EQ(answers_, std::vector<std::string>{"1+"});
    EXPECT_EQ(offers_.notifications, std::vector<int>{3});
}

// Four codes give the price back and show a tip; 100018 instead takes the reply's coins and shows
// none.
TEST_F(BuildTest, FailureCodesRefundAndTip) {
    struct Case {
        int code;
        std::int64_t money;
        std::int64_t coinsAfter;  // -1: refunded to 100,000
        const char* tip;
    };
    const Case cases[] = {
        {100017, 0, -1, "building info error"}, {128402, 0, -1, "building info error"},
        {128406, 0, -1, "building info error"}, {100018, 42000, 42000, nullptr},
        {777, 0, -1, "build failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetIsland({0, 0, 0, 0, 0});
        user_->Money()->set_Value(100000);
        tips_.clear();
        answers_.clear();
        host_.redraws = 0;
        engine().RunFor(11);  // past the build-failed tip's interval
        // Level 2 is neither the old 0 nor the 1 shown on the tap, so finding it afterwards proves
        // the reply was read.
        Script({{Reply(c.money, 3, {2, 0, 0, 0, 0}, c.code), 0}});
        Tap(0);
        RunUntilIdle();
        EXPECT_EQ(Coins(), c.coinsAfter < 0 ? 100000 : c.coinsAfter);
        // Both tips are counted for each code, so a wrong tip fails the case as well as a missing
        // one.
        for (const char* tip : {"building info error", "build failed"})
            EXPECT_EQ(TipCount(tip), c.tip && std::string(c.tip) == tip ? 1 : 0) << tip;
        EXPECT_EQ(answers_, std::vector<std::string>{"0-"});
        EXPECT_EQ(Levels(), (std::vector<int>{2, 0, 0, 0, 0})) << "the island is re-read from the reply";
        EXPECT_EQ(user_->Star()->Value(), 3);
        EXPECT_EQ(host_.redraws, 1);
        EXPECT_EQ(Count("BuildRequestAllComplete"), 0);
    }
}

// The interval runs from the last tip shown: the failure 5 seconds later is silent, and the one
// about 11 seconds after the first speaks again. Had the silent one restarted the interval, the
// third would come only 6 seconds after it and stay silent too.
TEST_F(BuildTest, BuildFailedShowsOnceInTenSeconds) {
    Script({{Reply(0, 0, {0, 0, 0, 0, 0}, 5), 0},
            {Reply(0, 0, {0, 0, 0, 0, 0}, 6), 0},
            {Reply(0, 0, {0, 0, 0, 0, 0}, 7), 0}});
    engine().RunFor(11);
    Tap(0);
    RunUntilIdle();
    engine().RunFor(5);
    Tap(0);
    RunUntilIdle();
    EXPECT_EQ(TipCount("build failed"), 1);
    engine().RunFor(6);
    Tap(0);
    RunUntilIdle();
    EXPECT_EQ(TipCount("build failed"), 2);
}

TEST_F(BuildTest, AFailedCallAnsweringNextStillPassesOn) {
    // The reply names no planet, so the manager has to work out island 8 from 7 itself.
    Script({{Reply(0, 0, {}, 777, pb::OperationNext, false), 0}});
    Tap(0);
    RunUntilIdle();
    // No StarFlyComplete is raised here, yet the pass goes through after the failed call.
    ASSERT_EQ(host_.passes.size(), 1u);
    EXPECT_EQ(host_.passes[0].planetinfo().planet(), 8u);
    EXPECT_EQ(answers_, std::vector<std::string>{"0-"});
}

TEST_F(BuildTest, APassWithoutPlanetInfoLeadsToFiveEmptyBuildings) {
    // Only the last building lacks a level, so this tap finishes the island.
    SetIsland({5, 5, 5, 5, 4});
    Script({{Reply(0, 0, {}, 0, pb::OperationNext, false), 0}});
    Tap(4);
    engine().RunFrames(2);
    EXPECT_TRUE(host_.passes.empty()) << "the passage waits for the flying star";
    EventCenter::Invoke(EventNames::StarFlyComplete);
    RunUntilIdle();
    ASSERT_EQ(host_.passes.size(), 1u);
    const auto& info = host_.passes[0].planetinfo();
    EXPECT_EQ(info.planet(), 8u);
    ASSERT_EQ(info.buildings_size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(info.buildings(i).index(), static_cast<std::uint32_t>(i + 1));
        EXPECT_EQ(info.buildings(i).level(), 0u);
        EXPECT_EQ(info.buildings(i).status(), pb::BuildingStatusNormal);
    }
    EXPECT_TRUE(answers_.empty()) << "Next calls nobody back";
}

TEST_F(BuildTest, APassTakesTheCoinsAndStarsOfItsReply) {
    struct Case {
        int code;
        std::int64_t money, star;   // the reply's
        std::int64_t coins, stars;  // once the passage has started
    } cases[] = {
        {0, 123456, 42, 123456, 42},  // the server's count after the island's last build
        {777, 555, 7, 123456, 7},     // a failed call refunds the price; its stars are re-read
    };
    // host_ keeps the passes of both cases, so the expected number grows by one each time.
    std::size_t passes = 0;
    for (const Case& c : cases) {
        // The purse is left as the first case ended. The second takes 5 * 1000 + 4 * 500 = 7000
        // from 123456, gets it back on code 777, and ignores the reply's 555.
        SetIsland({5, 5, 5, 5, 4});
        Script({{Reply(c.money, c.star, {5, 5, 5, 5, 5}, c.code, pb::OperationNext), 0}});
        Tap(4);
        engine().RunFrames(2);
        EventCenter::Invoke(EventNames::StarFlyComplete);
        RunUntilIdle();
        ASSERT_EQ(host_.passes.size(), ++passes) << c.code;
        EXPECT_EQ(Coins(), c.coins) << c.code;
        EXPECT_EQ(user_->Star()->Value(), c.stars) << c.code;
    }
}

TEST_F(BuildTest, NoReplyKeepsTheBuildAndRefreshesTheGameData) {
    api_->Inject("gateway/rpc", devserver::Fault::Drop(), 1);
    const std::int64_t price = Price(0);
    Tap(0);
    RunUntilIdle(60);
    EXPECT_FALSE(mgr_->IsRequesting());
    EXPECT_EQ(Coins(), 100000 - price) << "nothing is rolled back";
    // Without a reply the outcome is unknown, so the level is kept even though the caller is told
    // false.
    EXPECT_EQ(island_->buildingDataList[0].level, 1);
    EXPECT_EQ(host_.updates, 1) << "island and coins are read anew from the server";
    EXPECT_EQ(answers_, std::vector<std::string>{"0-"});
}

TEST_F(BuildTest, TheTutorialRecordsNoReplyAndLeavesTheStars) {
    // Step 3 puts the player in the tutorial, where the reply's 12345 coins and 9 stars are left
    // unused.
    user_->set_GuideStep(3);
    Script({{Reply(12345, 9, {1, 0, 0, 0, 0}), 0}});
    Tap(0);
    RunUntilIdle();
    // The landing is raised so that the unchanged star count cannot be put down to a star still in
    // flight.
    EventCenter::Invoke(EventNames::StarFlyComplete);
    engine().RunFrames(3);
    EXPECT_EQ(Count("BuildRequestAllComplete"), 0);
    EXPECT_EQ(Coins(), 100000 - 1000) << "no final sync from the reply";
    EXPECT_EQ(user_->Star()->Value(), 0);
    EXPECT_EQ(answers_, std::vector<std::string>{"0+"});
}

TEST_F(BuildTest, TheFirstCountRaisesUpdateNoticeNum) {
    EXPECT_EQ(BuildMgr::CanBuildNum(), -1);
    // A player who can pay nothing: 0 buildings, still a change from -1.
    SetIsland({0, 0, 0, 0, 0});
    BuildMgr::CalculateBuildNum();
    // With 100,000 coins the first levels, at 1000 to 5000, are each within reach, so the count is
    // 5.
    EXPECT_EQ(BuildMgr::CanBuildNum(), 5);
    EXPECT_EQ(Count("UpdateNoticeNum"), 1);
    BuildMgr::CalculateBuildNum();
    EXPECT_EQ(Count("UpdateNoticeNum"), 1) << "the same count raises nothing";
    // 2,500 coins pay buildings 1 (1,000) and 2 (2,000) but not 3; a top level never
    // counts. The coins' change recounts.
    SetIsland({0, 0, 0, 5, 0});
    user_->Money()->set_Value(2500);
    // Each price is held against the whole purse, not added up: 1000 and 2000 make 3000, yet 2500
    // counts both.
    EXPECT_EQ(BuildMgr::CanBuildNum(), 2);
    EXPECT_EQ(Count("UpdateNoticeNum"), 2);
    user_->Money()->set_Value(0);
    EXPECT_EQ(BuildMgr::CanBuildNum(), 0);
    EXPECT_EQ(Count("UpdateNoticeNum"), 3);
}

TEST_F(BuildTest, AGuestWhoCannotPayTheNextLevelIsOfferedCoins) {
    start_.guest = true;
    // After building 1 to level 1 the player holds 1,400 coins; level 2 costs 1,500.
    user_->Money()->set_Value(2400);
    Script({{Reply(1400, 1, {1, 0, 0, 0, 0}), 0}});
    Tap(0);
    RunUntilIdle();
    engine().RunFrames(5);
    // The offer is for the full price of level 2, not for the 100 coins missing.
    EXPECT_EQ(offers_.coins, std::vector<std::int64_t>{1500});
}

TEST_F(BuildTest, NoCoinOfferWhileThePushPromptWaits) {
    start_.guest = true;
    user_->Money()->set_Value(2400);
    // Its condition is never true, so the task stays queued until it is taken out at the end.
    // Purse and reply equal those of the test above, which leaves the waiting prompt as the reason
    // for the missing offer.
    auto pending = GameTask::Create([] {}, [] { return false; }, TaskPriority::Notification);
    pending->SetTaskName(GameTaskNames::Notification);
    pending->Invoke();
    Script({{Reply(1400, 1, {1, 0, 0, 0, 0}), 0}});
    Tap(0);
    RunUntilIdle();
    engine().RunFrames(5);
    EXPECT_TRUE(offers_.coins.empty());
    TaskManager::Instance()->UnInvoke(pending);
}

// start_.guest stays false here, so the coin offer for a tap beyond the purse does not depend on
// being a guest; the third building costs 3000 against 500 coins.
TEST_F(BuildTest, TapsThatAreRefusedSendNothing) {
    struct Case {
        const char* what;
        int index;
        std::int64_t coins;
        std::vector<int> levels;
        bool coinOffer;
    };
    const Case cases[] = {
        {"top level", 0, 100000, {5, 0, 0, 0, 0}, false},
        {"below 0", -1, 100000, {0, 0, 0, 0, 0}, false},
        {"beyond the buildings", 5, 100000, {0, 0, 0, 0, 0}, false},
        {"coins short", 2, 500, {0, 0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetIsland(c.levels);
        user_->Money()->set_Value(c.coins);
        answers_.clear();
        offers_.coins.clear();
        Tap(c.index);
        engine().RunFrames(3);
        // A refusal still calls back, with false, so the caller is not left waiting.
        EXPECT_EQ(answers_, std::vector<std::string>{std::to_string(c.index) + "-"});
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(Levels(), c.levels);
        EXPECT_EQ(offers_.coins.size(), c.coinOffer ? 1u : 0u);
    }
    EXPECT_TRUE(Requests().empty());
}

TEST_F(BuildTest, ASecondTapOnABuildingInFlightIsRefused) {
    Script({{Reply(99000, 1, {1, 0, 0, 0, 0}), 0}});
    Tap(0);
    Tap(0);
    // This is the second tap's answer; the first has not been called back yet.
    EXPECT_EQ(answers_, std::vector<std::string>{"0-"});
    RunUntilIdle();
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(BuildTest, AReplyForAnotherIslandChangesNoBuilding) {
    auto rsp = Reply(99000, 1, {3, 3, 3, 0, 0});
    rsp.mutable_planetinfo()->set_planet(9);
    Script({{rsp, 0}});
    Tap(0);
    RunUntilIdle();
    EXPECT_TRUE(host_.created.empty());
    EXPECT_EQ(Count("BuildingNumChanged"), 0);
}

TEST_F(BuildTest, ServerLevelsThatDifferAreTakenAndRebuilt) {
    // The tap has already raised the first building to 1, so only the third, 2 against 0, differs
    // and is made anew; its index is 2 counted from 0.
    Script({{Reply(99000, 1, {1, 0, 2, 0, 0}), 0}});
    Tap(0);
    RunUntilIdle();
    EXPECT_EQ(host_.created, std::vector<int>{2});
    EXPECT_EQ(Count("BuildingNumChanged"), 1);
}

// ---- mini shields ----

TEST_F(BuildTest, MiniShieldDataReadsItsKeysAndDefaults) {
    MiniShieldData data;
    data.ParseData(Json::parse(R"({"miniShield": 3, "mini_d_s": 1, "daily_max": 4, "max_protect": 2, "mini_p": [2, 5]})"));
    EXPECT_EQ(data.Amount, 3);
    // Parsing also sets the player's own shield count, not just this object's.
    EXPECT_EQ(user_->MiniShield()->Value(), 3);
    EXPECT_EQ(data.UsedAmountToday, 1);
    EXPECT_EQ(data.TimeLimitDaily, 4);
    EXPECT_EQ(data.InsetAmountLimit, 2);
    EXPECT_TRUE(data.IsProtected(5));
    EXPECT_FALSE(data.IsProtected(1));
    data.RemoveShield(1);
    EXPECT_EQ(data.ProtectedBuildings(), (std::vector<std::int32_t>{2, 5})) << "an unprotected index changes nothing";
    data.RemoveShield(2);
    EXPECT_EQ(data.ProtectedBuildings(), (std::vector<std::int32_t>{5}));
    // Absent keys fall back to their defaults, so the old 1 used today does not survive.
    data.ParseData(Json::parse(R"({"miniShield": 1})"));
    EXPECT_TRUE(data.ProtectedBuildings().empty()) << "no \"mini_p\" clears the list";
    EXPECT_EQ(data.UsedAmountToday, 0);
}

TEST_F(BuildTest, UseMiniShieldPostsTheBuildingAndTakesTheReply) {
    int called = 0;
    auto done = [&called] { ++called; };
    auto handle = mgr_->StartRoutine(mgr_->UseMiniShield(3, done));
    // At most 300 frames are run, so a routine that never ends cannot hang the test.
    for (int i = 0; i < 300 && handle.IsRunning(); ++i) engine().RunFrame();
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(Global::miniShieldData->IsProtected(3));
    EXPECT_EQ(Global::miniShieldData->Amount, 1);
    const auto calls = api_->Calls("userplanet/protect/");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Field("id").value_or(""), "3");

    // The same building again: refused, no callback.
    handle = mgr_->StartRoutine(mgr_->UseMiniShield(3, done));
    for (int i = 0; i < 300 && handle.IsRunning(); ++i) engine().RunFrame();
    EXPECT_EQ(called, 1);
}

TEST_F(BuildTest, AMiniShieldWhoseReplyWasLostTellsItsCallerSoAndNotThatItWasPlaced) {
    int placed = 0;
    int unknown = 0;
    devserver::LoseNextReply(*api_, "userplanet/protect/", devserver::LostReply::CutMidBody);
    auto handle = mgr_->StartRoutine(mgr_->UseMiniShield(3, [&placed] { ++placed; }, [&unknown] { ++unknown; }));
    for (int i = 0; i < 300 && handle.IsRunning(); ++i) engine().RunFrame();
    EXPECT_EQ(placed, 0);
    EXPECT_EQ(unknown, 1);
    // The request did reach the server and was not sent a second time, although its reply was cut.
    EXPECT_EQ(api_->Calls("userplanet/protect/").size(), 1u);
    api_->SetDeduplication(true);

    // A refusal is no lost reply.
    handle = mgr_->StartRoutine(mgr_->UseMiniShield(3, [&placed] { ++placed; }, [&unknown] { ++unknown; }));
    for (int i = 0; i < 300 && handle.IsRunning(); ++i) engine().RunFrame();
    // Both counts stay as they were: a refusal runs neither callback.
    EXPECT_EQ(placed, 0);
    EXPECT_EQ(unknown, 1);
}

TEST_F(BuildTest, AnAttackedMiniShieldIsRemoved) {
    Global::miniShieldData->ParseData(Json::parse(R"({"miniShield": 0, "mini_p": [4]})"));
    // The payload is the index as it stands in "mini_p"; the manager, not the test, removes the
    // shield and announces it.
    EventCenter::Invoke(EventNames::MiniShieldBeAttacked, 4);
    EXPECT_FALSE(Global::miniShieldData->IsProtected(4));
    EXPECT_EQ(Count("MiniShieldViewUpdate"), 1);
}

}  // namespace
}  // namespace game::island::test
