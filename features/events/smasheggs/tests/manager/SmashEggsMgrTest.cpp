// The manager against the devserver: open replies and the troublemaker, hammers and
// the go panel, where entering the event lands, revives, the exit and the expiry tip.

#include <gtest/gtest.h>

#include "engine/assets/Asset.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/wheel/WheelCollectionAnimMgr.h"
#include "features/events/smasheggs/tests/SmashEggsFixture.h"
#include "features/reward/RewardDisplayInfo.h"
#include "net/ReadBacks.h"
#include "tools/devserver/LostReplies.h"

namespace game::test {
namespace {

using smasheggs::EggPosition;
using smasheggs::SmashEggsMgr;
using smasheggs::SmashEggsReviveType;
using smasheggs::SmashEggsStatus;

// What one smash's callback delivered. The defaults stand for a callback that has not run, so
// tests assert answered before they trust a ret of 0.
struct Opened {
    bool answered = false;
    std::int32_t ret = 0;
    bool troublemaker = false;
    std::size_t rewards = 0;
    std::int32_t index = 0;
    bool isMax = false;
};

class SmashEggsMgrTest : public SmashEggsTest {
protected:
    // Smashes one egg and drives the request with Run, then hands back the callback's arguments as
    // plain values. Of the reward list just the length is kept, which is enough to tell which
    // level's list came.
    Opened Smash(EggPosition pos) {
        Opened out;
        Run(eggs_->RequestSmashEgg(pos, [&out](std::int32_t ret, bool troublemaker, std::vector<RewardDetailPtr> list,
                                               std::int32_t index, bool isMax) {
            // The braces fill Opened by position, so the order of its fields has to match this
            // list.
            out = {true, ret, troublemaker, list.size(), index, isMax};
        }));
        return out;
    }
    void OnHammersDone() { ++flyEnds_; }
    // Counts finished hammer flies. The ticket number changes before the fly starts, so a test
    // that cares about what follows the animation waits for this count to rise instead.
    void CountHammers() {
        EventCenter::AddListener(EventNames::GainHammerAnimatFinish, {this, &SmashEggsMgrTest::OnHammersDone}, this);
    }
    int flyEnds_ = 0;
};

TEST_F(SmashEggsMgrTest, TheStartLoadsTablesThenTheState) {
    // Level 0 in the state is held as CurLevel 1, which is why the first table level's prize of
    // 1000 is expected below.
    StartEvent(SmashRun({{"Level", 0}, {"CurTicket", 7}}));
    EXPECT_EQ(Data().CurLevel, 1);
    EXPECT_EQ(Data().MaxLevel, 3);
    EXPECT_EQ(Data().CurTicketNum, 7);
    EXPECT_EQ(Data().NextWelfareLevel, 2);
    ASSERT_TRUE(Data().CurLevelMaxReward);
    EXPECT_EQ(Data().CurLevelMaxReward->Num(), 1000);
    EXPECT_TRUE(eggs_->IsSlotResultScoreOnline("score"));
    EXPECT_FALSE(eggs_->IsSlotResultScoreOnline("tili"));
    EXPECT_FALSE(eggs_->NeedShowNotice());
}

TEST_F(SmashEggsMgrTest, AnOpenReplyIsResolvedAgainstTheLevelJustPlayed) {
    struct Case {
        // Wide enough for 4294967295, which a 32-bit signed field could not hold.
        std::int64_t dealt;
        bool troublemaker;
        std::int32_t index;
        bool isMax;
        SmashEggsStatus after;
    };
    // The dealt number is an index into the level's three prizes. 0 is the top prize and 2 the
    // last; 3 is one past the end and so the troublemaker. 4294967295 is the largest unsigned
    // 32-bit value, read as the signed index -1, and is a troublemaker too.
    for (const Case c : {Case{0, false, 0, true, SmashEggsStatus::WaitStart},
                         Case{2, false, 2, false, SmashEggsStatus::WaitStart},
                         Case{3, true, 3, false, SmashEggsStatus::WaitRevive},
                         Case{4294967295, true, -1, false, SmashEggsStatus::WaitRevive}}) {
        // The first case starts the event and loads the tables; later cases find the configuration
        // already back and replace just the run.
        if (eggs_->ConfigStatus() != smasheggs::RequestDataStatus::Back)
            StartEvent(SmashRun({{"Status", 1}, {"CurTicket", 20}}, Rows::array({c.dealt})));
        else
            NextRun(SmashRun({{"Status", 1}, {"CurTicket", 20}}, Rows::array({c.dealt})));
        const Opened opened = Smash(EggPosition::Right);
        ASSERT_TRUE(opened.answered) << c.dealt;
        EXPECT_EQ(opened.ret, 0);
        EXPECT_EQ(opened.troublemaker, c.troublemaker) << c.dealt;
        EXPECT_EQ(opened.index, c.index) << c.dealt;
        EXPECT_EQ(opened.isMax, c.isMax) << c.dealt;
        EXPECT_EQ(opened.rewards, 3u);  // the first level's list, not the next one's
        EXPECT_EQ(Data().CurStatus, c.after);
        // A prize moves the run from level 1 to 2, while a troublemaker keeps it on the level
        // where it was stopped, waiting for a revive.
        EXPECT_EQ(Data().CurLevel, c.troublemaker ? 1 : 2);
        EXPECT_EQ(Data().LastSmashEggPos, EggPosition::Right);
    }
}

TEST_F(SmashEggsMgrTest, ALevelWithoutPrizesHoldsTheTroublemakerAndRefusalsPassTheirCode) {
    // The tables end at level 3, so level 7 has an empty prize list. The dealt 0, a top prize at
    // level 1, is then not below the list's length of 0 and counts as the troublemaker.
    StartEvent(SmashRun({{"Status", 1}, {"Level", 7}, {"CurTicket", 20}}, Rows::array({0})));
    const Opened empty = Smash(EggPosition::Top);
    EXPECT_TRUE(empty.troublemaker);
    EXPECT_EQ(empty.rewards, 0u);
    EXPECT_EQ(empty.index, 0);

    // A run that is still collecting hammers may not open an egg. The callback must still run,
    // with the server's code unchanged and an empty result, and the held status must stay as it
    // was.
    NextRun(SmashRun({{"Status", 0}}));
    const Opened refused = Smash(EggPosition::Bottom);
    ASSERT_TRUE(refused.answered);
    EXPECT_EQ(refused.ret, 100040);
    EXPECT_FALSE(refused.troublemaker);
    EXPECT_EQ(refused.rewards, 0u);
    EXPECT_EQ(Data().CurStatus, SmashEggsStatus::InCollectingHammer);
}

TEST_F(SmashEggsMgrTest, HammersFillToTheNeedAtOnceAndOfferTheGoPanelAfterTheFly) {
    StartEvent(SmashRun({{"CurTicket", 3}, {"NeedTicket", 20}}));
    CountHammers();
    SetBet(3);
    EventCenter::Invoke(EventNames::ActivityStatistic, std::string("SimpleFire"));
    EXPECT_EQ(Data().CurTicketNum, 9);  // 2 x 3 at once, before the fly
    RunUntil([&] { return flyEnds_ == 1; });
    // The go panel follows a fly by 0.6 s, so a full second passes before the test concludes that
    // 9 of 20 hammers offered none.
    engine().RunFor(1);
    EXPECT_EQ(Data().CurStatus, SmashEggsStatus::InCollectingHammer);
    EXPECT_FALSE(eggs_->HasGoPanelTask());
    // A rule not in force, or an unknown name, gains nothing.
    EventCenter::Invoke(EventNames::ActivityStatistic, std::string("SlotTili"));
    EventCenter::Invoke(EventNames::ActivityStatistic, std::string(""));
    EXPECT_EQ(Data().CurTicketNum, 9);

    // 9 held plus 25 gained would be 34; the count stops at the need of 20, and that moves the
    // status to WaitStart.
    eggs_->GainIncrease(25);  // overshoots the need
    EXPECT_EQ(Data().CurTicketNum, 20);
    EXPECT_EQ(Data().CurStatus, SmashEggsStatus::WaitStart);
    // The entrance stays marked from the moment the hammers are full until the go panel has
    // opened, which clears both the mark and the pending task.
    EXPECT_TRUE(eggs_->EntranceData()->IsNoticeMark());
    RunUntil([&] { return flyEnds_ == 2; });
    // The panel waits out the fly and 0.6 s more.
    EXPECT_EQ(OpenAttempts("UISmashEggsGoPanel"), 0);
    RunUntil([&] { return OpenAttempts("UISmashEggsGoPanel") == 1; });
    EXPECT_FALSE(eggs_->HasGoPanelTask());
    EXPECT_FALSE(eggs_->EntranceData()->IsNoticeMark());

    // Full: a gain changes nothing and plays nothing.
    eggs_->GainIncrease(4);
    // Leaves time for a wrongly started fly to finish and be counted, since the check is that
    // flyEnds_ stays at 2.
    engine().RunFor(3);
    EXPECT_EQ(Data().CurTicketNum, 20);
    EXPECT_EQ(flyEnds_, 2);
}

TEST_F(SmashEggsMgrTest, AGainFliesOneIconAHammerUpToFive) {
    // 25 hammers ask the fly for 10 icons, of which it flies its most, 5.
    const struct {
        int gain;
        int flown;
    } cases[] = {{3, 3}, {25, 5}};
    int arrived = 0;
    EventCenter::AddListener(EventNames::GainOneHammer, [&arrived] { ++arrived; }, this);
    CountHammers();
    // A need of 100 keeps both gains unclipped, 0 + 3 + 25 = 28, and keeps the go panel out of the
    // test.
    StartEvent(SmashRun({{"CurTicket", 0}, {"NeedTicket", 100}}));
    for (const auto& c : cases) {
        arrived = 0;
        // The count runs on across cases, so each gain waits for one more end than it started
        // with; by then its icons have all arrived.
        const int ends = flyEnds_;
        eggs_->GainIncrease(c.gain);
        RunUntil([&] { return flyEnds_ == ends + 1; });
        EXPECT_EQ(arrived, c.flown) << c.gain;
    }
    EXPECT_EQ(Data().CurTicketNum, 28);
    EXPECT_EQ(Data().CurStatus, SmashEggsStatus::InCollectingHammer);
}

// Each row gives a server state, whether the entry comes from the entrance, and the window it must
// open. The first two rows share a state, so the way in alone decides between the go panel and the
// main window; the third shows that a run past its first level skips the go panel.
TEST_F(SmashEggsMgrTest, EnteringLandsByStatus) {
    struct Case {
        Rows state;
        bool fromEntrance;
        const char* window;
    };
    const Case cases[] = {
        {{{"Status", 1}, {"CurTicket", 20}}, true, "UISmashEggsGoPanel"},
        {{{"Status", 1}, {"CurTicket", 20}}, false, "UISmashEggs"},
        {{{"Status", 1}, {"Level", 2}, {"CurTicket", 20}}, true, "UISmashEggs"},
        {{{"Status", 2}, {"CurTicket", 20}}, true, "UISmashEggs"},
        {{{"Status", 3}, {"CurTicket", 20}}, true, "UISmashEggs"},
        {{{"Status", 4}, {"Level", 3}, {"CurTicket", 20}}, true, "UISmashEggsFinalRewardPanel"},
        {{{"Status", 0}, {"CurTicket", 2}}, true, "UISmashEggsHammerCollectPanel"},
    };
    StartEvent(SmashRun());
    for (const Case& c : cases) {
        NextRun(SmashRun(c.state));
        // UISmashEggs is the target of four rows, so openings are measured as a difference and not
        // as a total.
        const int before = OpenAttempts(c.window);
        // Read after NextRun, so that requests made while setting up the state do not count as the
        // entry's own.
        const int infos = Calls(360800);
        Run(eggs_->ToSmashEggs(c.fromEntrance, !c.fromEntrance));
        RunUntil([&] { return OpenAttempts(c.window) == before + 1; });
        // Full hammers, or the go panel's ask, fetch a fresh state; collecting uses the one held.
        EXPECT_EQ(Calls(360800) - infos, c.state.value("CurTicket", 0) >= 20 ? 1 : 0) << c.state.dump();
    }
}

TEST_F(SmashEggsMgrTest, ASecondEntryWhileOneRunsEndsAtOnce) {
    StartEvent(SmashRun({{"Status", 2}, {"CurTicket", 20}}));
    const int infos = Calls(360800);
    // Start runs the routine up to its first wait before it returns, so the request flag can be
    // checked without advancing a frame.
    engine::RoutineHandle first = CoroutineProxy::Start(eggs_->ToSmashEggs(true, false));
    EXPECT_TRUE(eggs_->IsInRequestInfo());
    engine::RoutineHandle second = CoroutineProxy::Start(eggs_->ToSmashEggs(true, false));
    // The second routine sees the flag and finishes inside Start. The first one alone sends the
    // info request and opens the window.
    EXPECT_FALSE(second.IsRunning());
    RunUntil([&] { return !first.IsRunning(); });
    EXPECT_FALSE(eggs_->IsInRequestInfo());
    EXPECT_EQ(Calls(360800) - infos, 1);
    RunUntil([&] { return OpenAttempts("UISmashEggs") == 1; });
}

TEST_F(SmashEggsMgrTest, APaidReviveSetsTheBalanceTheServerSends) {
    // The dealt number stops the run at once, and the 25 diamonds pay for the revive: 15 are left,
    // so it costs 10.
    StartEvent(SmashRun({{"Status", 1}, {"CurTicket", 20}}, Rows::array({4294967295u}), {{"diamond", 25}}));
    ASSERT_TRUE(Smash(EggPosition::Left).troublemaker);
    ASSERT_EQ(Data().ReviveNeedPropertyName, "diamond");
    bool revived = false;
    Run(eggs_->ReviveByProperty(SmashEggsReviveType::ReviveByDiamond, [&](bool ok) { revived = ok; }));
    EXPECT_TRUE(revived);
    EXPECT_EQ(user_->GetUserPropertyData("diamond")->Value(), 15);
    EXPECT_EQ(Data().CurStatus, SmashEggsStatus::ReviveSuccess);
    EXPECT_EQ(Data().LastSmashEggPos, EggPosition::Left);
    EXPECT_EQ(TipShown("SmashEggs.Revive.ReviveSucc"), 1);

    // Outside a stopped run the server refuses: the failure tip, no change.
    revived = true;
    Run(eggs_->ReviveByProperty(SmashEggsReviveType::ReviveByDiamond, [&](bool ok) { revived = ok; }));
    EXPECT_FALSE(revived);
    EXPECT_EQ(user_->GetUserPropertyData("diamond")->Value(), 15);
    EXPECT_EQ(TipShown("SmashEggs.Revive.ReviveFail"), 1);
}

// The server may have opened the egg: the run is read back, and the caller hears what the
// open did as its reply would have told it, here the level's third prize. A revive leaves
// its one tip to the request layer.
TEST_F(SmashEggsMgrTest, AnEggOrAReviveWhoseReplyIsLostReadsTheRunBack) {
    StartEvent(SmashRun({{"Status", 1}, {"CurTicket", 20}}, Rows::array({2})));
    // Every kind of lost reply has to end the same way. The call counts show how: the open goes
    // out once and is not repeated, and a single info request recovers the run.
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        NextRun(SmashRun({{"Status", 1}, {"CurTicket", 20}}, Rows::array({2})));
        const int opens = Calls(SmashEggsMgr::OpenCommand);
        const int infos = Calls(SmashEggsMgr::InfoCommand);
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        const Opened opened = Smash(EggPosition::Right);
        // The read-back may still be under way when the smash ends, and the level checked below
        // comes from it.
        RunUntil([] { return !ReadBacks::Running(); });
        ASSERT_TRUE(opened.answered);
        EXPECT_EQ(opened.ret, 0);
        EXPECT_FALSE(opened.troublemaker);
        EXPECT_EQ(opened.index, 2) << "the prize the run's rewards gained";
        EXPECT_EQ(opened.rewards, 3u);
        EXPECT_EQ(Calls(SmashEggsMgr::OpenCommand), opens + 1);
        EXPECT_EQ(Calls(SmashEggsMgr::InfoCommand), infos + 1);
        EXPECT_EQ(Data().CurLevel, 2) << "the level the server moved to";
        api_->SetDeduplication(true);
    }

    NextRun(SmashRun({{"Status", 1}, {"CurTicket", 20}}, Rows::array({4294967295u}), {{"diamond", 25}}));
    ASSERT_TRUE(Smash(EggPosition::Left).troublemaker);
    devserver::LoseNextReply(*api_, "gateway/rpc", devserver::LostReply::Garbage);
    // Starts as true for the same reason as in the paid revive test. The caller is told false
    // because no usable reply came, although the state read back shows that the server did revive
    // the run.
    bool revived = true;
    Run(eggs_->ReviveByProperty(SmashEggsReviveType::ReviveByDiamond, [&](bool ok) { revived = ok; }));
    RunUntil([] { return !ReadBacks::Running(); });
    EXPECT_FALSE(revived);
    EXPECT_EQ(TipShown("SmashEggs.Revive.ReviveFail"), 0);
    EXPECT_EQ(Data().CurStatus, SmashEggsStatus::ReviveSuccess) << "the server's revive, read back";
    api_->SetDeduplication(true);
}

TEST_F(SmashEggsMgrTest, TheExitPaysTheGatheredRewardsAndStartsANewRound) {
    // One number is dealt for each open: 1 is a prize at the first level, and 3 is the
    // troublemaker at the second. The stopped run therefore holds exactly one gathered reward when
    // it exits.
    StartEvent(SmashRun({{"Status", 1}, {"CurTicket", 20}}, Rows::array({1, 3})));
    ASSERT_FALSE(Smash(EggPosition::Top).troublemaker);
    ASSERT_TRUE(Smash(EggPosition::Top).troublemaker);
    ASSERT_EQ(Data().CumulativeReward->DetailRwardList.size(), 1u);
    std::shared_ptr<RewardDisplayInfo> shown;
    bool answered = false;
    eggs_->RequestExitReward(true, [&](std::shared_ptr<RewardDisplayInfo> info) {
        shown = std::move(info);
        answered = true;
    });
    RunUntil([&] { return answered; });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->HasRewardToDisplay());
    EXPECT_EQ(Data().CurStatus, SmashEggsStatus::InCollectingHammer);
    EXPECT_EQ(Data().CurTicketNum, 0);
    EXPECT_EQ(DevState()["state"].value("Round", 0), 2);

    // Refused (no run): the callback still runs, with nothing.
    answered = false;
    shown = nullptr;
    eggs_->RequestExitReward(false, [&](std::shared_ptr<RewardDisplayInfo> info) {
        shown = std::move(info);
        answered = true;
    });
    RunUntil([&] { return answered; });
    EXPECT_FALSE(shown);
}

TEST_F(SmashEggsMgrTest, TheExpiryTipShowsTenSecondsBeforeTheEnd) {
    // Five seconds are already inside the last ten, so the tip must come at once; two frames are
    // enough for it.
    StartEvent(SmashRun(), 5);
    eggs_->ShowWillExpireTipsIfNeed();
    engine().RunFrames(2);
    EXPECT_EQ(TipShown("SmashEggs.ActivityWillExpireTips"), 1);

    // The table load takes a few seconds of the hundred: the wait is counted from the call.
    StartEvent(SmashRun(), 100);
    const std::int64_t left = eggs_->EntranceData()->LeftSecond();
    // Keeps the wait below positive and makes sure the tip is not yet due when it is asked for.
    ASSERT_GT(left, 80);
    eggs_->ShowWillExpireTipsIfNeed();
    // The tip is due when ten seconds are left. With 96 left it comes after 86 s: at 85 s the
    // count is still the 1 from the first part, and two seconds later, at 87 s, it is 2.
    engine().RunFor(static_cast<double>(left - 11));
    EXPECT_EQ(TipShown("SmashEggs.ActivityWillExpireTips"), 1);
    engine().RunFor(2);
    EXPECT_EQ(TipShown("SmashEggs.ActivityWillExpireTips"), 2);
}

}  // namespace
}  // namespace game::test
