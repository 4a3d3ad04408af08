// The cash-out window's novice guide against the window from its code-built asset and
// the devserver: the walkthrough from either page, the guide reward with and without
// items, a refused reward request and the window closing mid-guide.

#include <gtest/gtest.h>

#include "core/LanguageController.h"
#include "engine/ui/Selectable.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/tests/GuideScriptFixture.h"
#include "features/reward/RewardDisplayInfo.h"
#include "screens/events/cashout/EarningOnlineNoviceGuide.h"
#include "screens/events/cashout/tests/CashoutWindowsFixture.h"

namespace game::test {
namespace {

using namespace cashout;

// Tests steer and observe the guide through overlay_: its ready flag holds the script back, while
// its lines and fingers record what the script did. shown_ collects the rewards announced through
// the event centre.
class CashoutNoviceGuideTest : public CashoutWindowsTest {
protected:
    void SetUp() override {
        CashoutWindowsTest::SetUp();
        // The overlay loads when OpenAndGuide lets it, so the guide's script starts then.
        overlay_.ready = false;
        // The guide manager works on overlay_, a member of this fixture, so it must not outlive
        // the fixture; TearDown destroys it.
        guides_ = &ServeGuides(overlay_);
        // The template gives the reward test a text whose two values it can compare exactly.
        LanguageController::Instance()->LanguageDict()["EarningOnlineNoviceGuide.GuideReward.Tips"] = "{0} red coins worth {1}";
        EarningOnlineNoviceGuide::Register();
        // The shared pointer is kept, not just counted, because a test later calls Finish on the
        // reward itself to play the claim.
        EventCenter::AddListener(EventNames::OnConstructGotReward,
                                 [this](const std::shared_ptr<RewardDisplayInfo>& info) { shown_.push_back(info); }, this);
    }
    void TearDown() override {
        // Destroyed ahead of the base tear-down, with a frame run in between, while the overlay
        // and the server are still there.
        if (GuideMgr::HasInstance()) engine::Destroy(&GuideMgr::Instance().gameObject());
        engine().RunFrame();
        CashoutWindowsTest::TearDown();
    }

    // The window open with its data and the guide's targets, on the given page; the
    // guide's script (which the window's data started) only then.
    UIEarningOnline* OpenAndGuide(const nlohmann::json& state, EarningOnlineTabType page) {
        StartEvent(state);
        UIEarningOnline* window = OpenWindow();
        if (!window) return nullptr;
        // The play button's registration as a guide target shows that the window's targets are in
        // place before the script may look for them.
        RunUntil([&] { return guides_->IsContainTargetKey(GuideTargetID::EarningOnlinePlayBtn); });
        // The guide is already current here but held back by the overlay. Tests that later wait
        // for Idle rely on this: idle then means ended, not never started.
        EXPECT_NE(guides_->CurrentGuide(), nullptr);
        // The page is chosen before ready is set, because the script takes a different path
        // depending on the page it finds.
        window->_tab->SetDefaultSelectIndex(static_cast<int>(page));
        overlay_.ready = true;
        return window;
    }
    bool Idle() const { return guides_->CurrentGuide() == nullptr; }
    // Taps the target the finger waits on.
    void Tap(GuideTargetID id) {
        // Without this wait the press could come before the script listens for it.
        RunUntil([&] { return overlay_.Pointed(id); });
        const GuideTarget* target = guides_->GetTarget(id);
        // A failed assertion leaves Tap alone; the calling test carries on with its next line.
        ASSERT_NE(target, nullptr);
        engine::GameObject& go = target->transform->gameObject();
        auto* button = go.GetComponent<engine::ui::Button>();
        // The button may sit on the target's own object or on a child of it, so the object itself
        // is tried first.
        if (!button) button = go.GetComponentInChildren<engine::ui::Button>(true);
        ASSERT_NE(button, nullptr);
        button->Press();
    }
    int Reports() const {
        int n = 0;
        // Other guides may report on the same path, so calls are matched by this guide's number. A
        // call without a pos field compares as an empty string and is not counted.
        for (const auto& call : api_->Calls(GuideMgr::ReportPath))
            if (call.Field("pos").value_or("") == std::to_string(static_cast<int>(GuideID::EarningOnlineNovice))) ++n;
        return n;
    }
    static std::vector<std::string> Walkthrough(bool lottery) {
        // An entry is a text key, an @ and the number recorded with it. The tests compare the
        // whole vector, so order and repeats matter as well as content.
        std::vector<std::string> lines = {"EarningOnlineNoviceGuide_1@0", "EarningOnlineNoviceGuide_2@0", "EarningOnlineNoviceGuide_3@230"};
        if (lottery) lines.push_back("EarningOnlineNoviceGuide_4@-320");
        return lines;
    }

    RecordingGuideOverlay overlay_;
    GuideMgr* guides_ = nullptr;
    std::vector<std::shared_ptr<RewardDisplayInfo>> shown_;
};

TEST_F(CashoutNoviceGuideTest, FromTheWithdrawPageTheGuideWalksToThePlayButton) {
    UIEarningOnline* window = OpenAndGuide(CashoutState(), EarningOnlineTabType::WithDraw);
    ASSERT_NE(window, nullptr);
    Tap(GuideTargetID::EarningOnlineLotteryTab);
    Tap(GuideTargetID::EarningOnlinePlayBtn);
    RunUntil([&] { return Idle(); });
    EXPECT_EQ(overlay_.lines, Walkthrough(true));
    // The player already stands on the withdraw page, so the script has no reason to point at its
    // tab.
    EXPECT_FALSE(overlay_.Pointed(GuideTargetID::EarningOnlineWithDrawTab));
    // The reply held no items: nothing shown, nothing reported.
    EXPECT_TRUE(shown_.empty());
    // The reward is still asked for, and once only, even though the reply brings nothing.
    EXPECT_EQ(Calls(EarningOnlineMgr::RewardCommand), 1);
    EXPECT_EQ(Reports(), 0);
}

TEST_F(CashoutNoviceGuideTest, FromTheLotteryPageTheGuideSendsThePlayerToTheWithdrawTabFirst) {
    UIEarningOnline* window = OpenAndGuide(CashoutState(), EarningOnlineTabType::Lottery);
    ASSERT_NE(window, nullptr);
    Tap(GuideTargetID::EarningOnlineWithDrawTab);
    // The third line comes after the tab press has been handled, so from here the page can be
    // checked.
    RunUntil([&] { return overlay_.lines.size() == 3; });
    EXPECT_TRUE(UIEarningOnline::IsOnAssignPage(EarningOnlineTabType::WithDraw));
    Tap(GuideTargetID::EarningOnlineLotteryTab);
    Tap(GuideTargetID::EarningOnlinePlayBtn);
    RunUntil([&] { return Idle(); });
    // The lines are the same as from the withdraw page; what differs is the extra finger, which
    // has to come first.
    EXPECT_EQ(overlay_.fingers.front(), GuideTargetID::EarningOnlineWithDrawTab);
    EXPECT_EQ(overlay_.lines, Walkthrough(true));
}

TEST_F(CashoutNoviceGuideTest, TheGuideRewardIsShownAndItsClaimReportsTheGuide) {
    nlohmann::json state = CashoutState();
    // The reply for reward 7 is a list of items here; the refusal test below puts a bare number in
    // the same place.
    state["rewards"] = {{"7", Rows::array({{{"type", "redCoin"}, {"num", 50}}})}};
    UIEarningOnline* window = OpenAndGuide(state, EarningOnlineTabType::WithDraw);
    ASSERT_NE(window, nullptr);
    // The reward comes ahead of the walkthrough, so the test waits for it before looking at any
    // line.
    RunUntil([&] { return !shown_.empty(); });
    const std::shared_ptr<RewardDisplayInfo>& info = shown_.back();
    EXPECT_EQ(info->extraMidPrefab, EarningOnlineNoviceGuide::RewardMiddleAsset);
    // The template "{0} red coins worth {1}" is filled with the 50 from the reply and the worth
    // held by the cash-out manager.
    EXPECT_EQ(info->customBottomTip, "50 red coins worth " + std::to_string(cashout_->NoviceGuideRewardWorth));
    // Showing the reward must not report the guide yet; the report belongs to the claim that
    // Finish plays.
    EXPECT_EQ(Reports(), 0);
    info->Finish();
    RunUntil([&] { return Reports() == 1; });
    // The walkthrough goes on after the claim, so its first line shows that the reward did not end
    // the guide.
    RunUntil([&] { return !overlay_.lines.empty(); });
    // The emptiness check comes first because back() on an empty container is undefined.
    EXPECT_TRUE(!overlay_.maskActive.empty() && overlay_.maskActive.back());
}

TEST_F(CashoutNoviceGuideTest, ARefusedRewardRequestEndsTheGuideSilently) {
    nlohmann::json state = CashoutState();
    state["rewards"] = {{"7", 115000}};
    UIEarningOnline* window = OpenAndGuide(state, EarningOnlineTabType::WithDraw);
    ASSERT_NE(window, nullptr);
    // OpenAndGuide saw the guide running, so idle here means that the refusal ended it.
    RunUntil([&] { return Idle(); });
    EXPECT_TRUE(overlay_.lines.empty());
    EXPECT_TRUE(overlay_.fingers.empty());
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(Reports(), 0);
}

TEST_F(CashoutNoviceGuideTest, ClosingTheWindowMidGuideEndsIt) {
    UIEarningOnline* window = OpenAndGuide(CashoutState(), EarningOnlineTabType::WithDraw);
    ASSERT_NE(window, nullptr);
    RunUntil([&] { return !overlay_.lines.empty(); });
    // The qualified name calls UIWin's own handler directly, without virtual dispatch.
    window->UIWin::HandlerForBackButton();
    RunUntil([&] { return Idle(); });
    // The close follows the first line, so a second may still slip in, but the third must not.
    EXPECT_LT(overlay_.lines.size(), 3u);
    EXPECT_FALSE(overlay_.Pointed(GuideTargetID::EarningOnlineLotteryTab));
}

}  // namespace
}  // namespace game::test
