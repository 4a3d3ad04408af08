// The cash-out main window from its code-built asset against the devserver: the opening
// flow, the pages the novice guide asks about, the earning ways' rows, and the close when
// the event ends.

#include <gtest/gtest.h>

#include <fstream>

#include "core/LanguageController.h"
#include "assets/AssetBundleManager.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Press.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/activity/ActivityCenterMgr.h"
#include "screens/events/cashout/tests/CashoutWindowsFixture.h"
#include "screens/events/cashout/CashoutPrefabs.h"
#include "screens/events/cashout/UIEarningOnline.h"
#include "screens/events/cashout/UIEarningOnlineQuota.h"
#include "screens/union/TabSelect.h"
#include "core/UserPrefs.h"
#include "state/NewDays.h"
#include "state/Global.h"
#include "core/IslandData.h"
#include "core/Language.h"
#include "tools/devserver/BundleCdn.h"
#include "ui/UIFillSlicedImage.h"

namespace game::test {
namespace {

using namespace cashout;

// Counts the notice refreshes from set-up on, so a test that wants those of one action has to
// reset the counter first.
class CashoutMainWindowTest : public CashoutWindowsTest {
protected:
    void SetUp() override {
        CashoutWindowsTest::SetUp();
        EventCenter::AddListener(EventNames::RefreshActivityNotice, [this](const std::string&) { ++noticeRefreshes_; },
                                 this);
    }
    // Asks whether the withdraw page counts as looked at today, which is what clears its notice.
    bool WithdrawChecked() {
        return activity::ActivityCenterMgr::Instance()->HasCheckDetailToday(EarningOnlineMgr::WithdrawPageId);
    }
    int noticeRefreshes_ = 0;
};

TEST_F(CashoutMainWindowTest, OpeningWhileOpenOnlyClearsTheWithdrawNotice) {
    StartEvent();
    ASSERT_NE(OpenWindow(), nullptr);
    // The stored value under this key changes with a look at the page, so comparing it before and
    // after shows whether the second opening recorded one.
    const std::string key =
        activity::ActivityCenterMgr::GetCheckActivityDetailPrefsKey(EarningOnlineMgr::WithdrawPageId);
    const std::string firstLook = UserPrefs::GetString(key);
    // Time passes so that the value written by the second opening can differ from the first one.
    engine().RunFor(2);
    // Drops the refreshes caused by the first opening.
    noticeRefreshes_ = 0;
    // RunOpen is used instead of OpenWindow because no new window is expected, only the effects of
    // the call.
    RunOpen();
    EXPECT_NE(UserPrefs::GetString(key), firstLook);
    EXPECT_GE(noticeRefreshes_, 1);
    // The open window is kept; a second instance must not be stacked on it.
    EXPECT_EQ(ui_->GetWinAllInstance(WinID::UIEarningOnline).size(), 1u);
    EXPECT_TRUE(ui_->IsWinOpened(WinID::UIEarningOnline));
}

TEST_F(CashoutMainWindowTest, OpeningWithoutTheCountryBundleStillOpensTheWindow) {
    // The loopback server has no bundle for the country: its download fails, and the
    // opening goes on with the default pictures instead of waiting for good.
    StartEvent();
    // This ends when loading stops, whether it worked or not; the next line makes sure that it
    // failed.
    RunUntil([&] { return !cashout_->EarningSkinMgr.IsCountryBundleLoading(); });
    EXPECT_FALSE(cashout_->EarningSkinMgr.IsCountryBundleBack());
    EXPECT_NE(OpenWindow(), nullptr);
    EXPECT_TRUE(ui_->IsWinOpened(WinID::UIEarningOnline));
}

TEST_F(CashoutMainWindowTest, OpeningAnEventThatDoesNotShowDoesNothing) {
    // The tables alone do not make the event show, because StartEvent is left out.
    PublishTables(CashoutTables());
    RunOpen();
    // The notice is cleared even though no window follows, so the clearing must not depend on the
    // window opening.
    EXPECT_TRUE(WithdrawChecked());
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIEarningOnline));
}

TEST_F(CashoutMainWindowTest, TheGuideSeesTheLotteryPageOnlyWhileItIsSelected) {
    // Asked before any window exists, the static query has to answer false rather than fail.
    EXPECT_FALSE(UIEarningOnline::IsOnAssignPage(EarningOnlineTabType::Lottery));
    StartEvent();
    UIEarningOnline* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    // The withdraw page is the one selected after opening.
    EXPECT_TRUE(UIEarningOnline::IsOnAssignPage(EarningOnlineTabType::WithDraw));
    EXPECT_FALSE(UIEarningOnline::IsOnAssignPage(EarningOnlineTabType::Lottery));
    window->_tab->SetDefaultSelectIndex(static_cast<int>(EarningOnlineTabType::Lottery));
    EXPECT_TRUE(UIEarningOnline::IsOnAssignPage(EarningOnlineTabType::Lottery));
    // Looking at the lottery page clears its dot for the day.
    EXPECT_TRUE(activity::ActivityCenterMgr::Instance()->HasCheckDetailToday(EarningOnlineMgr::LotteryPageId));
    // The window goes away with the lottery page still selected, so a leftover reference to it
    // would show up as a true answer below.
    window->CloseWithoutParam();
    engine::Destroy(&window->gameObject());
    engine().RunFrame();
    EXPECT_FALSE(UIEarningOnline::IsOnAssignPage(EarningOnlineTabType::Lottery));
}

TEST_F(CashoutMainWindowTest, TheWindowShowsTheBalanceItsWorthAndTheLimitOfTheFirstStage) {
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["EarningOnline.todayAllUserLeftChange"] = "{0} of {1}";
    texts["EarningOnline.ActFinishTip"] = "ends in {0}";
    // 2500 coins are worth 25 in the currency, a rate of 100 to 1, which the text below shows in
    // brackets.
    StartEvent(CashoutState(2500));
    UIEarningOnline* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_txtTHB->text(), "(" + cashout_->FormatCurrency(25) + ")");
    EXPECT_EQ(window->_allUserChangeLimitText->text(), "0 of 0");
    // Only the fixed part is compared, since the time left depends on when the test runs.
    EXPECT_NE(window->_txtCountdown->text().find("ends in "), std::string::npos);
    // Selecting the second stage shows its limit; a refresh without an argument keeps it.
    window->_quota->OnClick(1);
    EXPECT_EQ(window->_allUserChangeLimitText->text(), "0 of 3");
    // The refresh must not fall back to the first stage, whose limit would read 0 of 0 again.
    EventCenter::Invoke(EventNames::EarningOnlineRefreshUI, cashout::EarningOnlineApplyPtr());
    EXPECT_EQ(window->_quota->Index, 1);
    EXPECT_EQ(window->_allUserChangeLimitText->text(), "0 of 3");
    // An index outside the list reads 0 of 0.
    window->SetLimitText(9);
    EXPECT_EQ(window->_allUserChangeLimitText->text(), "0 of 0");
}

TEST_F(CashoutMainWindowTest, ARowShowsItsProgressButtonOrDoneMark) {
    StartEvent();
    UIEarningOnline* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    // The row is taken from the open window and then refreshed with made-up data, so the cases do
    // not depend on the event's state.
    UIEarningOnlineChannelItem* row = window->_channel->Item(UIEarningOnlineChannel::ChannelType::AD);
    ASSERT_NE(row, nullptr);
    struct Case {
        int cur, max;
        float fill;
        bool button;
    };
    // With a maximum of 0 the row counts as done and full, so no division by zero may show. 1 of 4
    // fills 0.25 and still has its button, 4 of 4 is done, and 5 of 4 is held at 1 instead of
    // 1.25.
    for (const Case& c : {Case{0, 0, 1.0f, false}, Case{1, 4, 0.25f, true}, Case{4, 4, 1.0f, false}, Case{5, 4, 1.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.cur << "/" << c.max);
        // Counted afresh for each case, as the callback below refers to this variable.
        int clicks = 0;
        row->Refresh({.reward = {}, .descKey = "k", .cur = c.cur, .max = c.max, .isAD = false, .onBtnClick = [&] { ++clicks; }});
        EXPECT_FLOAT_EQ(row->_imgProgress->sliceFillAmount(), c.fill);
        EXPECT_EQ(row->_goBtn->activeSelf(), c.button);
        // The done mark and the button exclude each other.
        EXPECT_EQ(row->_goDone->activeSelf(), !c.button);
        EXPECT_EQ(row->_txtProgress->text(), std::to_string(c.cur) + "/" + std::to_string(c.max));
        EXPECT_FALSE(row->_reward->gameObject().activeSelf()) << "no reward, no empty reward box";
        EXPECT_TRUE(row->_goBtnText->activeSelf());
        EXPECT_FALSE(row->_goBtnADIcon->activeSelf());
        // Pressed in every case: a row that is done must not run its callback even when its button
        // is pressed from code.
        row->_btn->Press();
        EXPECT_EQ(clicks, c.button ? 1 : 0);
    }
}

TEST_F(CashoutMainWindowTest, TheSuccessfulInvitesRowShowsTheLastStageOnceAllAreDone) {
    StartEvent();
    UIEarningOnline* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EarningOnlineInvite& invite = cashout_->EarningOnlineInviteInfo;
    // Seven entries make 6 the last valid index, which the clamp below relies on.
    ASSERT_EQ(invite.InviteStageRewards.size(), 7u);
    UIEarningOnlineChannelItem* row = window->_channel->Item(UIEarningOnlineChannel::ChannelType::InviteSucc);
    ASSERT_NE(row, nullptr);
    // 0 and 3 pick the stages at those indexes, while 7 and 9 lie past the end and both come out
    // as index 6, the last stage.
    for (int times : {0, 3, 7, 9}) {
        SCOPED_TRACE(times);
        invite.InviteSuccTimes = times;
        // The count was changed behind the window's back, so the rows have to be drawn again.
        window->_channel->Show();
        const auto& shown = row->_reward->Data();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Num(), invite.InviteStageRewards[static_cast<std::size_t>(std::min(times, 6))].InviteRewardData->Num());
    }
}

TEST_F(CashoutMainWindowTest, TheEventEndingClosesTheWindow) {
    StartEvent();
    UIEarningOnline* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    auto record = activity::ActivityCenterMgr::Instance()->GetActDataByID("earningOnline");
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(ui_->IsWinOpened(WinID::UIEarningOnline));
    // The end is put one second into the past on the live record, so the window meets an ended
    // event without a new list from the server.
    record->SetEndTimestamp(NewDays::LocalTimeStamp() - 1);
    // The close is not expected at once; the window gets 1.5 s to notice.
    engine().RunFor(1.5);
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIEarningOnline));
}

// The HUD's canvas lies over the pages of the content layer, its star button where the
// event's back button stands; the event's page, a full screen, lies over the HUD.
TEST_F(CashoutMainWindowTest, TheBackButtonTakesAPressWhereTheHudsStarButtonLies) {
    StartEvent();
    engine::GameObject& hud = *engine::GameObject::Create("HUD");
    hud.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    auto* hudCanvas = hud.AddComponent<engine::ui::Canvas>();
    // With sorting overridden the HUD is ordered by its own number, not by its parent's canvas.
    hudCanvas->set_overrideSorting(true);
    hudCanvas->set_sortingOrder(20);
    engine::GameObject& star = *engine::GameObject::Create("StarButton", &hud.transform());
    // The star button covers the full 1080 by 1920 area, so it lies under whatever point is
    // pressed and would take the press if the HUD came out on top.
    star.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    star.AddComponent<engine::ui::Image>();
    star.AddComponent<engine::ui::Button>();
    UIEarningOnline* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->_btnBack);
    // Beside the page's own buttons its backdrop takes a press, not the HUD under it.
    EXPECT_FALSE(engine::ui::ReachAt({20, 20}).Reaches(star));
    // The point is worked out from the button's place on the screen, so the test holds if the
    // layout moves.
    const engine::Vector2 at = engine::ui::ScreenCenterOf(window->_btnBack->gameObject());
    // Press and release are sent apart with a frame between them, as a real touch would be, and
    // the release hits the same point.
    const engine::ui::PressReach reach = engine::ui::PressDown(at);
    engine().RunFrame();
    engine::ui::PressUp(at);
    EXPECT_TRUE(reach.Reaches(window->_btnBack->gameObject())) << (reach.hit ? reach.hit->name() : "nothing");
    // Reaching the button is not enough; the press also has to close the window.
    RunUntil([&] { return !ui_->IsWinOpened(WinID::UIEarningOnline); });
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIEarningOnline));
}

// ---- the quota list ----

nlohmann::json Claimed(int first, int second) {
    // Starts from the base state and replaces the claimed counts of the first two stages; the
    // others keep their values.
    nlohmann::json state = CashoutState();
    state["stages"][0]["num"] = first;
    state["stages"][1]["num"] = second;
    return state;
}

// The preselected stage depends on the claims, so these must have arrived before the window is
// drawn for the first time.
TEST_F(CashoutMainWindowTest, TheFirstDrawingSelectsTheFirstStageStillOpen) {
    struct Case {
        int first, second;
        int selected;
        const char* icons[2];
    };
    // One claim uses up the first stage and two the second. With nothing claimed index 0 is open,
    // with the first used up the selection moves to 1, and with both used up it falls back to 0.
    for (const Case& c : {Case{0, 0, 0, {"", ""}}, Case{1, 0, 1, {"finish", ""}}, Case{1, 2, 0, {"finish", "finish"}}}) {
        SCOPED_TRACE(testing::Message() << c.first << " and " << c.second << " claimed");
        StartEvent(Claimed(c.first, c.second));
        bool checked = false;
        // The callback marks the moment the claims are in. The window is opened only after that,
        // so its first drawing already uses them.
        cashout_->CheckWithdraw(false, [&](bool) { checked = true; });
        RunUntil([&] { return checked; });
        UIEarningOnline* window = OpenWindow();
        ASSERT_NE(window, nullptr);
        UIEarningOnlineQuota& quota = *window->_quota;
        EXPECT_EQ(quota.Index, c.selected);
        ASSERT_EQ(quota.Items().size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(quota.Items()[static_cast<std::size_t>(i)]->StateIconName(), c.icons[i]) << i;
            // The selected background must follow the selection alone, whatever icon the stage
            // carries.
            EXPECT_EQ(quota.Items()[static_cast<std::size_t>(i)]->BgName(),
                      i == c.selected ? UIEarningOnlineQuotaItem::SelectedBgName : UIEarningOnlineQuotaItem::NormalBgName);
        }
        // Closed so that the next case gets a first drawing of its own.
        window->CloseWithoutParam();
        engine().RunFrame();
    }
}

// The first stage is both used up and above the player's island; the lock has to win over the
// finish icon.
TEST_F(CashoutMainWindowTest, AStageAboveTheIslandShowsTheLockEvenWhenUsedUp) {
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["EarningOnline.islandLimitTip"] = "island {0}";
    // A blank tip is never shown, so the lock's tip needs a text.
    texts["EarningOnline.NotReachIsland"] = "reach the island first";
    StartEvent(Claimed(1, 0));
    // Set before the window opens, so that the first drawing already compares the stages with
    // island 3.
    Global::islandData->islandId = 3;
    UIEarningOnline* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    UIEarningOnlineQuotaItem& first = *window->_quota->Items()[0];
    EXPECT_EQ(first.StateIconName(), "lock");
    EXPECT_TRUE(first._islandLimitTip->gameObject().activeSelf());
    // The stage asks for island 5 and the player is on 3, so the tip names the island needed.
    EXPECT_EQ(first._islandLimitTip->text(), "island 5");
    // The second stage is within reach, so its tip stays hidden.
    EXPECT_FALSE(window->_quota->Items()[1]->_islandLimitTip->gameObject().activeSelf());
    // The locked stage cannot be exchanged: the tip names the island.
    window->_quota->OnClick(0);
    EXPECT_FALSE(window->_quota->ExchangeLooksEnabled());
    // The handler is called directly although the button looks disabled: the press still has to be
    // answered, with a tip.
    window->_quota->OnBtnExchangeClick();
    EXPECT_TRUE(TipShown(Language::GetText("EarningOnline.NotReachIsland")));
}

TEST_F(CashoutMainWindowTest, TheExchangeOpensThePhoneWindowForACardAndTheCashWindowOtherwise) {
    // 5000 coins cover both prices read below, 500 and 1,000, so the balance does not get in the
    // way of either exchange.
    nlohmann::json state = CashoutState(5000);
    state["stages"][1]["todayTotal"] = 0;
    StartEvent(state);
    UIEarningOnline* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    UIEarningOnlineQuota& quota = *window->_quota;
    EXPECT_EQ(quota._consumeText->text(), "500");
    quota.OnClick(1);
    // The price follows the selection and is written with a thousands separator.
    EXPECT_EQ(quota._consumeText->text(), "1,000");
    EXPECT_TRUE(quota.ExchangeLooksEnabled());
    quota.OnBtnExchangeClick();
    engine().RunFor(1);
    // The second stage pays out a phone card, so its exchange leads to the phone window and not
    // the cash one.
    EXPECT_TRUE(ui_->IsWinOpened(WinID::UIEarningOnlineWithdrawPhone));
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIEarningOnlineWithdrawCash));
    // Closed so that the second exchange starts from the main window again.
    ui_->CloseWin(WinID::UIEarningOnlineWithdrawPhone);
    quota.OnClick(0);
    quota.OnBtnExchangeClick();
    engine().RunFor(1);
    EXPECT_TRUE(ui_->IsWinOpened(WinID::UIEarningOnlineWithdrawCash));
}

// The timer is measured by the number of check requests, counted from a base taken once the window
// is open.
TEST_F(CashoutMainWindowTest, TheClaimsAreAskedForEveryMinuteWhileTheListShows) {
    StartEvent();
    UIEarningOnline* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    // Opening may send checks of its own, so the steps below are compared with this count and not
    // with zero.
    const int before = Calls(EarningOnlineMgr::CheckCommand);
    // The minute began while the window was still opening. 58.5 s more stays short of it, and the
    // second after that crosses it.
    engine().RunFor(58.5);
    EXPECT_EQ(Calls(EarningOnlineMgr::CheckCommand), before);
    engine().RunFor(1);
    EXPECT_EQ(Calls(EarningOnlineMgr::CheckCommand), before + 1);
    // A full minute later exactly one more request has gone out, so the timer repeats and does not
    // pile up.
    engine().RunFor(60);
    EXPECT_EQ(Calls(EarningOnlineMgr::CheckCommand), before + 2);
}

}  // namespace
}  // namespace game::test
