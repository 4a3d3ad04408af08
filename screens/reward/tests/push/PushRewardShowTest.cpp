// Pushed rewards through the reward manager: the queue of groups, the task that shows
// them while the player idles on the wheel page, the push reward window and what its
// "Get" sets off, the guard cards' own window, and the head frame window.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "assets/AudioPlayer.h"
#include "state/Global.h"
#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "core/Services.h"
#include "features/reward/IPayDeliveries.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "features/reward/RewardItem.h"
#include "screens/reward/UIDisplayRewardPos.h"
#include "screens/reward/UIGainHeadFrame.h"
#include "screens/reward/tests/RewardWindowsFixture.h"
#include "net/PushDispatch.h"
#include "ui/UntypedWindowOpen.h"

namespace game::test {
namespace {

// Entries are handed straight to the reward manager here, with no connection or frame in between.
// What decides when they show is the fixture's navigation_.page and autoPlay_, so a test sets the
// page before it pushes or before it waits for the window.
class PushRewardShowTest : public RewardWindowsTest {
protected:
    // Wraps one entry and its callback as the manager expects them. The callback may be left
    // empty, so a push without one must be accepted too.
    void Push(RewardDetailPtr entry, std::function<void()> done = {}) {
        rewards_->ShowPushReward(std::make_shared<PushRewardInfo>(std::move(entry), std::move(done)));
    }
    // The ASSERT leaves only this helper, not the calling test, so a missing window is reported
    // here and the test carries on to its next wait. The path must name an existing child that has
    // a Button, since both lookups are used directly.
    void Press(const char* path) {
        UIGainPushReward* win = PushWindow();
        ASSERT_NE(win, nullptr);
        win->transform().Find(path)->gameObject().GetComponent<engine::ui::Button>()->Press();
    }
    // Lets a fixed number of frames pass. It serves the checks that something does not happen, or
    // happens no more than once, for which RunUntil has no condition to wait on.
    void Settle(int frames = 5) { engine().RunFrames(frames); }
};

TEST_F(PushRewardShowTest, ThreeCoinPushesOffTheWheelPageShowAsOneSumWhenThePlayerIsBack) {
    // Away from the wheel page the show predicate is false, so the pushes gather in the queue
    // instead of opening a window.
    navigation_.page = NavigationPageIndex::Build;
    int calls = 0;
    // The entries have the same key, so they merge into one: 100 + 50 + 25 = 175, in a single
    // group. The callbacks share one counter, which would reach 3 if each of them ran.
    for (int amount : {100, 50, 25}) Push(Entry("money", amount), [&] { ++calls; });
    ASSERT_EQ(rewards_->QueuedPushRewardCount(), 1u);
    // The show task may still be waiting or may already be the current one, so both places are
    // added up. Three pushes must ask for one task, not three.
    EXPECT_EQ(tasks_->QueuedCount() + (tasks_->CurrentTask() ? 1u : 0u), 1u);
    Settle();
    EXPECT_EQ(PushWindow(), nullptr);

    navigation_.page = NavigationPageIndex::Wheel;
    RunUntil([&] { return PushWindow() != nullptr; });
    EXPECT_EQ(ShownItems(), std::vector<std::string>{"money=175"});
    // By the time the window is up its group has left the queue, and IsDisplayingReward is what
    // tells that a reward is still in progress.
    EXPECT_EQ(rewards_->QueuedPushRewardCount(), 0u);
    EXPECT_TRUE(rewards_->IsDisplayingReward());

    // Recording is set up before the press, because the display it has to catch is set off by
    // "Get".
    RecordDisplays("money");
    Press("Get");
    RunUntil([&] { return !manager_->IsWinOpened(WinID::UIGainPushReward); });
    Settle();
    EXPECT_EQ(calls, 1) << "only the last merged callback runs";
    EXPECT_EQ(displayed_, std::vector<std::string>{"money=175"});
    // Three pushes end in one gain event, as they were merged before showing. The count is
    // asserted first because the next line reads index 0.
    ASSERT_EQ(gained_.size(), 1u);
    EXPECT_EQ(gained_[0]->infoList[0]->rewardItem.get() != nullptr, true);
}

// Asks the predicate directly, so no window, task or frame is involved and each condition is
// tested by itself.
TEST_F(PushRewardShowTest, NothingShowsWhileAutoPlayRunsOrOffTheWheelPage) {
    struct Case {
        const char* label;
        bool autoPlay;
        NavigationPageIndex page;
        bool shows;
    };
    // The auto-play row keeps the wheel page and the page rows keep auto-play off, so each refusal
    // has a single cause. The first row differs from them in just that one condition and is
    // allowed.
    const Case cases[] = {
        {"idle on the wheel page", false, NavigationPageIndex::Wheel, true},
        {"auto-play", true, NavigationPageIndex::Wheel, false},
        {"build page", false, NavigationPageIndex::Build, false},
        {"shop page", false, NavigationPageIndex::Shop, false},
    };
    for (const Case& c : cases) {
        // Both inputs are set for each row, as the fixture's values would otherwise carry over
        // from the row before.
        autoPlay_.autoPlay = c.autoPlay;
        navigation_.page = c.page;
        EXPECT_EQ(RewardMgr::PushRewardShowPredicate(), c.shows) << c.label;
    }
}

TEST_F(PushRewardShowTest, ASeventhEntryStartsASecondGroupShownAfterTheFirst) {
    navigation_.page = NavigationPageIndex::Build;
    // Seven different keys, so nothing merges and the limit of six entries in a group is what
    // splits them: 7 = 6 + 1, with "fruit" alone in the second group.
    for (const char* key : {"money", "tili", "star", "diamond", "hammy", "wishBall", "fruit"}) Push(Entry(key, 2));
    // The count is asserted before the queue is indexed, since reading group 1 of a shorter queue
    // would be out of range.
    ASSERT_EQ(rewards_->QueuedPushRewardCount(), 2u);
    EXPECT_EQ(rewards_->PushRewardQueue()[0]->infoList.size(), 6u);
    EXPECT_EQ(rewards_->PushRewardQueue()[1]->infoList.size(), 1u);

    navigation_.page = NavigationPageIndex::Wheel;
    RunUntil([&] { return PushWindow() != nullptr; });
    EXPECT_EQ(ShownItems().size(), 6u);
    // The six items sit on the slots of a row of six.
    UIGainPushReward* win = PushWindow();
    for (int i = 0; i < 6; ++i) {
        // Slots are looked up by row size and index, so slot 0 of six need not be where slot 0 of
        // a shorter row is. Only x is compared, with a small tolerance for float arithmetic.
        const engine::Vector3 slot = win->CardPos().GetTarTrans(6, i)->position();
        EXPECT_NEAR(win->Items()[static_cast<std::size_t>(i)]->transform().position().x, slot.x, 1e-4) << i;
    }
    Press("Get");
    // The first window may still be there just after the press with its six items. Waiting for
    // exactly one item keeps the test from taking that window for the second group's.
    RunUntil([&] { return PushWindow() != nullptr && ShownItems().size() == 1; });
    EXPECT_EQ(ShownItems(), std::vector<std::string>{"fruit=2"});
}

// The window's items are the card kind: each sounds as it appears, and its selection
// mark and background are the ones the asset puts behind the icon.
TEST_F(PushRewardShowTest, ThePushWindowsItemsAreCardsThatSoundAsTheyAppear) {
    navigation_.page = NavigationPageIndex::Build;
    for (const char* key : {"money", "tili"}) Push(Entry(key, 3));
    navigation_.page = NavigationPageIndex::Wheel;
    // The log may already hold sounds from before the window, so counting starts at its present
    // length. Two items must then add exactly two plays.
    const std::size_t playsBefore = AudioPlayer::Instance().PlayLog().size();
    RunUntil([&] { return PushWindow() != nullptr; });
    const auto& log = AudioPlayer::Instance().PlayLog();
    EXPECT_EQ(std::count(log.begin() + static_cast<std::ptrdiff_t>(playsBefore), log.end(),
                         std::string("RewardsBox_ShowReward.mp3")),
              2);
    ASSERT_EQ(PushWindow()->Items().size(), 2u);
    for (const auto& ref : PushWindow()->Items()) {
        // The window hands out its items by a more general type. The cast gives null for any other
        // kind, which the next line turns into a failure.
        auto* card = dynamic_cast<RewardItem_Card*>(ref.get());
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->_selectedGO, nullptr);
        ASSERT_NE(card->_backgroundImage, nullptr);
        EXPECT_FALSE(card->_selectedGO->activeSelf());
        // Selecting shows the mark and turns the background yellow; unselecting must undo both, or
        // a card would keep looking chosen.
        card->SetOnSelected();
        EXPECT_TRUE(card->_selectedGO->activeSelf());
        EXPECT_EQ(card->_backgroundImage->color(), engine::Color::yellow());
        card->SetUnSelected();
        EXPECT_FALSE(card->_selectedGO->activeSelf());
        EXPECT_EQ(card->_backgroundImage->color(), engine::Color::white());
    }
}

TEST_F(PushRewardShowTest, AGroupShowsPiecesFirstBySubKey) {
    navigation_.page = NavigationPageIndex::Build;
    // Pushed as piece/3, money, piece/1, star, and shown as piece/1, piece/3, money, star. The
    // pieces move to the front in sub key order, while the other two keep the order in which they
    // were pushed.
    for (auto entry : {Entry("piece", 1, 3), Entry("money", 10), Entry("piece", 2, 1), Entry("star", 4)}) Push(entry);
    navigation_.page = NavigationPageIndex::Wheel;
    RunUntil([&] { return PushWindow() != nullptr; });
    const auto items = ShownItems();
    ASSERT_EQ(items.size(), 4u);
    // The sub keys are read from the group the window was opened with, which shows that the group
    // itself is in display order.
    EXPECT_EQ(PushWindow()->Param()->infoList[0]->Reward->SubKey(), 1);
    EXPECT_EQ(PushWindow()->Param()->infoList[1]->Reward->SubKey(), 3);
    EXPECT_EQ(items[2], "money=10");
    EXPECT_EQ(items[3], "star=4");
}

TEST_F(PushRewardShowTest, GuardAndActionCardsGoToTheCardWindowNeverToThePushWindow) {
    navigation_.page = NavigationPageIndex::Build;
    Push(Entry("guardCard", 1, 3));
    Push(Entry("guardCard", 1, 3));
    Push(Entry("actionCard", 1, 9));
    Push(Entry("money", 5));
    // The two guard cards share key and sub key and merge into one group, the action card makes a
    // second and the money a third. Cards and money therefore never share a group.
    EXPECT_EQ(rewards_->QueuedPushRewardCount(), 3u);
    navigation_.page = NavigationPageIndex::Wheel;
    RunUntil([&] { return cards_.shown.size() == 2 && PushWindow() != nullptr; });
    // The recorded text is key/sub key and then the amount, so "x2" is the merged 1 + 1 of the two
    // guard card pushes. The action card keeps its own entry and comes after it.
    EXPECT_EQ(cards_.shown, (std::vector<std::string>{"gain:guardCard/3x2", "gain:actionCard/9x1"}));
    EXPECT_EQ(ShownItems(), std::vector<std::string>{"money=5"});
}

// The card window waits for the player's tap: the input comes back once it has opened.
TEST_F(PushRewardShowTest, TheGuardCardsWindowTakesThePlayersTapWhileItShows) {
    cards_.gainCardShows = true;
    Push(Entry("guardCard", 1, 3));
    RunUntil([&] { return !cards_.shown.empty(); });
    Settle();
    EXPECT_EQ(cards_.shown, std::vector<std::string>{"gain:guardCard/3x1"});
    // Input is held through named channels; if the check fails, the message lists the ones still
    // holding it.
    EXPECT_TRUE(GameStateMgr::Instance()->InputEnabled().Value())
        << "held by " << GameStateMgr::Instance()->InputEnabled().GetChangedChannels();
    cards_.gainCardShows = false;
}

TEST_F(PushRewardShowTest, AWheelCardFrameQueuesEachOfItsEntries) {
    navigation_.page = NavigationPageIndex::Build;
    // The parsed frame goes straight to the dispatcher, so the handling of the message type is
    // tested without a socket.
    PushDispatch::Dispatch(json::parse(R"({"msgType": "wheelCard", "data": {"reward": [
        {"type": "money", "num": 100}, {"type": "money", "num": 40}, {"type": "tili", "num": 5}]}})"));
    ASSERT_EQ(rewards_->QueuedPushRewardCount(), 1u);
    // Three entries become two, because both money entries merge: 100 + 40 = 140. Money was queued
    // first and therefore stays at index 0.
    EXPECT_EQ(rewards_->PushRewardQueue()[0]->infoList.size(), 2u);
    EXPECT_EQ(rewards_->PushRewardQueue()[0]->infoList[0]->Reward->Num(), 140);
}

TEST_F(PushRewardShowTest, AnAddAssetFrameShowsItsRewardOrAppliesAnEmptyOne) {
    RecordDisplays("diamond");
    PushDispatch::Dispatch(json::parse(R"({"msgType": "AddAsset", "reason": "", "type": "gift",
        "data": {"reward": [{"type": "diamond", "num": 7}]}})"));
    // Checked without running a frame: dispatching the frame must ask for the window at once.
    EXPECT_TRUE(manager_->IsWinOpened(WinID::UIDisplayReward3D)) << "the reward display window is asked for";
    // A pay delivery belongs to the payment controller: it gets the whole frame, once, and
    // nothing shows here.
    struct Deliveries final : IPayDeliveries {
        void OnPaySuccessFromWebSocket(const Json& frame) override { frames.push_back(frame); }
        std::vector<Json> frames;
    } deliveries;
    // The service refers to a local object, which is also the key it is registered under.
    // RemoveAllFor has to run before the test ends, or the service would outlive the object it
    // points to.
    Services::Provide<IPayDeliveries>(deliveries, &deliveries);
    const Json pay = json::parse(R"({"msgType": "AddAsset", "reason": "", "type": "pay",
        "data": {"reward": [{"type": "diamond", "num": 3}]}})");
    PushDispatch::Dispatch(pay);
    EXPECT_EQ(rewards_->QueuedRewardCount(), 0u);
    // The frame is compared as a whole, so the receiver still gets the outer fields such as "type"
    // and "reason", not just the reward data.
    EXPECT_EQ(deliveries.frames, std::vector<Json>{pay});
    Services::RemoveAllFor(&deliveries);
}

TEST_F(PushRewardShowTest, APushWindowOpenedWithoutAGroupClosesAtOnce) {
    // The untyped open lets a plain 42 through where the window expects a group, so the window has
    // to notice the wrong parameter itself.
    auto handle = CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*manager_, WinID::UIGainPushReward, {}, 42));
    RunUntil([&] { return !handle.IsRunning(); });
    EXPECT_EQ(PushWindow(), nullptr);
    EXPECT_FALSE(manager_->IsWinOpened(WinID::UIGainPushReward));
}

TEST_F(PushRewardShowTest, AHeadFrameInAGroupOpensItsWindowAfterGet) {
    Push(Entry("avatarFrame", 1, 12));
    RunUntil([&] { return PushWindow() != nullptr; });
    Press("Get");
    // A window already counts as opened while it is being created. The second condition waits for
    // creation to end, so that GetWinInstance has a finished window to return.
    RunUntil([&] { return manager_->IsWinOpened(WinID::UIGainHeadFrame) && !manager_->IsWinCreating(WinID::UIGainHeadFrame); });
    auto* frame = manager_->GetWinInstance<UIGainHeadFrame>(WinID::UIGainHeadFrame);
    ASSERT_NE(frame, nullptr);
    // The frame's id travels as the entry's sub key, here 12; the amount of 1 plays no part in it.
    EXPECT_EQ(frame->FrameId(), 12);
}

TEST_F(PushRewardShowTest, TheHeadFrameWindowShowsTheFrameOnTheOwnHeadAndClosesAfterUse) {
    auto user = Global::userData;
    ASSERT_NE(user, nullptr);
    auto handle = CoroutineProxy::Start(UIGainHeadFrame::Show(Entry("avatarFrame", 1, 12)));
    // The Show routine ends once the window is open, not when the player closes it, which is why
    // IsOpened holds right after the wait.
    RunUntil([&] { return !handle.IsRunning(); });
    auto* win = manager_->GetWinInstance<UIGainHeadFrame>(WinID::UIGainHeadFrame);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->IsOpened());
    EXPECT_EQ(win->FrameId(), 12);
    ASSERT_NE(win->headImage(), nullptr);
    ASSERT_NE(win->frameImage(), nullptr);
    win->transform().Find("Use")->gameObject().GetComponent<engine::ui::Button>()->Press();
    RunUntil([&] { return !win->IsOpened(); });

    // An open without a reward is logged; the window stays open without content.
    handle = CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*manager_, WinID::UIGainHeadFrame, {}, {}));
    RunUntil([&] { return !handle.IsRunning(); });
    EXPECT_TRUE(win->IsOpened());
    // The 12 is left from the first open, as the same window instance is used again and an open
    // without a reward does not touch it.
    EXPECT_EQ(win->FrameId(), 12);
    // The window is closed first so that the next case starts from a closed one; otherwise its
    // being closed at the end would prove nothing.
    win->CloseWithoutParam();
    RunUntil([&] { return !win->IsOpened(); });

    // A parameter of another type is logged and the window closes, its frame untouched.
    handle = CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*manager_, WinID::UIGainHeadFrame, {}, 3));
    RunUntil([&] { return !handle.IsRunning(); });
    EXPECT_FALSE(win->IsOpened());
    EXPECT_EQ(win->FrameId(), 12);
}

}  // namespace
}  // namespace game::test
