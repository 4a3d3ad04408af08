// The advertising manager: which offers play at once and which open a window, the
// outcome of each ending, the two call-back guards, consent, and today's count.

#include "core/UserPrefs.h"
#include "features/adverts/tests/PlayFixture.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {
namespace {

class AdvertisingMgrTest : public PlayTest {
protected:
    // The test window standing for a window id, when open.
    TestWin* Window(WinID id) {
        UIWin* win = manager_->GetWinInstance(id);
        return win && win->gameObject().activeInHierarchy() ? dynamic_cast<TestWin*>(win) : nullptr;
    }
};

TEST_F(AdvertisingMgrTest, DirectTypesPlayAtOnceOthersOpenTheirWindow) {
    const char* direct[] = {"luna",          "FreeHammyLottery", "guessRevive",    "minecraftRewardLimit",
                            "earningOnline", "minecraft",        "scratchCard",    "shopADGiftBox1",
                            "shopADGiftBox2"};
    for (const char* type : direct) EXPECT_TRUE(AdvertisingMgr::IsDirectType(type)) << type;
    for (const char* type : {"lottery", "tili", "Luna", "attack"}) EXPECT_FALSE(AdvertisingMgr::IsDirectType(type)) << type;

    ads_->SetDefaultLoad({Load::Never, ""});
    mgr_->InitSdk();
    Frames(3);
    Play("lottery");
    Frames(10);
    ASSERT_NE(Window(WinID::UIAdvertisingLottery), nullptr);
    const auto* param = std::any_cast<std::shared_ptr<AdvertisingConfirmParam>>(
        &Window(WinID::UIAdvertisingLottery)->lastParams);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ((*param)->data->Type, "lottery");
    EXPECT_EQ(Window(WinID::UIConfirmAdvertising), nullptr);
    Play("tili");
    Frames(10);
    EXPECT_NE(Window(WinID::UIConfirmAdvertising), nullptr);
    EXPECT_EQ(ads_->Count("Load"), 1) << "a pending load is kept";
    EXPECT_TRUE(Steps().empty()) << "the windows write their own reports";
    EXPECT_TRUE(outcomes_.empty());
}

TEST_F(AdvertisingMgrTest, AWindowAsksForANewAdvertWhenNoneIsReady) {
    ads_->QueueLoads({{Load::Failed, "x"}});
    mgr_->InitSdk();
    Frames(3);
    EXPECT_FALSE(mgr_->IsAdvertisingEnable(""));
    Play("tili");
    Frames(3);
    EXPECT_EQ(ads_->Count("Load"), 1) << "the back-off after a failure keeps its turn";
    EXPECT_NE(Window(WinID::UIConfirmAdvertising), nullptr);
    manager_->CloseWin(WinID::UIConfirmAdvertising);
    // A show that failed dropped its advert with no load pending: the window asks anew.
    engine().RunFor(61);
    ASSERT_TRUE(mgr_->IsAdvertisingEnable(""));
    ads_->QueueShows({Script(Show::Failed, "gone")});
    Admob().ShowRewardedAd("tili");
    Frames(3);
    const int loads = ads_->Count("Load");
    Play("tili");
    Frames(3);
    EXPECT_EQ(ads_->Count("Load"), loads + 1);
}

TEST_F(AdvertisingMgrTest, NoAdvertReadyEndsWhenTheMessageIsDismissed) {
    ads_->SetDefaultLoad({Load::Never, ""});
    mgr_->InitSdk();
    Frames(3);
    Play("luna");
    EXPECT_EQ(DialogText(), "No advert");
    EXPECT_FALSE(mgr_->IsPlayingAd()) << "no loading cover";
    EXPECT_TRUE(outcomes_.empty());
    Dismiss();
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"none"}));
    EXPECT_TRUE(tips_.empty()) << "no failure tip after the message";
    EXPECT_EQ(Steps(3), (std::vector<std::string>{"2::", "6::", "9::"}));
    EXPECT_EQ(mgr_->PlayParam(), nullptr);
}

TEST_F(AdvertisingMgrTest, TheShowGuardFiresAfterThreeSecondsOnAFailedShowToo) {
    Ready();
    ads_->QueueShows({Script(Show::Failed, "gpu")});
    Play("luna");
    EXPECT_EQ(DialogText(), "Damaged\n(ErrorMsg:gpu)");
    engine().RunFor(3.2);
    Frames(3);
    EXPECT_EQ(manager_->GetWinAllInstance(WinID::UIConfirmOption).size(), 2u) << "a second damaged-video message";
    EXPECT_EQ(DialogText(), "Damaged");
    Dismiss();
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"none"}));
    Dismiss();
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"none"})) << "the second only clears the state";
    const std::string unit = AdmobAdvertising::DevelopUnitID;
    EXPECT_EQ(Steps(4), (std::vector<std::string>{"2::", "7::", "7:" + unit + ":gpu", "9::"}));
}

TEST_F(AdvertisingMgrTest, AnAdvertThatNeverOpensEndsWithTheDamagedMessage) {
    Ready();
    ads_->QueueShows({Script(Show::NeverOpens)});
    Play("luna");
    EXPECT_TRUE(mgr_->IsPlayingAd());
    engine().RunFor(2.5);
    EXPECT_EQ(Dialog(), nullptr);
    engine().RunFor(1);
    EXPECT_EQ(DialogText(), "Damaged");
    EXPECT_FALSE(mgr_->IsPlayingAd());
    Dismiss();
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"none"}));
}

TEST_F(AdvertisingMgrTest, TheCompletionGuardPaysOnlyWithTheSwitchOn) {
    struct Case {
        const char* value;
        const char* outcome;
        std::size_t claims;
        int tips;
    } cases[] = {{"0", "none", 0, 1}, {"1", "success", 1, 0}};
    for (const Case& c : cases) {
        SetConfig("AdvertisingRewardCallbackFaultTolerantSwitch", c.value);
        outcomes_.clear();
        claims_.claims.clear();
        tips_.clear();
        mgr_->InitSdk();
        mgr_->Sdk()->Init(true);
        Frames(3);
        ASSERT_TRUE(mgr_->IsAdvertisingEnable("")) << c.value;
        ads_->QueueShows({Script(Show::NeverCloses)});
        Play("luna");
        engine().RunFor(60);
        EXPECT_TRUE(outcomes_.empty()) << c.value;
        engine().RunFor(4.5);
        Frames(3);
        EXPECT_EQ(outcomes_, (std::vector<std::string>{c.outcome})) << c.value;
        EXPECT_EQ(claims_.claims.size(), c.claims) << c.value;
        EXPECT_EQ(tips_.Count("Play failed"), c.tips) << c.value;
        EXPECT_EQ(mgr_->WatchAdTimesToday(), 0) << "a time-out is no completed advert";
        EXPECT_FALSE(mgr_->IsPlayingAd());
        // The advert stays on screen in the SDK: the next play needs a fresh facade.
        mgr_->SetSdk(AdvertisingSdk::CreateSdk());
    }
    const std::vector<std::string> steps = Steps(6);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_NE(std::find(steps.begin(), steps.end(), "9:" + std::string(AdmobAdvertising::DevelopUnitID) + ":"), steps.end())
        << "reported as a fake completion";
}

TEST_F(AdvertisingMgrTest, ConsentIsAskedAtMostTwiceAndStopsAtAnAgreement) {
    Ready();
    mgr_->ParseLoginInfo(true);
    mgr_->SetAuthStatus(0);
    for (int refusal = 1; refusal <= 2; ++refusal) {
        Play("luna");
        EXPECT_EQ(DialogText(), "May we?") << refusal;
        Refuse();
        Frames(5);
        EXPECT_EQ(mgr_->AuthStatus(), refusal);
        ASSERT_EQ(outcomes_.size(), static_cast<std::size_t>(refusal)) << "a refusal still plays";
        Frames(3);
    }
    Play("luna");
    Frames(5);
    EXPECT_EQ(Dialog(), nullptr) << "not asked a third time";
    EXPECT_EQ(outcomes_.size(), 3u);

    mgr_->SetAuthStatus(0);
    Play("luna");
    Confirm();
    Frames(5);
    EXPECT_EQ(mgr_->AuthStatus(), AdvertisingMgr::AgreeAuthValue);
    EXPECT_TRUE(mgr_->IsAuthEnough());
    Frames(3);
    Play("luna");
    Frames(5);
    EXPECT_EQ(Dialog(), nullptr) << "an agreement stops the question";
    EXPECT_EQ(outcomes_, (std::vector<std::string>(5, "success")));
}

TEST_F(AdvertisingMgrTest, TheFinishRoutineEndsOnlyAPlayNoResultEnded) {
    Ready();
    ads_->QueueShows({Script(Show::NeverOpens)});
    Play("luna");
    ASSERT_TRUE(mgr_->IsPlayingAd());
    mgr_->OnRewardedAdFinish("late", true);
    Frames(3);
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"success"})) << "the fallback result";
    EXPECT_EQ(claims_.claims, (std::vector<std::string>{"luna/loading"}));
    EXPECT_EQ(mgr_->WatchAdTimesToday(), 0);
    mgr_->OnRewardedAdFinish("late", true);
    Frames(3);
    EXPECT_EQ(outcomes_.size(), 1u) << "no play left to end";
    engine().RunFor(5);
    EXPECT_EQ(Dialog(), nullptr) << "the result stopped the show guard";
}

TEST_F(AdvertisingMgrTest, TodaysCountHoldsCompletedAdvertsOnly) {
    Ready();
    ads_->QueueShows({Script(Show::Complete), Script(Show::ClosedEarly)});
    Play("luna");
    Frames(5);
    Play("luna");
    Frames(5);
    EXPECT_EQ(mgr_->WatchAdTimesToday(), 2);
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"success", "cancel"}));
    // A result without a play offer only clears the state.
    mgr_->OnPlayRewardedAdResult(true, false, true, "x", "", true);
    EXPECT_EQ(mgr_->WatchAdTimesToday(), 2);

    // A new day starts from 0, though the stored record holds yesterday's count.
    engine().virtualClock()->SetUtcNowMicros(engine().virtualClock()->UtcNowMicros() + 2LL * 86400 * 1'000'000);
    EXPECT_EQ(mgr_->WatchAdTimesToday(), 0);
}

}  // namespace
}  // namespace game::test
