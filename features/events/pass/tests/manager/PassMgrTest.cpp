// The pass manager against the devserver: the tables before the info, medals from game
// events and reward displays, one claim and claim all with the server's refusals, the
// boost, the daily pass offer and the jump.

#include <gtest/gtest.h>

#include "core/UserPrefs.h"
#include "features/activity/ActivityData.h"
#include "features/events/pass/tests/PassFixture.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/reward/RewardDisplayInfo.h"
#include "interface.pb.h"
#include "net/ReadBacks.h"
#include "struct.pb.h"
#include "tools/devserver/LostReplies.h"

namespace game::test {
namespace {

using pass::PassMgr;

// The helpers run a request's coroutine to its end before they return, so tests can check the
// model and the devserver straight afterwards. Both start from -1, which tells a callback that
// never came from one that reported failure with 0.
class PassMgrTest : public PassTest {
protected:
    // Claims one reward (or all); returns whether the callback got a reward (-1: no call).
    int Claim(int level, bool isFree, bool all = false) {
        int answer = -1;
        std::function<void(std::shared_ptr<const pb::CommonRewardData>)> back =
            [&answer](std::shared_ptr<const pb::CommonRewardData> data) { answer = data ? 1 : 0; };
        Run(mgr_->ReqGetReward(level, isFree, all, back));
        return answer;
    }
    int Boost(int levels) {
        int answer = -1;
        Run(mgr_->ReqBuyBoost(levels, [&answer](bool ok) { answer = ok ? 1 : 0; }));
        return answer;
    }
    void Raise(const std::string& eventType) { EventCenter::Invoke(EventNames::ActivityStatistic, eventType); }
    // Reads the server's own mark, not the client's. The JSON keys are level numbers as text, and
    // a missing key counts as unclaimed.
    bool FreeMarked(int level) { return DevState()["reward"]["free"].value(std::to_string(level), false); }
};

// The info can only be walked once the ladder is in, so the correct level here proves the order.
// With 250 medals levels 1 to 3 are reached, and as level 1's free reward is already taken and the
// pass is locked, two rewards remain.
TEST_F(PassMgrTest, TheTablesComeBeforeTheInfo) {
    StartPass(PassRecord(250, 0, {{"1", true}}));
    EXPECT_TRUE(mgr_->IsConfigBack());
    EXPECT_EQ(Calls(PassMgr::InfoCommand).size(), 1u);
    EXPECT_EQ(Data().MaxLevel(), 4);
    EXPECT_EQ(Data().CurrentLevel, 3);
    EXPECT_EQ(Data().CurrentExp, 50);
    EXPECT_EQ(Medals(), 250);
    EXPECT_EQ(Data().MaxPopTime, 2);
    ASSERT_TRUE(Data().UpgradeProp);
    EXPECT_TRUE(Data().LevelData[0].GotFreeReward());
    EXPECT_EQ(Data().RewardsNumToCliam(), 2);
    EXPECT_TRUE(mgr_->CanClaimAllRewards());
    ASSERT_TRUE(mgr_->ActData());
    EXPECT_TRUE(mgr_->ActData()->IsNotice()) << "rewards wait: the red point";
    EXPECT_TRUE(mgr_->IsSocialTypeActive("score"));
    EXPECT_FALSE(mgr_->IsSocialTypeActive("fire")) << "its only rule is offline";
    EXPECT_TRUE(mgr_->IsEventOnline());
}

// From 150 medals, "SlotScore" adds 5 x 3 and "SlotTili" 1 x 3, giving 168: level 2 with 68 left.
// The other events have no online rule or no name and add nothing. The gains are the client's own
// count, so the info call made at the start stays the only one.
TEST_F(PassMgrTest, GameEventsAddScoreTimesBetWithoutARequest) {
    StartPass(PassRecord(150));
    const struct {
        const char* event;
        int bet;
        int gain;
    } cases[] = {{"SlotScore", 3, 15}, {"SlotTili", 3, 3}, {"SimpleFire", 3, 0}, {"StealSimple", 5, 0}, {"", 2, 0}};
    for (const auto& c : cases) {
        SetBet(c.bet);
        const int before = Medals();
        Raise(c.event);
        EXPECT_EQ(Medals() - before, c.gain) << c.event;
        EXPECT_EQ(Data().TotalExp(), Medals());
    }
    EXPECT_EQ(Calls(PassMgr::InfoCommand).size(), 1u);
    EXPECT_EQ(Data().CurrentLevel, 2);
    EXPECT_EQ(Data().CurrentExp, 68);

    // Completing the last level recomputes and lights the red point.
    SetBet(100);
    // Turned off first, so that a lit notice afterwards can only come from the event below. That
    // event adds 5 x 100, taking 168 to 668, well past the 300 the fourth level needs.
    mgr_->ActData()->SetNoticeStatus(false);
    Raise("SlotScore");
    EXPECT_EQ(Data().CurrentLevel, 4);
    EXPECT_TRUE(Data().IsReachMaxLevel());
    EXPECT_TRUE(mgr_->ActData()->IsNotice());
}

TEST_F(PassMgrTest, AShownMedalRewardRecomputesTheLevel) {
    StartPass(PassRecord(150));
    // Changes the property behind the model's back; the model stays on level 2 until a medal
    // reward has been shown.
    Global::userData->PassMedal()->set_Value(260);
    auto other = RewardDisplayInfo::Make("money", 100, 0);
    EventCenter::Invoke(EventNames::OnRewardDisplayComplete, other);
    EXPECT_EQ(Data().CurrentLevel, 2) << "no medals in the reward";
    // The amount only marks the reward as medals and isn't added again: the property already holds
    // 260, which gives level 3 with 60 left. Adding 110 once more would make 370 and level 4.
    auto medals = RewardDisplayInfo::Make("passMedal", 110, 0);
    EventCenter::Invoke(EventNames::OnRewardDisplayComplete, medals);
    EXPECT_EQ(Data().CurrentLevel, 3);
    EXPECT_EQ(Data().CurrentExp, 60);
    EXPECT_EQ(Calls(PassMgr::InfoCommand).size(), 1u);
}

TEST_F(PassMgrTest, OneClaimAndTheServersRefusals) {
    StartPass(PassRecord(250));
    std::vector<pass::PassGetRewardParam> got;
    EventCenter::AddListener(
        EventNames::PassGotReward,
        [&got](const pass::PassGetRewardParam& param) { got.push_back(param); },
        this);

    // Three waiting before: two remain, so the claim window opens.
    EXPECT_EQ(Claim(2, true), 1);
    EXPECT_TRUE(Data().LevelData[1].GotFreeReward());
    EXPECT_TRUE(FreeMarked(2));
    // The claim window opens on a routine of its own, after the claim has ended.
    RunUntil([&] { return OpenAttempts("UIPassDisplayReward") == 1; }, 60);
    const auto calls = Calls(PassMgr::RewardCommand);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value("id", 0), 2);
    // Type 1 stands for the free track; a claim with isFree false sends 2.
    EXPECT_EQ(calls[0].value("rewardType", 0), 1);
    EXPECT_FALSE(calls[0].value("all", true));

    // The same level again, a level beyond the medals, a paid reward without the pass.
    for (auto [level, isFree] : {std::pair{2, true}, std::pair{4, true}, std::pair{1, false}})
        EXPECT_EQ(Claim(level, isFree), -1) << level;
    EXPECT_FALSE(Data().LevelData[3].GotFreeReward());
    EXPECT_FALSE(Data().LevelData[0].GotPassReward());
    EXPECT_EQ(Data().RewardsNumToCliam(), 2);

    // Two waiting before: one remains, so the reward shows the usual way.
    EXPECT_EQ(Claim(1, true), 1);
    // Gives a window time to open, so that the unchanged count of 1 means none was asked for.
    engine().RunFor(10);
    EXPECT_EQ(OpenAttempts("UIPassDisplayReward"), 1);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().LevelID(), 1);
    EXPECT_TRUE(got.back().IsFree());
    EXPECT_FALSE(got.back().GetAllReward());
}

TEST_F(PassMgrTest, AClaimWhoseReplyIsLostIsMadeOnceAndTheLevelsAreReadBack) {
    texts_["Common.badNetworks0"] = texts_["Common.badNetworks1"] = texts_["Common.badNetworks2"] = "Bad network";
    // Nine levels with 850 medals are all reached: the needs add up to 800 and 50 are left. Each
    // fault claims a level of its own, so there must be at least as many levels as kinds of lost
    // reply.
    StartPass(PassRecord(850), PassTables(9));
    int level = 0;
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        ++level;
        ASSERT_FALSE(Data().LevelData[static_cast<std::size_t>(level - 1)].GotFreeReward());
        const std::size_t claims = Calls(PassMgr::RewardCommand).size();
        tips_.clear();
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        // The answer is ignored because a lost reply settles nothing about the claim. What counts
        // is the state below: one call on the server, and the same mark on both sides.
        Claim(level, true);
        // The server gave the reward once; the client knows it is taken.
        EXPECT_EQ(Calls(PassMgr::RewardCommand).size(), claims + 1);
        EXPECT_TRUE(FreeMarked(level));
        EXPECT_TRUE(Data().LevelData[static_cast<std::size_t>(level - 1)].GotFreeReward());
        // One claim succeeds per round, so after round 3, for example, 6 of the 9 free rewards
        // remain.
        EXPECT_EQ(Data().RewardsNumToCliam(), 9 - level);
        EXPECT_TRUE(OneReadableTip(tips_.messages()));
        // Puts the server's deduplication back on, so each round begins under the same conditions.
        api_->SetDeduplication(true);
    }
}

TEST_F(PassMgrTest, ClaimAllAsksOnceAndLeavesTheMarksToTheWindow) {
    StartPass(PassRecord(250, 1, {{"1", true}}));
    // Levels 1 to 3 hold six rewards with the pass unlocked, less the free one already taken.
    EXPECT_EQ(Data().RewardsNumToCliam(), 5);
    EXPECT_EQ(Claim(0, false, true), 1);
    const auto calls = Calls(PassMgr::RewardCommand);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value("id", -1), 0);
    EXPECT_EQ(calls[0].value("rewardType", 0), 2);
    EXPECT_TRUE(calls[0].value("all", false));
    // The server marks the rewards at once, but the client waits for ClaimAllRewards. Until that
    // call the two sides differ on purpose, so code between them must not take the client's count
    // as what is left to claim.
    EXPECT_EQ(Data().RewardsNumToCliam(), 5) << "marked by the claim window once shown";
    const auto dev = DevState()["reward"];
    for (int level = 1; level <= 3; ++level) {
        EXPECT_TRUE(dev["free"].value(std::to_string(level), false)) << level;
        EXPECT_TRUE(dev["pay"].value(std::to_string(level), false)) << level;
    }
    EXPECT_FALSE(dev["free"].value("4", false));
    Data().ClaimAllRewards();
    EXPECT_EQ(Data().RewardsNumToCliam(), 0);
}

// The 1700 medals stand exactly on level 18, so of the five levels asked for only two exist. The
// request carries the target level, 20, and not a number of levels. Two levels bring 200 medals
// and cost 2 x 30 diamonds, so the price follows the levels really gained.
TEST_F(PassMgrTest, TheBoostBuysUpToTheTopWithDiamonds) {
    StartPass(PassRecord(1700), PassTables(20));
    ASSERT_EQ(Data().CurrentLevel, 18);
    std::vector<int> gains;
    EventCenter::AddListener(
        EventNames::PassBuyPassBoost, [&gains](const std::int32_t& gain) { gains.push_back(gain); }, this);
    EXPECT_EQ(Boost(5), 1);
    const auto calls = Calls(PassMgr::BuyCommand);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value("id", 0), 20);
    EXPECT_EQ(Data().CurrentLevel, 20);
    EXPECT_EQ(Medals(), 1900);
    EXPECT_EQ(Global::userData->Diamond()->Value(), 1000 - 2 * 30);
    EXPECT_TRUE(TipShown("UIPass.BuyBoostSucc"));
    EXPECT_EQ(gains, (std::vector<int>{200}));
}

TEST_F(PassMgrTest, ARefusedBoostChangesNothing) {
    // One level costs 30 and both the server's record and the client's property hold 10, so the
    // two agree that it can't be paid.
    StartPass(PassRecord(1700, 0, {}, {}, 10), PassTables(20));
    Global::userData->Diamond()->set_Value(10);
    EXPECT_EQ(Boost(1), 0);
    EXPECT_TRUE(TipShown("UIPass.BuyBoostFail"));
    EXPECT_EQ(Data().CurrentLevel, 18);
    EXPECT_EQ(Medals(), 1700);
    EXPECT_EQ(Global::userData->Diamond()->Value(), 10);
}

// The server may have sold the levels: the offer closes rather than invite a second
// purchase, with the request layer's tip alone, and the pass shows the server's levels.
TEST_F(PassMgrTest, ABoostWhoseReplyIsLostClosesTheOfferAndReadsThePassBack) {
    // Level 11 to start with, which leaves nine levels below the top for the rounds to buy, one
    // each.
    StartPass(PassRecord(1000), PassTables(20));
    int level = Data().CurrentLevel;
    std::vector<int> redraws;
    EventCenter::AddListener(
        EventNames::PassBuyPassBoost, [&redraws](const std::int32_t& gain) { redraws.push_back(gain); }, this);
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        const std::size_t buys = Calls(PassMgr::BuyCommand).size();
        const std::size_t infos = Calls(PassMgr::InfoCommand).size();
        redraws.clear();
        tips_.clear();
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        EXPECT_EQ(Boost(1), 1) << "the offer closes";
        // The read-back goes on after the purchase routine has ended, so the level and the info
        // count are only final once it stops.
        RunUntil([] { return !ReadBacks::Running(); });
        EXPECT_EQ(Calls(PassMgr::BuyCommand).size(), buys + 1);
        EXPECT_EQ(Calls(PassMgr::InfoCommand).size(), infos + 1) << "the pass is read back";
        // The level rises by exactly one per round: the purchase went through on the server
        // although its reply was lost, and was not made twice.
        EXPECT_EQ(Data().CurrentLevel, ++level);
        EXPECT_EQ(redraws.size(), 1u) << "an open pass redraws";
        EXPECT_EQ(tips_.Count("UIPass.BuyBoostFail"), 0);
        EXPECT_TRUE(OneReadableTip(tips_.messages()));
        api_->SetDeduplication(true);
    }
    // The listener holds a reference to the local list, so it must go before the list does.
    EventCenter::RemoveListenersOf(this);
}

// The tables allow two offers a day. Each showing counts as one, so the second uses up the
// allowance, and the count starts again after a day has passed. A limit of 0 turns the offer off
// altogether.
TEST_F(PassMgrTest, TheOfferShowsAtMostPopTimesADay) {
    StartPass(PassRecord(250));
    EXPECT_TRUE(mgr_->CanPopupBuyPassTipsToday());
    mgr_->ShowBuyPassTips();
    EXPECT_TRUE(mgr_->CanPopupBuyPassTipsToday());
    mgr_->ShowBuyPassTips();
    EXPECT_FALSE(mgr_->CanPopupBuyPassTipsToday());
    // The openings are only attempted once the engine runs, so the count is read after that.
    engine().RunFor(1);
    EXPECT_EQ(OpenAttempts("UIPassBuyPass"), 2);
    Advance(86400);
    EXPECT_TRUE(mgr_->CanPopupBuyPassTipsToday()) << "a new server day";

    Data().MaxPopTime = 0;
    EXPECT_FALSE(mgr_->CanPopupBuyPassTipsToday());
}

TEST_F(PassMgrTest, TheJumpOpensThePassOnlyWithInfoAndTables) {
    // Listed, but its tables are not published: the load fails and the info is never asked.
    ListEvent("passMedal", 92, 7 * 86400, "5");
    engine().RunFor(5);
    // A failed load returns to None instead of staying in progress, which lets the next listing
    // start it again.
    EXPECT_EQ(mgr_->ConfigStatus(), pass::RequestDataStatus::None);
    // Without tables and info the jump ends in a tip, and the window isn't even attempted.
    Run(JumpInfoHelper::Jump(JumpType::Pass));
    EXPECT_TRUE(TipShown("UIPass.WrongData"));
    EXPECT_EQ(OpenAttempts("UIPass"), 0);
    EXPECT_TRUE(Calls(PassMgr::InfoCommand).empty());
    // The next listing tries again.
    StartPass(PassRecord(250));
    EXPECT_EQ(Calls(PassMgr::InfoCommand).size(), 1u);
    Run(JumpInfoHelper::Jump(JumpType::Pass));
    EXPECT_EQ(OpenAttempts("UIPass"), 1);
}

// Asking for the product before the shop catalogue has arrived gives null and logs an error, so
// callers must check the result.
TEST_F(PassMgrTest, NoPassProductBeforeTheCatalogue) {
    EXPECT_EQ(mgr_->GetBuyPassShopItem(), nullptr);
    bool logged = false;
    for (const std::string& line : errors_) logged |= line.find("can't find shopitem [pass].") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace game::test
