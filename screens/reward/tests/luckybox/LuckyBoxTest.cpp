// The lucky box window: its stages by content, the taps between them, the cards of a
// card box, a box with only a universal card, an empty box, and the chest box reward.

#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "screens/reward/UILuckyBox.h"
#include "screens/reward/tests/RewardWindowsFixture.h"

namespace game::test {
namespace {

// Runs the lucky box window through the real window manager, with its prefab delivered by a bundle
// from the test CDN. Box wraps contents into a chest box reward, Open shows it and returns the
// window once the show coroutine has ended, and Tap stands in for the player. The tests then wait
// on the window's own state, on the displays and cards the base fixture records, and on done_,
// which counts the calls of the closing callback.
class LuckyBoxTest : public RewardWindowsTest {
protected:
    // The window lives in a module bundle, which comes from the bundle CDN.
    void SetUp() override {
        // The base fixture comes first, then the CDN, then the bundle written to it; a window
        // opened before that would have no prefab to load.
        RewardWindowsTest::SetUp();
        StartCdn();
        WriteCdn({Bundle("dynamicmodules_guardcard",
                         {{{"name", "UILuckyBox"}, {"kind", "Prefab"}, {"prefab", "DynamicModules/GuardCard/UILuckyBox"}}})});
    }
    RewardDetailPtr Box(std::vector<RewardDetailPtr> contents) {
        auto box = Entry("chestBox", 1, 4);
        box->actualRewardList = std::move(contents);
        return box;
    }
    // The window may have closed again by the time the coroutine ends, as it does for an empty
    // box, so the returned pointer is only of use when the box has something to show.
    UILuckyBox* Open(RewardDetailPtr box) {
        auto handle = CoroutineProxy::Start(
            UILuckyBox::Show(std::make_shared<UILuckyBox::OpenParam>(std::move(box), [this] { ++done_; })));
        RunUntil([&] { return !handle.IsRunning(); });
        return manager_->GetWinInstance<UILuckyBox>(WinID::UILuckyBox);
    }
    // Presses the button component directly, so no pointer position or raycast is involved.
    void Tap(UILuckyBox* win) {
        win->transform().Find("EmptyForRaycast")->gameObject().GetComponent<engine::ui::Button>()->Press();
    }
    bool Open() const { return manager_->IsWinOpened(WinID::UILuckyBox); }
    int done_ = 0;
};

TEST_F(LuckyBoxTest, CommonRewardsAreDealtThenFlyAfterATapAndTheBoxCloses) {
    RewardCollectEffect::RegisterTarget("money", &engine::GameObject::Create("Coins")->transform(), {});
    RecordDisplays("money");
    RecordDisplays("tili");
    UILuckyBox* win = Open(Box({Entry("money", 500), Entry("tili", 5)}));
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->CommonRewards().size(), 2u);
    Tap(win);  // a tap during the deal does not count
    RunUntil([win] { return win->WaitingForClick(); });
    // Two idle seconds with the box still open and nothing displayed show that the early tap was
    // not kept for later.
    engine().RunFor(2);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(displayed_.empty());
    Tap(win);
    RunUntil([&] { return displayed_.size() == 2; });
    // Both rewards have been displayed, but the callback waits until the box is finished.
    EXPECT_EQ(done_, 0);
    RunUntil([&] { return done_ == 1; });
    EXPECT_FALSE(Open());
}

TEST_F(LuckyBoxTest, ACardBoxsCardsAreDealtWithTheLooseOnes) {
    auto cardBox = Entry("guardCardBox", 1, 2);
    cardBox->actualRewardList = {Entry("guardCard", 1, 11), Entry("guardCard", 1, 12)};
    // The loose card comes first and the card box is replaced by its two cards in their order,
    // which gives 10, 11, 12 and a count of three.
    UILuckyBox* win = Open(Box({Entry("guardCard", 1, 10), cardBox}));
    EXPECT_EQ(win->GuardCards().size(), 3u);
    EXPECT_TRUE(win->CommonRewards().empty());
    // A tap made while the cards are dealt counts for the wait after them.
    RunUntil([&] { return cards_.shown.size() == 1; });
    Tap(win);
    RunUntil([&] { return cards_.shown.size() == 3; });
    EXPECT_EQ(cards_.shown, (std::vector<std::string>{"owned:10", "owned:11", "owned:12"}));
    // No further tap follows; the one made after the first card is enough to end the wait. Common
    // rewards differ, as a tap during their deal is dropped.
    RunUntil([&] { return done_ == 1; });
    EXPECT_FALSE(Open());
}

TEST_F(LuckyBoxTest, OnlyAUniversalCardGoesToItsWindowWithoutTheWait) {
    UILuckyBox* win = Open(Box({Entry("guardCardGod", 1, 1)}));
    EXPECT_EQ(win->UniversalCards().size(), 1u);
    // Nothing is tapped in this test, so reaching the callback proves that the wait was left out.
    RunUntil([&] { return done_ == 1; });
    EXPECT_EQ(cards_.shown, std::vector<std::string>{"universal:guardCardGod/1x1"});
}

TEST_F(LuckyBoxTest, AnEmptyBoxCallsBackAndCloses) {
    Open(Box({}));
    // Checked right after Open, with no extra time, so the callback has to come before the show
    // coroutine is over.
    EXPECT_EQ(done_, 1);
    EXPECT_FALSE(Open());
    EXPECT_GE(Lines("No reward to display UILuckyBox"), 1);
}

TEST_F(LuckyBoxTest, AWindowClosedEarlyStillCallsBackOnce) {
    UILuckyBox* win = Open(Box({Entry("money", 5)}));
    win->CloseWithoutParam();
    EXPECT_EQ(done_, 1);
    // Three more seconds give whatever the window had already started a chance to call back again;
    // the count must stay at one.
    engine().RunFor(3);
    EXPECT_EQ(done_, 1);
}

TEST_F(LuckyBoxTest, AChestBoxRewardOpensTheLuckyBoxAfterItsFlight) {
    RecordDisplays("star");
    auto reward = std::make_shared<RewardData>(std::vector<RewardDetailPtr>{Box({Entry("star", 3)})});
    bool finished = false;
    auto handle = CoroutineProxy::Start(RewardMgr::TryShowSpecialRewardDisplay(reward, [&] { finished = true; }));
    // Both conditions are needed: the instance is fetched only once the window counts as opened
    // and its creation is over.
    RunUntil([&] { return Open() && !manager_->IsWinCreating(WinID::UILuckyBox); });
    UILuckyBox* win = manager_->GetWinInstance<UILuckyBox>(WinID::UILuckyBox);
    RunUntil([win] { return win->WaitingForClick(); });
    Tap(win);
    RunUntil([&] { return finished; });
    EXPECT_EQ(displayed_, (std::vector<std::string>{"star=3"}));
    // The coroutine has to be over by the time the finish callback is seen, with nothing left
    // running behind it.
    EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
}  // namespace game::test
