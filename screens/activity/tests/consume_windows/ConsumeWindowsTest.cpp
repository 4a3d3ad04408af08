// The spend-and-draw windows from their code-built assets against the devserver: the
// draw presentation chosen by the number of items, the prices (0 for a count without
// one), the rare strip's order while it moves, and the threshold window's first
// position.

#include <gtest/gtest.h>

#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "screens/activity/ConsumePrefabs.h"
#include "screens/activity/UIActivityConsume.h"
#include "features/activity/consume/tests/ConsumeFixture.h"
#include "screens/reward/RewardPreviewItem.h"
#include "tools/devserver/LostReplies.h"
#include "ui/tests/PrefabWindowTest.h"
#include "assets/tests/ShownTips.h"

namespace game::test {
namespace {

using namespace activity;

class ConsumeWindowsTest : public PrefabWindowTest<ConsumeTest> {
protected:
    void SetUp() override {
        PrefabWindowTest::SetUp();
        RegisterConsumePrefabs();
    }
    UIActivityConsume* OpenMain() {
        auto* win = Make<UIActivityConsume>(UIActivityConsume::AssetPath);
        if (!win) return nullptr;
        win->Open({}, {});
        for (int i = 0; i < 10; ++i) engine().RunFrame();
        return win;
    }
};

TEST_F(ConsumeWindowsTest, OneItemPlaysTheSingleDrawAndAnyOtherNumberTheTenDraw) {
    LoadConsume(ConsumeDetail({10}));
    auto* win = OpenMain();
    ASSERT_NE(win, nullptr);
    struct Case {
        int items;
        const char* sound;
    } cases[] = {{1, "ActivityConsume1.mp3"}, {10, "ActivityConsume10.mp3"}, {2, "ActivityConsume10.mp3"}};
    for (const Case& c : cases) {
        sounds_.clear();
        win->OnRequest(RewardDisplayInfo::Make(Draw(c.items)["data"]), std::vector<bool>(c.items, false));
        RunUntil([win] { return !win->IsPresenting(); });
        ASSERT_FALSE(sounds_.played().empty()) << c.items;
        EXPECT_EQ(sounds_.played().front(), c.sound) << c.items;
    }
    sounds_.clear();
    win->OnRequest(nullptr, {});  // a failed draw: nothing plays
    EXPECT_TRUE(sounds_.played().empty());
}

TEST_F(ConsumeWindowsTest, TheButtonsShowThePricesAndZeroWithoutOne) {
    LoadConsume(ConsumeDetail({10}, 0, 0, 0, 3, {{"1", 25}}));
    auto* win = OpenMain();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->_txtBtn1->text(), "25");
    EXPECT_EQ(win->_txtBtn10->text(), "0");
}

// The threshold rewards' button shows its gift box: a player sees what it opens, and
// the screen check names it neither.
TEST_F(ConsumeWindowsTest, TheThresholdRewardsButtonShowsItsBox) {
    LoadConsume(ConsumeDetail({10}));
    auto* win = OpenMain();
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->_btnRewards.get(), nullptr);
    const auto* box = win->_btnRewards->gameObject().GetComponent<engine::ui::Image>();
    ASSERT_NE(box->overrideSprite(), nullptr);
    EXPECT_EQ(box->overrideSprite()->name(), "ConsumeRewardsBox");
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&win->gameObject(), {}))
        EXPECT_EQ(fault.path.find("Content/Rewards"), std::string::npos) << fault.path << " " << fault.what;
}

TEST_F(ConsumeWindowsTest, TheRareStripRepeatsThePrizesInOrderWhileItMoves) {
    LoadConsume(ConsumeDetail({10}));
    auto* win = OpenMain();
    ASSERT_NE(win, nullptr);
    UIConsumeRewardMover* mover = win->_mover.get();
    ASSERT_TRUE(mover->IsMoving());
    auto shown = [&] {
        std::vector<RewardDetailPtr> prizes;
        for (const auto& item : mover->Items()) prizes.push_back(std::const_pointer_cast<RewardDetailData>(item->Data()));
        return prizes;
    };
    EXPECT_EQ(shown(), (std::vector<RewardDetailPtr>{Mgr()->GetRareReward(0), Mgr()->GetRareReward(1),
                                                     Mgr()->GetRareReward(2), Mgr()->GetRareReward(0)}));
    engine().RunFor(UIConsumeRewardMover::itemWidth / UIConsumeRewardMover::speed + 0.1);
    // The first item went round to the end with the next prize.
    EXPECT_EQ(shown(), (std::vector<RewardDetailPtr>{Mgr()->GetRareReward(1), Mgr()->GetRareReward(2),
                                                     Mgr()->GetRareReward(0), Mgr()->GetRareReward(1)}));
    auto* last = mover->Items().back()->gameObject().GetComponent<engine::ui::RectTransform>();
    auto* before = mover->Items()[2]->gameObject().GetComponent<engine::ui::RectTransform>();
    EXPECT_NEAR(last->anchoredPosition().x - before->anchoredPosition().x, UIConsumeRewardMover::itemWidth, 0.01);
}

TEST_F(ConsumeWindowsTest, TheThresholdWindowOpensAtTheFirstOpenThreshold) {
    LoadConsume(ConsumeDetail({1, 2, 3, 4, 5, 6, 7, 8}, 3, 1, 0b11));
    auto* win = Make<UIActivityConsumeCumulation>(UIActivityConsumeCumulation::AssetPath);
    ASSERT_NE(win, nullptr);
    win->Open({}, {});
    for (int i = 0; i < 5; ++i) engine().RunFrame();
    ASSERT_EQ(win->Rows().size(), 8u);
    auto* content = win->_scrollRect->content();
    const float rows = 150 * 2;
    const float range = content->rect().height - win->_scrollRect->viewport()->rect().height;
    ASSERT_GT(range, 0);
    EXPECT_NEAR(win->_scrollRect->verticalNormalizedPosition(), 1 - rows / range, 0.01);
    // Claimed rows show their mark, open ones their button.
    EXPECT_FALSE(win->Rows()[0]->_btn->activeSelf());
    EXPECT_TRUE(win->Rows()[0]->_doneMark->activeSelf());
    EXPECT_TRUE(win->Rows()[2]->_btn->activeSelf());
}

// A threshold claim whose reply is lost is made once; the rows then show the marks of the
// detail the server holds.
TEST_F(ConsumeWindowsTest, AClaimWhoseReplyIsLostShowsTheServersMarks) {
    LoadConsume(ConsumeDetail({1, 2, 3}, 3, 1, 0));
    auto* win = Make<UIActivityConsumeCumulation>(UIActivityConsumeCumulation::AssetPath);
    ASSERT_NE(win, nullptr);
    win->Open({}, {});
    for (int i = 0; i < 5; ++i) engine().RunFrame();
    ASSERT_EQ(win->Rows().size(), 3u);
    ASSERT_TRUE(win->Rows()[0]->_btn->activeSelf());
    // The server takes the claim; its next detail says so.
    PostRewards({{{"ret", 0}, {"data", {{{"type", "money"}, {"num", 100}}}}}});
    PostDetail(ConsumeDetail({1, 2, 3}, 3, 1, 0b1));
    tips_.clear();
    devserver::LoseNextReply(*api_, ConsumeMgr::RewardPath, devserver::LostReply::HeldPastTimeout);
    win->Rows()[0]->OnClaim();
    engine().RunFor(devserver::kHeldSeconds + 5);
    for (int i = 0; i < 10; ++i) engine().RunFrame();
    EXPECT_EQ(api_->Calls(ConsumeMgr::RewardPath).size(), 1u);
    EXPECT_TRUE(Mgr()->IsClaimed(0));
    EXPECT_FALSE(win->Rows()[0]->_btn->activeSelf());
    EXPECT_TRUE(win->Rows()[0]->_doneMark->activeSelf());
    EXPECT_TRUE(win->Rows()[1]->_btn->activeSelf());
    EXPECT_TRUE(OneReadableTip(tips_.messages()));
    api_->SetDeduplication(true);
}

}  // namespace
}  // namespace game::test
