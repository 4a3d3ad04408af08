// The play window (147) against the devserver: a turn's outcome and its timing, the
// prizes dealt to the other eggs, the troublemaker and the revive, entering a stopped
// run, the last level, and failed opens.

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "screens/events/smasheggs/UISmashEggs.h"
#include "screens/events/smasheggs/tests/SmashEggsWindowFixture.h"
#include "tools/devserver/LostReplies.h"

namespace game::test {
namespace {

using smasheggs::EggItem;
using smasheggs::EggPosition;
using smasheggs::SmashEggsStatus;
using smasheggs::UISmashEggs;

// Helpers for playing turns. `opens_` follows the server's count of open requests, and Smash
// relies on the two being equal when it starts.
class SmashEggsPlayTest : public SmashEggsWindowTest {
protected:
    UISmashEggs* OpenPlay() { return OpenWin<UISmashEggs>(UISmashEggs::AssetPath, Model()); }
    // Taps the egg and runs until the turn (and the next level's roll) has played.
    void Smash(UISmashEggs& win, EggPosition pos) {
        win.EggAt(pos)->OnButtonClick();
        // Waits for one request more than those already counted. A tap made directly on an egg is
        // not added to `opens_`, so a Smash after it would find the count already higher and stop
        // waiting at once. Tests therefore use direct taps after their last Smash.
        RunUntil([&] { return Calls(360802) > opens_; });
        ++opens_;
        // The server has the request; its reply is taken in the next frame.
        engine().RunFrame();
        RunUntil([&] { return !win.IsPlaying(); }, 60 * 20);
    }
    static int Troublemakers(const UISmashEggs& win) {
        int n = 0;
        // Counts the eggs without a prize, which means something only after the prizes are dealt:
        // on a fresh level all four would count, after a turn just the troublemaker.
        for (const EggItem* egg : win.Eggs()) n += egg->RewardItem == nullptr;
        return n;
    }
    int opens_ = 0;
};

TEST_F(SmashEggsPlayTest, AQuickReplyStillStartsTheOutcomeAFifthOfASecondAfterTheTap) {
    StartEvent(SmashRun({{"Status", 1}, {"CurTicket", 20}}, Rows::array({1})));
    UISmashEggs* win = OpenPlay();
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->Eggs().size(), 4u);
    EXPECT_TRUE(win->IsExitLocked());  // level 1
    EggItem* tapped = win->EggAt(EggPosition::Right);
    const double tapAt = engine::Time::timeAsDouble();
    tapped->OnButtonClick();
    EXPECT_FALSE(win->IsViewIdle());
    double repliedAt = 0;
    double startedAt = 0;
    // Notes two moments, with 0 meaning not seen yet: when the reply has set the egg's outcome,
    // and when that outcome begins to play. The loop ends at the second or after 120 frames, and
    // the asserts below catch a moment that never came.
    for (int frame = 0; frame < 120 && startedAt == 0; ++frame) {
        engine().RunFrame();
        if (repliedAt == 0 && tapped->SmashAnimation() == EggItem::AnimationResultTili)
            repliedAt = engine::Time::timeAsDouble();
        if (tapped->CurrentAnimation() == EggItem::AnimationResultTili) startedAt = engine::Time::timeAsDouble();
    }
    ASSERT_GT(repliedAt, 0);
    ASSERT_GT(startedAt, 0);
    // Makes sure that the reply really was quicker than the delay; otherwise the late start would
    // prove nothing about the wait.
    EXPECT_LT(repliedAt - tapAt, UISmashEggs::OutcomeDelay);
    // The small tolerance covers rounding in the clock, and the upper bound leaves room for frame
    // steps. With a delay of 0.2 the start has to fall between 0.1999 and 0.25 seconds.
    EXPECT_GE(startedAt - tapAt, UISmashEggs::OutcomeDelay - 1e-4);
    EXPECT_LE(startedAt - tapAt, UISmashEggs::OutcomeDelay + 0.05);
}

TEST_F(SmashEggsPlayTest, TheOtherEggsShowTheLevelsOtherPrizesAndOneTroublemaker) {
    StartEvent(SmashRun({{"Status", 1}, {"CurTicket", 20}}, Rows::array({1})));
    UISmashEggs* win = OpenPlay();
    EggItem* tapped = win->EggAt(EggPosition::Right);
    tapped->OnButtonClick();
    RunUntil([&] { return tapped->CurrentAnimation() == EggItem::AnimationResultTili; });
    ASSERT_TRUE(tapped->RewardItem);
    EXPECT_EQ(tapped->RewardItem->PropertyKey(), "tili");
    EXPECT_FALSE(tapped->IsMaxReward);
    std::vector<std::int64_t> others;
    for (const EggItem* egg : win->Eggs())
        if (egg != tapped && egg->RewardItem) others.push_back(egg->RewardItem->Num());
    // Which egg shows which prize does not matter here, so the amounts are sorted before
    // comparing.
    std::sort(others.begin(), others.end());
    EXPECT_EQ(others, (std::vector<std::int64_t>{500, 1000}));
    // Four eggs share three prizes: the tapped one has "tili", two have 500 and 1000, and one is
    // left without.
    EXPECT_EQ(Troublemakers(*win), 1);
    RunUntil([&] { return !win->IsPlaying(); }, 60 * 20);
    // The prize joined the run's rewards and the second level (gold eggs) rolled in.
    EXPECT_EQ(win->CumulativeEntries(), 1u);
    EXPECT_EQ(Data().CurLevel, 2);
    EXPECT_TRUE(win->IsViewIdle());
    EXPECT_TRUE(win->IsExitLocked());  // a welfare level
    // The eggs are reused for the new level, so the last turn's prizes must be gone and touch must
    // be back on.
    for (const EggItem* egg : win->Eggs()) {
        EXPECT_FALSE(egg->RewardItem);
        EXPECT_TRUE(egg->IsTouchEnabled());
    }
}

TEST_F(SmashEggsPlayTest, AfterAReviveTheBrokenEggKeepsItsLoopAndThePrizesGoToTheOthers) {
    // The array lists the outcomes of the opens in order: 4294967295 is the troublemaker, and the
    // 0 after it is the prize won after the revive.
    StartEvent(SmashRun({{"Status", 1}, {"CurTicket", 20}}, Rows::array({4294967295u, 0})));
    UISmashEggs* win = OpenPlay();
    EggItem* broken = win->EggAt(EggPosition::Left);
    Smash(*win, EggPosition::Left);
    EXPECT_EQ(Data().CurStatus, SmashEggsStatus::WaitRevive);
    EXPECT_EQ(broken->CurrentAnimation(), EggItem::AnimationBadIdle);
    EXPECT_TRUE(broken->IsBrokenTroublemaker);
    RunUntil([&] { return OpenAttempts("UISmashEggsRevive") == 1; });

    bool revived = false;
    // The revive window cannot open here, so the test revives through the manager and then hands
    // the play window the close result itself.
    Run(eggs_->ReviveByProperty(smasheggs::SmashEggsReviveType::ReviveByDiamond, [&](bool ok) { revived = ok; }));
    ASSERT_TRUE(revived);
    // The close result keeps a pointer to this value, so it has to be a named variable that lives
    // through the call.
    const bool yes = true;
    win->OnWinReviveClose(WinClosed<bool>(&yes));
    EXPECT_FALSE(broken->IsTouchEnabled());
    // Long enough without a tap for the guide to appear on one egg that can still be pressed.
    engine().RunFor(3.2);
    int guides = 0;
    for (const EggItem* egg : win->Eggs()) guides += egg->IsGuideShown();
    EXPECT_EQ(guides, 1);
    EXPECT_FALSE(broken->IsGuideShown());

    EggItem* tapped = win->EggAt(EggPosition::Top);
    tapped->OnButtonClick();
    RunUntil([&] { return tapped->CurrentAnimation() == EggItem::AnimationResultMoney; });
    EXPECT_TRUE(tapped->IsMaxReward);
    EXPECT_EQ(broken->CurrentAnimation(), EggItem::AnimationBadIdle);
    EXPECT_FALSE(broken->RewardItem);
    EXPECT_EQ(Troublemakers(*win), 1);  // the two prizes left went to the two standing eggs
    // Keeps watching while the other eggs play their outcomes, since a late animation could still
    // replace the broken egg's loop.
    for (int frame = 0; frame < 60; ++frame) {
        engine().RunFrame();
        ASSERT_EQ(broken->CurrentAnimation(), EggItem::AnimationBadIdle);
    }
}

TEST_F(SmashEggsPlayTest, EnteringAStoppedRunShowsTheTroublemakerAndOpensTheRevive) {
    // LastOpen names the egg that was broken: 2 is the right one, and 4 in the second run is the
    // left one.
    StartEvent(SmashRun({{"Status", 2}, {"Level", 2}, {"CurTicket", 20}, {"LastOpen", 2}}));
    UISmashEggs* win = OpenPlay();
    EXPECT_EQ(win->EggAt(EggPosition::Right)->CurrentAnimation(), EggItem::AnimationBadIdle);
    // Nothing can be tapped until the revive has been answered, the unbroken eggs included.
    for (const EggItem* egg : win->Eggs()) EXPECT_FALSE(egg->IsTouchEnabled());
    RunUntil([&] { return OpenAttempts("UISmashEggsRevive") == 1; });

    // Revived earlier: the broken egg stays out and the exit stays locked.
    NextRun(SmashRun({{"Status", 3}, {"Level", 3}, {"CurTicket", 20}, {"LastOpen", 4}}));
    UISmashEggs* again = OpenPlay();
    EXPECT_EQ(again->EggAt(EggPosition::Left)->CurrentAnimation(), EggItem::AnimationBadIdle);
    EXPECT_FALSE(again->EggAt(EggPosition::Left)->IsTouchEnabled());
    EXPECT_TRUE(again->EggAt(EggPosition::Top)->IsTouchEnabled());
    EXPECT_TRUE(again->IsExitLocked());
}

TEST_F(SmashEggsPlayTest, TheLastLevelOpensTheFinalRewardInsteadOfRolling) {
    StartEvent(SmashRun({{"Status", 1}, {"Level", 3}, {"CurTicket", 20}}, Rows::array({2})));
    UISmashEggs* win = OpenPlay();
    EXPECT_FALSE(win->IsExitLocked());
    Smash(*win, EggPosition::Bottom);
    EXPECT_EQ(Data().CurStatus, SmashEggsStatus::RemainReward);
    RunUntil([&] { return OpenAttempts("UISmashEggsFinalRewardPanel") == 1; });
    // With no next level to roll in, the view stays busy and the final reward takes over.
    EXPECT_FALSE(win->IsViewIdle());
}

TEST_F(SmashEggsPlayTest, ARefusedOpenRestoresTheViewAndTheEventsEndClosesIt) {
    StartEvent(SmashRun({{"Status", 0}, {"Level", 2}}));
    UISmashEggs* win = OpenPlay();
    EggItem* tapped = win->EggAt(EggPosition::Top);
    Smash(*win, EggPosition::Top);
    // The tapped egg goes back to idle, and the checks below want touch back on every egg, not
    // just on this one.
    EXPECT_EQ(tapped->CurrentAnimation(), EggItem::AnimationIdle);
    for (const EggItem* egg : win->Eggs()) EXPECT_TRUE(egg->IsTouchEnabled());
    EXPECT_FALSE(win->IsExitLocked());
    EXPECT_TRUE(win->IsOpened());

    // Posted by hand, because the flag that ends the event sits beside the run's fields and has to
    // be added before sending.
    Rows over = SmashRun({{"Status", 1}, {"Level", 2}, {"CurTicket", 20}});
    over["over"] = true;
    ASSERT_EQ(PostDev("/dev/smasheggs/state", over.dump()), 200);
    // Closing may destroy the window, and a plain pointer would then dangle. The Ref turns null
    // instead, and the wait accepts either outcome.
    engine::Ref<UISmashEggs> shown(win);
    win->EggAt(EggPosition::Top)->OnButtonClick();
    RunUntil([&] { return !shown || !shown->IsOpened(); });
}

// An open whose reply is lost: once the run is read back, the egg shows what the server
// did, its prize (and the run moves on to the next level) or the troublemaker and the
// revive, and an egg the server did not open may be tapped again.
TEST_F(SmashEggsPlayTest, AnOpenWhoseReplyIsLostShowsWhatTheServerDidOnceTheRunIsReadBack) {
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        StartEvent(SmashRun({{"Status", 1}, {"CurTicket", 20}}, Rows::array({1})));
        UISmashEggs* win = OpenPlay();
        ASSERT_NE(win, nullptr);
        engine::Ref<UISmashEggs> shown(win);
        // The count keeps growing from one kind of fault to the next, so each round compares with
        // its own start.
        const int opens = Calls(360802);
        // Armed right before the tap, so that the open is the request that loses its reply and not
        // one made while the window was opening.
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        EggItem* tapped = win->EggAt(EggPosition::Right);
        tapped->OnButtonClick();
        // Tests `shown` first, so the egg is not touched once its window is gone; the assert below
        // then reports the loss.
        RunUntil([&] { return !shown || tapped->CurrentAnimation() == EggItem::AnimationResultTili; }, 60 * 30);
        api_->SetDeduplication(true);
        ASSERT_TRUE(shown && shown->IsOpened()) << "the view stays for the egg's prize";
        // The open must not be sent twice: the server has already acted on it, and the outcome has
        // to come from reading the run back.
        EXPECT_EQ(Calls(360802), opens + 1);
        ASSERT_TRUE(tapped->RewardItem);
        EXPECT_EQ(tapped->RewardItem->PropertyKey(), "tili");
        RunUntil([&] { return !win->IsPlaying(); }, 60 * 20);
        EXPECT_EQ(win->CumulativeEntries(), 1u);
        EXPECT_EQ(Data().CurLevel, 2);
        EXPECT_TRUE(win->IsViewIdle());
        // Removes this round's window before the next event starts, so its eggs and handlers do
        // not react to the next run; the frames let the destruction finish.
        engine::Destroy(&win->gameObject());
        engine().RunFrames(5);
    }
}

TEST_F(SmashEggsPlayTest, ALostOpenThatFoundTheTroublemakerOpensTheRevive) {
    StartEvent(SmashRun({{"Status", 1}, {"CurTicket", 20}}, Rows::array({4294967295u})));
    UISmashEggs* win = OpenPlay();
    ASSERT_NE(win, nullptr);
    devserver::LoseNextReply(*api_, "gateway/rpc", devserver::LostReply::CutMidBody);
    EggItem* tapped = win->EggAt(EggPosition::Left);
    tapped->OnButtonClick();
    engine::Ref<UISmashEggs> shown(win);
    RunUntil([&] { return OpenAttempts("UISmashEggsRevive") == 1; }, 60 * 30);
    api_->SetDeduplication(true);
    // Gives a late close the chance to happen; the revive's attempt alone would not show that the
    // play window stays.
    engine().RunFor(3.0);
    ASSERT_TRUE(shown && shown->IsOpened()) << "the view stays for the revive";
    EXPECT_EQ(Data().CurStatus, SmashEggsStatus::WaitRevive);
    EXPECT_EQ(tapped->CurrentAnimation(), EggItem::AnimationBadIdle);
}

TEST_F(SmashEggsPlayTest, ALostOpenTheServerRefusedLeavesTheEggToTapAgain) {
    StartEvent(SmashRun({{"Status", 0}, {"Level", 2}}));
    UISmashEggs* win = OpenPlay();
    ASSERT_NE(win, nullptr);
    devserver::LoseNextReply(*api_, "gateway/rpc", devserver::LostReply::Garbage);
    // Held by Ref like the window, as the egg would be destroyed along with it.
    engine::Ref<EggItem> tapped(win->EggAt(EggPosition::Top));
    tapped->OnButtonClick();
    engine::Ref<UISmashEggs> shown(win);
    // Touch coming back marks the end of the recovery. A destroyed egg also ends the wait, and the
    // assert on the window then fails.
    RunUntil([&] { return !tapped || tapped->IsTouchEnabled(); }, 60 * 30);
    api_->SetDeduplication(true);
    engine().RunFor(3.0);
    ASSERT_TRUE(shown && shown->IsOpened()) << "the view stays for another tap";
    EXPECT_EQ(tapped->CurrentAnimation(), EggItem::AnimationIdle);
    for (const EggItem* egg : win->Eggs()) EXPECT_TRUE(egg->IsTouchEnabled());
}

}  // namespace
}  // namespace game::test
