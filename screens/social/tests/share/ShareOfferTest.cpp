// The share offer window over the platform manager with a recording channel: what it
// shows for the kind's row, where each button leads and what the offer's caller hears.

#include "screens/social/tests/share/ShareWindowsFixture.h"

namespace game::test {
namespace {

// ---- the share offer ----

TEST_F(ShareWindowsTest, TheOfferShowsTheAllowedWaysAndASuccessClaimsTheReward) {
    // The second field lists the allowed ways. Here 1 brings the dialogue button and 3 only adds
    // the phone to the text; 2, which would bring the share button, is absent, so that button
    // stays hidden.
    SetRows({{"SceneIsland", "1|3", 0, 0}});
    // The argument marks the offer as opened by itself, which the window must carry as Auto.
    UISocialShare* window = ShowOffer(true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_title->text(), "Island bonus");
    EXPECT_EQ(window->_shareText->text(), "Share for 500 coins");
    EXPECT_EQ(window->_shareWayText->text(), "Share by Facebook and Phone");
    EXPECT_TRUE(window->_sendDialogueBtn->gameObject().activeSelf());
    EXPECT_FALSE(window->_sendShareBtn->gameObject().activeSelf());
    EXPECT_EQ(window->shareShowInfo()->OpenType, ShareOpenType::Auto);
    window->_sendDialogueBtn->Press();
    Frames(3);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UISocialShare));
    EXPECT_EQ(handler_->shares, std::vector<ShareWay>{ShareWay::Dialogue});
    // Each answer is a pair, cancelled first and succeeded second, so this one reads as not
    // cancelled and shared.
    EXPECT_EQ(answers_, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_EQ(subsidy_.claims, std::vector<std::string>{"Island loading"});
}

TEST_F(ShareWindowsTest, AnOfferThatMayNotBeSharedEndsCancelledWithoutAWindow) {
    // SceneIsland has usable ways, so in the first two cases only the global flag can stop it.
    // ScenePet has way 3 alone, and SceneMap has no row at all.
    SetRows({{"SceneIsland", "1|2", 0, 0}, {"ScenePet", "3", 0, 0}});
    struct Case {
        const char* name;
        bool appVerify, hideEntries;
        ShareType type;
    } cases[] = {
        {"store review", true, false, ShareType::SceneIsland},
        {"entries hidden", false, true, ShareType::SceneIsland},
        {"the phone's sheet alone", false, false, ShareType::ScenePet},
        {"no row", false, false, ShareType::SceneMap},
    };
    for (const Case& c : cases) {
        answers_.clear();
        // Both flags are set in every round, so none carries over from the case before.
        Global::IsAppVerify = c.appVerify;
        Global::IsHideShareEntry = c.hideEntries;
        SocialShareSubsidy subsidy = Subsidy();
        subsidy.ShareType = c.type;
        // The answer is checked before a frame runs, since the caller must hear it inside Show;
        // the frames afterwards give a window time to appear if one had been requested.
        share_->Show(subsidy, Record(), false);
        EXPECT_EQ(answers_, (std::vector<std::pair<bool, bool>>{{true, false}})) << c.name;  // at once
        Frames(3);
        EXPECT_FALSE(manager_->IsWinShowing(WinID::UISocialShare)) << c.name;
    }
    EXPECT_TRUE(handler_->shares.empty());
}

TEST_F(ShareWindowsTest, ClosingTheOfferDeclinesItAndReportsTheDecline) {
    // Way 2 alone turns the buttons round: the share button shows and the dialogue button is
    // hidden.
    SetRows({{"SceneIsland", "2", 0, 0}});
    UISocialShare* window = ShowOffer();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->_sendDialogueBtn->gameObject().activeSelf());
    EXPECT_TRUE(window->_sendShareBtn->gameObject().activeSelf());
    window->_closeBtn->Press();
    Frames(3);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UISocialShare));
    EXPECT_EQ(answers_, (std::vector<std::pair<bool, bool>>{{true, false}}));
    const auto reports = Reports();
    // Closing counts as an outcome of its own and is reported exactly once, though nothing reached
    // the channel.
    ASSERT_EQ(reports.size(), 1u);
    // Open type Initiative (1), active 6, destination None (999), social type Share, Cancel.
    EXPECT_NE(reports[0].find("|1|6|0|999|0|1|1|"), std::string::npos) << reports[0];
    EXPECT_TRUE(handler_->shares.empty());
    EXPECT_TRUE(subsidy_.claims.empty());
}

TEST_F(ShareWindowsTest, AGuestIsAskedToBindAndTheOfferEndsCancelled) {
    SetRows({{"SceneIsland", "1", 0, 0}});
    // A guest still sees the offer; only pressing a share button leads to the binding window. The
    // offer itself ends as cancelled, so its caller is not kept waiting for the binding.
    start_.guest = true;
    UISocialShare* window = ShowOffer();
    ASSERT_NE(window, nullptr);
    window->_sendDialogueBtn->Press();
    Frames(4);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UISocialShare));
    EXPECT_TRUE(manager_->IsWinShowing(WinID::UIGuestAccountBinding));
    EXPECT_EQ(answers_, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_TRUE(handler_->shares.empty());
}

TEST_F(ShareWindowsTest, TheShareResultDecidesTheAnswerAndOnlyASuccessClaims) {
    SetRows({{"SceneIsland", "1", 0, 0}});
    // The window is opened once to give the manager a current offer; the results are then handed
    // to it directly, with no button pressed.
    ASSERT_NE(ShowOffer(), nullptr);
    // None counts as a failure, neither cancelled nor succeeded. Only Cancel sets the first value
    // and only Succ the second.
    const std::pair<Flag, std::pair<bool, bool>> cases[] = {{Flag::Cancel, {true, false}},
                                                            {Flag::Fail, {false, false}},
                                                            {Flag::None, {false, false}},
                                                            {Flag::Succ, {false, true}}};
    for (const auto& [flag, expected] : cases) {
        answers_.clear();
        PlatformSocialResult result;
        result.Flag = flag;
        share_->OnShareResult(result);
        EXPECT_EQ(answers_, (std::vector<std::pair<bool, bool>>{expected})) << static_cast<int>(flag);
    }
    // The claims are not cleared between cases, so a total of 1 after all four means that Succ
    // alone claimed.
    EXPECT_EQ(subsidy_.claims.size(), 1u);
    // A close without a share ends the offer as declined.
    answers_.clear();
    // An empty argument stands for a window closed with no way chosen, which must give the same
    // answer as Cancel.
    share_->OnConfirmShare({});
    EXPECT_EQ(answers_, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST_F(ShareWindowsTest, TheOfferWindowWithAWrongParameterCloses) {
    // A string is not an offer, so the window has nothing to show and must close itself.
    Finish(Open(WinID::UISocialShare, {}, std::any(std::string("not an offer"))));
    Frames(3);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UISocialShare));
}

}  // namespace
}  // namespace game::test
