// The invitation window and the waiting window from their code-built assets against the
// devserver: the stage cards, their turning over, the claim tips, the bounded wait for an
// incomplete stage table, and the countdown to the event's start.

#include <gtest/gtest.h>

#include "core/LanguageController.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/events/cashout/UIEarningOnlineInvite.h"
#include "screens/events/cashout/tests/CashoutWindowsFixture.h"

namespace game::test {
namespace {

using namespace cashout;

// Opens the two windows by their ids and reads the cards' parts directly, with TwoInvites as the
// shared starting state.
class CashoutInviteWaitingTest : public CashoutWindowsTest {
protected:
    void SetUp() override {
        CashoutWindowsTest::SetUp();
        auto& texts = LanguageController::Instance()->LanguageDict();
        // Each key serves as its own text, so a test can look for a tip by its key.
        for (const char* key : {"EarningOnline.Invite.GetRewardLimit", "EarningOnline.Invite.InviteMoreTip"}) texts[key] = key;
        texts["Activity.Tips.WaitingOnline.time"] = "starts in {0}";
        // All three variants get the same text, so the test need not know which of them is picked.
        for (int i = 0; i < 3; ++i) texts["Common.badNetworks" + std::to_string(i)] = "bad network";
    }
    // Stage 1 claimed, stage 2 completed and waiting, the others open.
    static nlohmann::json TwoInvites() {
        nlohmann::json state = CashoutState();
        // The two records differ in IsReward, which is what separates a claimed card from one
        // still to be claimed. Stages without a record have no friend to show.
        state["rewardedInfo"]["Invites"] = Rows::array({{{"Stage", 1}, {"UserInfo", {{"uid", 9001}, {"name", "Mali"}}}, {"IsReward", true}},
                                                       {{"Stage", 2}, {"UserInfo", {{"uid", 9002}, {"name", "Niran"}}}, {"IsReward", false}}});
        return state;
    }
    UIEarningOnlineInvite* OpenInvite() { return OpenById<UIEarningOnlineInvite>(WinID::UIEarningOnlineInvite, {}); }
    // A missing object counts as not shown, so the checks below do not dereference null.
    static bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }
    // A card turns over by shrinking and growing in height, so a y scale below 1 means it is in
    // mid-turn.
    static float ScaleY(EarningInviteCheckItem& card) { return card.transform().localScale().y; }
};

TEST_F(CashoutInviteWaitingTest, FourCardsShowStagesOneToFour) {
    StartEvent(TwoInvites());
    UIEarningOnlineInvite* window = OpenInvite();
    ASSERT_NE(window, nullptr);
    // Asserted rather than expected, since the loop indexes four cards.
    ASSERT_EQ(window->_checkItemList.size(), 4u);
    EXPECT_FALSE(window->IsMaskOn());
    EXPECT_FALSE(Shown(window->_loading.get()));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EarningInviteCheckItem& card = *window->_checkItemList[static_cast<std::size_t>(i)];
        EXPECT_EQ(card._selfStage, i + 1);
        ASSERT_NE(card._itemInfo, nullptr);
        ASSERT_NE(card._itemInfo->InviteRewardData, nullptr);
        // The base tables give 100 for stage 1, 200 for stage 2 and so on up to 400 for the fourth
        // card.
        EXPECT_EQ(card._itemInfo->InviteRewardData->Num(), 100 * (i + 1));
        // Index 0 is the claimed stage 1, index 1 the completed stage 2, and indexes 2 and 3 have
        // no friend yet, so the three states exclude one another.
        EXPECT_EQ(Shown(card._doneBgGo.get()), i == 0);
        EXPECT_EQ(Shown(card._noFriendIcon.get()), i >= 2);
        EXPECT_EQ(card.IsClaimable(), i == 1);
        EXPECT_EQ(Shown(card._canGetRewardEffect.get()), i == 1);
    }
    // Beyond the configured stages a card has neither reward nor friend.
    EarningInviteCheckItem& last = *window->_checkItemList[3];
    // 9 lies past the seven stage rewards of the base tables, so the card has to cope with data
    // that carries no reward.
    last.SetContent(std::any(cashout_->EarningOnlineInviteInfo.GetInfoData(9)));
    EXPECT_EQ(last._itemInfo->InviteRewardData, nullptr);
    EXPECT_FALSE(last._previewItem->gameObject().activeSelf());
    EXPECT_TRUE(Shown(last._noFriendIcon.get()));
}

TEST_F(CashoutInviteWaitingTest, ACardThatCannotBeClaimedSaysWhy) {
    nlohmann::json state = TwoInvites();
    state["rewardedInfo"]["SuccessRewardNum"] = 2;  // the base table's limit
    StartEvent(state);
    UIEarningOnlineInvite* window = OpenInvite();
    ASSERT_NE(window, nullptr);
    EarningInviteCheckItem& waiting = *window->_checkItemList[1];
    // The same card is claimable in the test above; the reached limit alone changes that.
    EXPECT_FALSE(waiting.IsClaimable());
    EXPECT_TRUE(Shown(waiting._normalHeadGo.get()));
    waiting._claimRewardBtn->Press();
    EXPECT_TRUE(TipShown("EarningOnline.Invite.GetRewardLimit"));
    // This card has no friend behind it, so its reason differs from that of the card stopped by
    // the limit.
    window->_checkItemList[2]->_claimRewardBtn->Press();
    EXPECT_TRUE(TipShown("EarningOnline.Invite.InviteMoreTip"));
    // Both presses are answered with a tip on the client; no claim may reach the server.
    EXPECT_EQ(Calls(EarningOnlineMgr::RewardCommand), 0);
}

TEST_F(CashoutInviteWaitingTest, CardsTurnOverOneByOneAGapApart) {
    StartEvent(TwoInvites());
    UIEarningOnlineInvite* window = OpenInvite();
    ASSERT_NE(window, nullptr);
    auto& cards = window->_checkItemList;
    // True asks for the animated redraw, which covers the window with its mask until the last card
    // has turned.
    EventCenter::Invoke(EventNames::FreshEarningOnlineInviteItems, true);
    EXPECT_TRUE(window->IsMaskOn());
    // The samples fall at 0.04, 0.07 and 0.12 s. A gap of 0.05 s fits them: the cards would start
    // at 0.05, 0.10 and 0.15 s, so each sample finds one card more in motion and the next still at
    // rest.
    engine().RunFor(0.04f);
    EXPECT_FLOAT_EQ(ScaleY(*cards[0]), 1.0f) << "nothing turns before the first gap";
    engine().RunFor(0.03f);
    EXPECT_LT(ScaleY(*cards[0]), 1.0f);
    EXPECT_FLOAT_EQ(ScaleY(*cards[1]), 1.0f);
    engine().RunFor(0.05f);
    EXPECT_LT(ScaleY(*cards[1]), 1.0f);
    EXPECT_FLOAT_EQ(ScaleY(*cards[2]), 1.0f);
    // Another second is enough for the remaining cards, after which the mask is lifted and all are
    // back at full height.
    engine().RunFor(1);
    EXPECT_FALSE(window->IsMaskOn());
    for (auto& card : cards) EXPECT_FLOAT_EQ(ScaleY(*card), 1.0f);
    // False redraws at once.
    EventCenter::Invoke(EventNames::FreshEarningOnlineInviteItems, false);
    EXPECT_FALSE(window->IsMaskOn());
}

TEST_F(CashoutInviteWaitingTest, AnIncompleteStageTableEndsWithTheCoverLifted) {
    std::map<std::string, Rows> tables = CashoutTables();
    // Takes out the row at index 6, the seventh, so the stage table stays one short.
    tables["EarningOnlineStageReward.bytes"].erase(6);
    StartEvent(TwoInvites(), tables);
    // The test means something only if the manager really sees the table as incomplete.
    ASSERT_FALSE(cashout_->IsInviteDataBack());
    UIEarningOnlineInvite* window = OpenInvite();
    ASSERT_NE(window, nullptr);
    // While it waits the window stays covered, shows its loading sign and hides the invite button,
    // so nothing can be pressed on half-filled cards.
    EXPECT_TRUE(window->IsMaskOn());
    EXPECT_TRUE(Shown(window->_loading.get()));
    EXPECT_FALSE(window->_inviteButton->gameObject().activeSelf());
    // The data never becomes complete, so the window has to give up and close by itself.
    RunUntil([&] { return !ui_->IsWinOpened(WinID::UIEarningOnlineInvite); });
    EXPECT_FALSE(window->IsMaskOn());
    EXPECT_TRUE(TipShown("bad network"));
}

TEST_F(CashoutInviteWaitingTest, TheWaitingWindowCountsToTheStartAndCloses) {
    // The event must not have started yet, so the tables, the state and the activity row are
    // published by hand instead of through StartEvent.
    PublishTables(CashoutTables());
    ASSERT_EQ(PostDev("/dev/cashout/state", CashoutState().dump()), 200);
    // A startTime of 2 puts the start about two seconds ahead, which gives the countdown just
    // enough room for the steps below.
    ASSERT_EQ(PostDev("/dev/activity/list",
                      nlohmann::json::array({RowJson({.id = "earningOnline", .location = "1", .status = 5, .startTime = 2})}).dump()),
              200);
    Load();
    auto* window = OpenById<UIEarningWaitingOnline>(WinID::UIEarningWaitingOnline, {});
    ASSERT_NE(window, nullptr);
    // Waiting for this exact text lines the test up with a tick of the countdown, so that the
    // one-second steps after it land predictably.
    RunUntil([&] { return window->_showLeftTime->text() == "starts in 00:00:01"; });
    engine().RunFor(1);
    EXPECT_EQ(window->_showLeftTime->text(), "starts in 00:00:00");
    // Reaching zero does not close the window yet; the next second does.
    EXPECT_TRUE(ui_->IsWinOpened(WinID::UIEarningWaitingOnline));
    engine().RunFor(1);
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIEarningWaitingOnline));
}

}  // namespace
}  // namespace game::test
