// The treasure hunt's card parts: the card group window with its cards, completion reward
// and summary, its refusal of anything but a group, and the main view's entrance, which
// shows nothing until the card collection holds the event's action-card group.

#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "features/card/GuardCardData.h"
#include "screens/card/GuardCardCardItem.h"
#include "screens/events/treasurehunt/tests/TreasureHuntWindowsFixture.h"
#include "table.pb.h"
#include "ui/UntypedWindowOpen.h"

namespace game::test {
namespace {

using namespace treasurehunt;

// Action-card group 7 of `cards` cards and `rewards` completion rewards.
GuardCardGroupPtr Group(int cards, int rewards) {
    pb::ActionCardConfig row;
    row.set_groupid(7);
    row.set_setid(1);
    for (int i = 0; i < cards; ++i) row.add_card()->set_star(i + 1);
    for (int i = 0; i < rewards; ++i) {
        pb::CommonRewardItem* item = row.add_reward();
        item->set_type("money");
        item->set_num(100 * (i + 1));
    }
    return std::make_shared<GuardCardGroupData_ActionCard>(row);
}

class CardGroupTest : public TreasureHuntWindowsTest {
protected:
    UITreasureHuntCardGroupPanel* Panel() { return ui_->GetWinInstance<UITreasureHuntCardGroupPanel>(WinID::UITreasureHuntCardGroupPanel); }
    UITreasureHuntCardGroupPanel* OpenPanel(std::any param) {
        auto run = CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*ui_, WinID::UITreasureHuntCardGroupPanel, {}, std::move(param)));
        RunUntil([&] { return !run.IsRunning(); });
        engine().RunFrame();
        return Panel();
    }
    static int ShownCards(const UITreasureHuntCardGroupPanel& panel) {
        int shown = 0;
        for (const GuardCardCardItem* item : panel.CardItems()) shown += item->gameObject().activeInHierarchy();
        return shown;
    }
};

TEST_F(CardGroupTest, ThePanelShowsItsGroupAndHidesCardsBeyondASmallerOne) {
    GuardCardGroupPtr big = Group(4, 2);
    big->CardList[1]->IsNew = true;
    UITreasureHuntCardGroupPanel* panel = OpenPanel(std::any(big));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ui_->IsWinShowing(WinID::UITreasureHuntCardGroupPanel));
    EXPECT_EQ(panel->TitleText()->text(), "Harbour");
    EXPECT_EQ(panel->CardCompleteText()->text(), "complete for");
    EXPECT_EQ(ShownCards(*panel), 4);
    ASSERT_NE(panel->RewardLayout(), nullptr);
    EXPECT_FLOAT_EQ(panel->RewardLayout()->spacing(), 90);
    // The summary is the collection's tag asset, filled with the group.
    RunUntil([&] { return panel->Tips() != nullptr; });
    EXPECT_EQ(panel->Tips()->NameText(), "Harbour");
    // Closing marks the group's cards as seen.
    panel->CloseWithoutParam();
    EXPECT_FALSE(big->HasAnyNewCard());

    // Reopened for a group of two with its reward claimed: two cards, the claimed text.
    cards_->GetCardBaseInfo(CardType::ActionCard).hasGetRewardGroupSet.insert(7);
    panel = OpenPanel(std::any(Group(2, 3)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CardItems().size(), 4u);
    EXPECT_EQ(ShownCards(*panel), 2);
    EXPECT_EQ(panel->CardCompleteText()->text(), "received");
    EXPECT_FLOAT_EQ(panel->RewardLayout()->spacing(), 45);
}

TEST_F(CardGroupTest, ThePanelClosesAtOnceWithoutAGroup) {
    const struct {
        const char* name;
        std::any param;
    } cases[] = {{"another type", std::any(42)}, {"a missing group", std::any(GuardCardGroupPtr{})}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UITreasureHuntCardGroupPanel* panel = OpenPanel(c.param);
        EXPECT_FALSE(ui_->IsWinShowing(WinID::UITreasureHuntCardGroupPanel));
        if (panel) {
            EXPECT_EQ(panel->TitleText()->text(), "");
            EXPECT_EQ(ShownCards(*panel), 0);
        }
    }
}

TEST_F(CardGroupTest, TheEntranceShowsNothingUntilTheCollectionHoldsTheGroup) {
    StartHunt(LunaEvent(DefaultLunaStages(), {3}));
    hunt_->IsNewOnLine = true;
    UITreasureHuntMainView* view = OpenView();
    ASSERT_NE(view, nullptr);
    RunUntil([&] { return view->CardGroupTips() != nullptr; });
    // No action-card group 7 yet: no red point, an empty summary, and a tap opens nothing.
    EXPECT_FALSE(view->RedPoint()->activeSelf());
    EXPECT_EQ(view->CardGroupTips()->NameText(), "");
    view->OnClickCardGroup();
    engine().RunFor(1);
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UITreasureHuntCardGroupPanel));
    EXPECT_FALSE(hunt_->IsNewOnLine) << "the tap still counts as a look";

    // The collection reads its action cards: the next opening shows the group.
    hunt_->IsNewOnLine = true;
    ASSERT_EQ(PostDev("/dev/card/state", nlohmann::json{{"actionConfig", {{{"groupID", 7}, {"setID", 1}, {"stars", {3, 4, 5}}}}},
                                                        {"actionCards", {{{"cardID", 701}, {"num", 1}}}},
                                                        {"actionOpenGroup", 7}}
                                             .dump()),
              200);
    cards_->StartRoutine(cards_->RequestActionCardConfig());
    RunUntil([&] { return cards_->GetCardGroupDataDict(CardType::ActionCard).count(7) == 1; });
    view->Open({}, {});
    engine().RunFrame();
    EXPECT_TRUE(view->RedPoint()->activeSelf());
    EXPECT_EQ(view->CardGroupTips()->NameText(), "Harbour");
    // The tap opens the group's window; its close recomputes the red point.
    view->OnClickCardGroup();
    RunUntil([&] { return ui_->IsWinShowing(WinID::UITreasureHuntCardGroupPanel); });
    UITreasureHuntCardGroupPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CardItems().size(), 3u);
    panel->CloseWithoutParam();
    EXPECT_FALSE(view->RedPoint()->activeSelf());
}

}  // namespace
}  // namespace game::test
