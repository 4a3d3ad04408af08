// The advert facade over the scripted SDK: the load back-off and failure limit, shows
// while loading, closes before the reward, failed shows, paid events, logout, and the
// offline facade.

#include "features/ads/AdsSettings.h"
#include "features/adverts/tests/PlayFixture.h"

namespace game::test {
namespace {

class AdmobAdvertisingTest : public PlayTest {};

TEST_F(AdmobAdvertisingTest, CreatingTheFacadeSwitchesAdvertiserTrackingOn) {
    const auto& calls = facebook_->Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetAdvertiserTrackingEnabled(true)"), 1);
    ASSERT_NE(dynamic_cast<AdmobAdvertising*>(mgr_->Sdk()), nullptr);
    EXPECT_EQ(Admob().RewardedUnitID(), AdmobAdvertising::DevelopUnitID) << "not the production host";
    AdsSettings settings;
    settings.advertRewardedUnitId = "release-unit";
    AdsSettings::SetCurrent(settings);
    AdmobAdvertising::SetUsingProductionHost(true);
    EXPECT_EQ(Admob().RewardedUnitID(), "release-unit") << "the production host's unit is a setting";
    AdmobAdvertising::SetUsingProductionHost(false);
}

TEST_F(AdmobAdvertisingTest, BackOffThenTheFailureLimitUntilLogout) {
    ads_->SetDefaultLoad({Load::Failed, "no fill"});
    mgr_->InitSdk();
    EXPECT_EQ(ads_->Count("Load"), 0) << "the first load waits for the next frame";
    Frames(2);
    EXPECT_EQ(ads_->Count("Load"), 1);
    // After failure n the next load waits 60 x min(3, n) seconds.
    for (const int wait : {60, 120, 180}) {
        const int loads = ads_->Count("Load");
        engine().RunFor(wait - 1);
        EXPECT_EQ(ads_->Count("Load"), loads) << "before " << wait << " s";
        engine().RunFor(1.5);
        EXPECT_EQ(ads_->Count("Load"), loads + 1) << "after " << wait << " s";
    }
    engine().RunFor(181);
    EXPECT_EQ(ads_->Count("Load"), 5);
    EXPECT_EQ(Admob().RequestFailTimes(), 5);
    engine().RunFor(600);
    mgr_->RequestAgainWhenAdExpire("tili");
    Frames(2);
    EXPECT_EQ(ads_->Count("Load"), 5) << "five failures stop every load";
    EXPECT_TRUE(Admob().IsRequestFailLimitTotally());

    // A new login's facade starts again.
    engine::Destroy(controller_);
    Frames(2);
    controller_ = engine::GameObject::Create("Adverts");
    mgr_ = controller_->AddComponent<AdvertisingMgr>();
    ads_->SetDefaultLoad({Load::Loaded, ""});
    mgr_->InitSdk();
    Frames(3);
    EXPECT_EQ(ads_->Count("Load"), 6);
    EXPECT_TRUE(mgr_->IsAdvertisingEnable(""));
}

TEST_F(AdmobAdvertisingTest, ASuccessResetsTheFailureCount) {
    ads_->QueueLoads({{Load::Failed, "a"}, {Load::Failed, "b"}, {Load::Loaded, ""}});
    mgr_->InitSdk();
    Frames(2);
    engine().RunFor(61);
    EXPECT_EQ(Admob().RequestFailTimes(), 2);
    engine().RunFor(121);
    Frames(2);
    EXPECT_EQ(ads_->Count("Load"), 3);
    EXPECT_EQ(Admob().RequestFailTimes(), 0);
    EXPECT_TRUE(mgr_->IsAdvertisingEnable(""));
}

TEST_F(AdmobAdvertisingTest, AShowWhileLoadingDoesNothing) {
    ads_->SetDefaultLoad({Load::Never, ""});
    mgr_->InitSdk();
    Frames(3);
    EXPECT_TRUE(Admob().IsRequesting());
    Admob().ShowRewardedAd("tili");
    EXPECT_EQ(ads_->Count("Show"), 0);
    Admob().RequestAd("tili");
    EXPECT_EQ(ads_->Count("Load"), 1) << "a pending load is not replaced";
}

TEST_F(AdmobAdvertisingTest, RequestAdReplacesALoadedAdvert) {
    Ready();
    Admob().RequestAd("tili");
    Frames(2);
    EXPECT_EQ(ads_->Count("Load"), 2);
    EXPECT_EQ(ads_->Count("Create:" + std::string(AdmobAdvertising::DevelopUnitID)), 2);
}

TEST_F(AdmobAdvertisingTest, ACloseBeforeTheRewardIsACancelThatCompleted) {
    Ready();
    ads_->QueueShows({Script(Show::ClosedEarly)});
    Play("luna");
    Frames(5);
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"cancel"}));
    EXPECT_TRUE(claims_.claims.empty());
    EXPECT_EQ(mgr_->WatchAdTimesToday(), 1) << "it closed after a successful show";
    const std::string unit = AdmobAdvertising::DevelopUnitID;
    EXPECT_EQ(Steps(3), (std::vector<std::string>{"2::", "4:" + unit + ":", "5:" + unit + ":"}));
    EXPECT_FALSE(mgr_->IsPlayingAd());
    Frames(3);
    EXPECT_EQ(ads_->Count("Load"), 2) << "the close starts the next load";
}

TEST_F(AdmobAdvertisingTest, AFailedShowsCloseGivesNoResult) {
    Ready();
    auto failed = Script(Show::Failed, "render");
    failed.closeAfterFailure = true;
    ads_->QueueShows({failed});
    Play("luna");
    Frames(3);
    EXPECT_EQ(DialogText(), "Damaged\n(ErrorMsg:render)");
    EXPECT_TRUE(outcomes_.empty()) << "the close of a failed show yields nothing";
    Dismiss();
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"none"}));
    EXPECT_EQ(mgr_->WatchAdTimesToday(), 0);
    // The next advert's close gives its result normally.
    Frames(3);
    ASSERT_TRUE(mgr_->IsAdvertisingEnable(""));
    ads_->QueueShows({Script(Show::Complete)});
    Play("luna");
    Frames(5);
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"none", "success"}));
    EXPECT_EQ(claims_.claims, (std::vector<std::string>{"luna/loading"}));
}

TEST_F(AdmobAdvertisingTest, APaidEventGoesIntoThatAdvertsReport) {
    Ready();
    auto paid = Script(Show::Complete);
    paid.paid = platform::AdValue{12500, "EUR"};
    paid.adapter = "NetAdapter";
    ads_->QueueShows({paid});
    Play("luna");
    Frames(5);
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"success"}));
    EXPECT_EQ(Revenues(3), (std::vector<std::string>{"0||", "0||", "12500|NetAdapter|EUR"}));
    EXPECT_EQ(mgr_->Sdk()->RevenueData().AdGroupName, "") << "reset after the result";
}

TEST_F(AdmobAdvertisingTest, CallbacksAfterLogoutDoNothing) {
    ads_->SetDefaultLoad({Load::Never, ""});
    mgr_->InitSdk();
    Frames(3);
    engine::Destroy(controller_);
    controller_ = nullptr;
    mgr_ = nullptr;
    Frames(2);
    engine().RunFor(300);
    EXPECT_EQ(ads_->Count("Load"), 1);
}

TEST_F(AdmobAdvertisingTest, TheOfflineFacadePaysAtOnceWithoutCounting) {
    mgr_->SetSdk(std::make_shared<AdvertisingFakeSdk>());
    Play("luna");
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"success"}));
    EXPECT_EQ(mgr_->WatchAdTimesToday(), 0);
    EXPECT_EQ(Steps(3), (std::vector<std::string>{"2::", "5:fakeSdk:", "9:fakeSdk:"}));
}

}  // namespace
}  // namespace game::test
