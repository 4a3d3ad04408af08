// The trade buttons of the slingshot game's windows: the exchange window's trade and
// messages buttons with its red point, its subsidy tag, and the look button that pending
// trades get in the picture messages.

#include <gtest/gtest.h>

#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "features/events/slingshot/tests/SlingshotFixture.h"
#include "screens/events/slingshot/AngryBirdMessagePanel.h"
#include "screens/events/slingshot/SlingshotWindows.h"
#include "ui/tests/PrefabWindowTest.h"
#include "ui/VirtualList.h"

namespace game::test {
namespace {

using namespace slingshot;
using HasMsgStatus = AngryBirdData::HasMsgStatus;

// Checks the trade buttons from both ends: the exchange window's red point against the flags in
// the game's data, and the look button against the row data that decides it. The windows read the
// shared ctx_->Data, so a test starts the game and sets its flags before it opens one. Changes
// made to the flags later show only once the red point event is invoked.
class SlingshotTradeButtonsTest : public PrefabWindowTest<SlingshotTest> {
protected:
    SlingshotTradeButtonsTest() { popupCurves_ = false; }
    void SetUp() override {
        PrefabWindowTest::SetUp();
        RegisterSlingshotPrefabs();
    }
};

TEST_F(SlingshotTradeButtonsTest, TheMessagesButtonClearsTheNewsItShows) {
    StartGame();
    ctx_->Data.SetRedPoint(HasMsgStatus::SendMsg, true);
    // News is waiting and the messages have not been opened, which together light the red point
    // when the window opens.
    ctx_->Data.isOpenMsgPanel = false;
    auto* w = OpenWin<AngryBirdExchangePanel>(AngryBirdExchangePanel::AssetPath);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->ShowRedPoint());
    EXPECT_TRUE(w->msgRedPoint->activeSelf());
    EXPECT_FALSE(w->SubsidyTagShown()) << "no tag while the subsidy cannot be triggered";
    w->TradeBtnClick();
    w->TradeBtnClick();
    EXPECT_EQ(w->TriggerTradeTimes(), 2);
    w->TradeMsgBtnClick();
    // One click clears both kinds of news, not only the kind that was set above.
    EXPECT_FALSE(ctx_->Data.RedPoint(HasMsgStatus::SendMsg));
    EXPECT_FALSE(ctx_->Data.RedPoint(HasMsgStatus::TradeMsg));
    EXPECT_TRUE(ctx_->Data.isOpenMsgPanel);
    EXPECT_FALSE(w->msgRedPoint->activeSelf());
    // News of a trade while it is open lights it again.
    ctx_->Data.SetRedPoint(HasMsgStatus::TradeMsg, true);
    // The click left this flag true, so it is set back by hand before the event makes the window
    // look again.
    ctx_->Data.isOpenMsgPanel = false;
    EventCenter::Invoke(EventNames::RefreshAngryBirdMsgRedPoint);
    EXPECT_TRUE(w->msgRedPoint->activeSelf());
}

TEST_F(SlingshotTradeButtonsTest, PendingTradesLookWithThePlayersPictureFirst) {
    struct Case {
        FriendTradeType state;
        bool look;
        std::int32_t mine, theirs;
    };
    // The row holds selfPropId 1 and friendPropId 4. A sent trade keeps them as 1 and 4, a
    // received one swaps them to 4 and 1. The zeros of the last two cases are never compared, as
    // the loop goes on once there is no trade to look at.
    for (const Case& c : {Case{FriendTradeType::TradeSend, true, 1, 4}, Case{FriendTradeType::TradeRecv, true, 4, 1},
                          Case{FriendTradeType::TradeSucc, false, 0, 0}, Case{FriendTradeType::None, false, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        AngryBirdMsgItemData row;
        row.msgType = static_cast<std::int32_t>(AngryBirdMsgType::Trade);
        row.tradeType = c.state;
        row.selfPropId = 1;
        row.friendPropId = 4;
        const auto trade = row.LookTrade();
        ASSERT_EQ(trade.has_value(), c.look);
        if (!trade) continue;
        EXPECT_EQ(trade->selfPropId, c.mine);
        EXPECT_EQ(trade->friendPropId, c.theirs);
        EXPECT_EQ(trade->tradeType, c.state);
        EXPECT_EQ(trade->tradeSrc, TradeSource::AngryBird);
    }
    // In the list only the pending trade's row has the button.
    StartGame();
    auto* w = OpenWin<AngryBirdMessagePanel>(AngryBirdMessagePanel::AssetPath);
    ASSERT_NE(w, nullptr);
    RunUntil([&] { return !w->Loading(); });
    ASSERT_EQ(w->Items().size(), 2u);
    std::vector<AngryBirdMessageItem*> rows;
    RunUntil([&] {
        // The condition runs again on each pass, so rows from the pass before must go or they
        // would be counted twice.
        rows.clear();
        for (const auto& item : w->_vList->items())
            if (item.gameObject && item.gameObject->activeSelf())
                if (auto* row = item.gameObject->GetComponent<AngryBirdMessageItem>()) rows.push_back(row);
        return rows.size() == 2;
    });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->itemData().tradeType, FriendTradeType::TradeSend);
    EXPECT_TRUE(rows[0]->_lookTradeBtn->gameObject().activeSelf());
    EXPECT_FALSE(rows[1]->_lookTradeBtn->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
