// The ladder's rows on their own: claim taps and their tips, the claim results, the
// daily pass offer and the sweep of newly reached rows.

#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "screens/events/pass/UIPass.h"
#include "screens/events/pass/UIPassListItem.h"
#include "screens/events/pass/tests/PassWindowFixture.h"

namespace game::test {
namespace {

using pass::UIPassListItem;

class PassRowsTest : public PassWindowTest {
protected:
    // Row `index` of the ladder, made from the pass window's template.
    UIPassListItem* Row(int index) {
        // The row comes from the real window's template, so the paths and components it relies on
        // are those of the ladder itself.
        engine::GameObject* asset = engine::assets::PrefabRegistry::BuildTemplate(pass::UIPass::AssetPath, "Window", {});
        engine::Transform* item = asset ? asset->transform().Find("Templates/Item") : nullptr;
        EXPECT_NE(item, nullptr);
        // A fatal assertion cannot be used in a function that returns a value, hence the plain
        // check above and this early return.
        if (!item) return nullptr;
        engine::GameObject* go = engine::Instantiate(item->gameObject(), &canvas_->transform());
        go->SetActive(true);
        made_.emplace_back(go);
        auto* row = go->GetComponent<UIPassListItem>();
        // Rows count from 1 and the list from 0, so row 2 gets LevelData[1]. The row receives a
        // pointer into that list, whose storage therefore has to stay in place while the row is in
        // use.
        row->SetData(index, &Data().LevelData[static_cast<std::size_t>(index - 1)]);
        engine().RunFrame();
        return row;
    }
    int Sent() { return static_cast<int>(Calls(pass::PassMgr::RewardCommand).size()); }
};

TEST_F(PassRowsTest, ClaimTapsAndTheirTips) {
    // Level 3 reached, levels 1 and 3 claimed; the pass locked.
    StartPass(PassRecord(250, 0, {{"1", true}, {"3", true}}));
    int flashes = 0;
    EventCenter::AddListener(EventNames::PassActivePassTips, [&flashes] { ++flashes; }, this);

    UIPassListItem* reached = Row(2);
    // False means the paid track. Level 2 is reached and unclaimed, so the locked pass is the only
    // thing in the way.
    reached->OnRewardClicked(false);
    engine().RunFor(1);
    EXPECT_EQ(flashes, 1);
    EXPECT_EQ(OpenAttempts("UILittleTip"), 1) << "UIPass.ActivePassTips";
    EXPECT_EQ(Sent(), 0);

    UIPassListItem* unreached = Row(4);
    EXPECT_TRUE(unreached->Mask()->activeSelf());
    unreached->OnRewardClicked(true);
    engine().RunFor(1);
    EXPECT_EQ(OpenAttempts("UILittleTip"), 2) << "UIPass.GetMoreExpTips";
    EXPECT_EQ(Sent(), 0);

    // The same row, now on its free track: the request goes out and the data is marked within two
    // seconds, while the row's claimed look is checked after ten more.
    reached->OnRewardClicked(true);
    engine().RunFor(2);
    EXPECT_EQ(Sent(), 1);
    EXPECT_TRUE(Data().LevelData[1].GotFreeReward());
    engine().RunFor(10);
    EXPECT_TRUE(reached->Corner(true)->activeSelf()) << "shown as claimed";
    EXPECT_FALSE(reached->ClaimButton(true)->interactable());
    // Calls the handler directly, past the button that is no longer interactable, so the handler
    // itself has to ignore a claimed reward.
    reached->OnRewardClicked(true);
    engine().RunFor(1);
    EXPECT_EQ(Sent(), 1) << "claimed: no request, no tip";
    EXPECT_EQ(OpenAttempts("UILittleTip"), 2);
}

TEST_F(PassRowsTest, AnEmptyFreeRewardAndTheSeasonsEnd) {
    auto tables = PassTables();
    // Index 1 is level 2, whose free reward is emptied before the tables are handed over. A tap on
    // it then does nothing at all, neither a request nor a tip.
    tables["PassReward.bytes"][1]["reward"]["free"] = nlohmann::json::array();
    StartPass(PassRecord(250), tables);
    UIPassListItem* row = Row(2);
    row->OnRewardClicked(true);
    engine().RunFor(1);
    EXPECT_EQ(Sent(), 0);
    EXPECT_EQ(OpenAttempts("UILittleTip"), 0);

    Advance(8 * 86400);
    ASSERT_FALSE(mgr_->IsEventOnline());
    // Level 1's free reward is reached and unclaimed, so only the season's end can stop this
    // claim.
    Row(1)->OnRewardClicked(true);
    engine().RunFor(1);
    EXPECT_TRUE(TipShown("UIPass.ActEnd.Content"));
    EXPECT_EQ(Sent(), 0);
}

TEST_F(PassRowsTest, AFreeClaimOfAnOfferLevelOffersThePassAtMostPopTimesADay) {
    StartPass(PassRecord(250));  // level 3 offers the pass; popTime 2
    UIPassListItem* row = Row(3);
    // The event is raised by hand, with no request behind it: not all, the free track, level 3.
    // Three claims meet a limit of two a day, so the third opens no offer.
    for (int i = 0; i < 3; ++i) EventCenter::Invoke(EventNames::PassGotReward, pass::PassGetRewardParam(false, true, 3));
    EventCenter::Invoke(EventNames::PassGotReward, pass::PassGetRewardParam(false, true, 2));
    engine().RunFor(1);
    EXPECT_EQ(OpenAttempts("UIPassBuyPass"), 2);
    EXPECT_TRUE(row->Corner(true)->activeSelf());

    // Bought, never.
    Advance(86400);
    // A day has passed, so the daily limit no longer explains a missing offer; the count stays at
    // 2 because the pass is now bought.
    mgr_->DoActivePass();
    EventCenter::Invoke(EventNames::PassGotReward, pass::PassGetRewardParam(false, true, 3));
    engine().RunFor(1);
    EXPECT_EQ(OpenAttempts("UIPassBuyPass"), 2);
}

TEST_F(PassRowsTest, ClaimAllShowsExactlyTheWaitingRewardsAsClaimed) {
    StartPass(PassRecord(250, 0, {{"1", true}}));
    UIPassListItem* first = Row(1);
    UIPassListItem* second = Row(2);
    UIPassListItem* unreached = Row(4);
    EXPECT_TRUE(first->Corner(true)->activeSelf());
    EXPECT_FALSE(second->Corner(true)->activeSelf());
    // The rows react to the event alone, without a request. Of the three, only row 2 has a free
    // reward waiting: row 1 was claimed before and row 4 is not reached.
    EventCenter::Invoke(EventNames::PassClaimAllRewards, pass::PassGetRewardParam(true, false, 1));
    EXPECT_EQ(second->TrackAnimator(true)->currentStateName(), UIPassListItem::ANI_GETREWARD_END);
    // Row 1's corner is active either way, so the animator state is what tells a row that has just
    // changed from one claimed earlier.
    EXPECT_NE(first->TrackAnimator(true)->currentStateName(), UIPassListItem::ANI_GETREWARD_END);
    EXPECT_FALSE(unreached->Corner(true)->activeSelf());
    EXPECT_TRUE(second->Corner(true)->activeSelf());
    EXPECT_TRUE(second->Corner(false)->activeSelf()) << "the paid lock stays";
}

TEST_F(PassRowsTest, NewlyReachedRowsSweepOneAfterAnother) {
    StartPass(PassRecord(650), PassTables(8));  // level 7
    // The gain runs from the level after LastLevel to the current one, here 5 to 7, so rows 4 and
    // 8 are made as neighbours that must stay dark.
    Data().LastLevel = 4;
    std::vector<UIPassListItem*> rows;
    for (int index = 4; index <= 8; ++index) rows.push_back(Row(index));
    for (UIPassListItem* row : rows) row->OnUnlockListItemLight();
    auto swept = [&rows] {
        std::vector<int> out;
        // A row that has swept keeps this state, so the list grows from one look to the next
        // instead of naming only the row sweeping now.
        for (UIPassListItem* row : rows)
            if (row->SweepAnimator()->currentStateName() == UIPassListItem::ANI_SAOGUANG) out.push_back(row->Index());
        return out;
    };
    // The looks fall at 0.1, 0.3, 0.5 and 0.7 seconds, between the starts of the sweeps, and each
    // look after the first finds one more row.
    engine().RunFor(0.1f);
    EXPECT_TRUE(swept().empty());
    engine().RunFor(0.2f);
    EXPECT_EQ(swept(), std::vector<int>({5}));
    engine().RunFor(0.2f);
    EXPECT_EQ(swept(), std::vector<int>({5, 6}));
    engine().RunFor(0.2f);
    EXPECT_EQ(swept(), std::vector<int>({5, 6, 7}));
    // A further second gives a late sweep of row 4 or 8 time to show up.
    engine().RunFor(1);
    EXPECT_EQ(swept(), std::vector<int>({5, 6, 7})) << "rows 4 and 8 lie outside the gain";
}

}  // namespace
}  // namespace game::test
