// The boot and the login state machine against the devserver, on the client's packed
// content: boot order, the automatic sign-in conditions and the analytics funnel (the
// update check's 90-second rule, tips, sign-in types without a platform and relogins are
// in LoginCheckAndReloginTest.cpp).

#include <chrono>
#include <thread>

#include "client/tests/login/LoginFlowFixture.h"

namespace game::test {
namespace {

TEST_F(LoginFlowTest, ABootChecksTheVersionAndShowsTheButtons) {
    Boot();
    RunUntil([this] { return Buttons() != nullptr; });
    EXPECT_EQ(Login().status(), LoginMgr::LoginStatus::PlatformAuth);
    EXPECT_EQ(Global::gameStatus, GameStatus::Loading);
    EXPECT_TRUE(GameUpdateController::Instance().IsCheckUpdateSuccess);
    EXPECT_EQ(RealChecks(), 1);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("StartScene"), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetString(StartScene::InstallVersionKey), Global::FullVersion());
    EXPECT_EQ(Global::FullVersion(), "1.2.0.7");
    EXPECT_EQ(Funnel(), (std::vector<std::string>{"1_LaunchV2", "3_CheckUpdateV2", "2_LoginSceneV2",
                                                  "3_CheckUpdateOKV2", "4_ShowLoginButtonsV2"}));
    ASSERT_NE(Login().loginUI(), nullptr);
    EXPECT_TRUE(Login().loginUI()->loginButtonProxy()->gameObject().activeSelf());
    EXPECT_FALSE(Login().loginUI()->loading()->gameObject().activeSelf());
}

// A tap where a person sees a login button reaches that button, not one stacked over it.
TEST_F(LoginFlowTest, EachLoginButtonTakesTheTapsOnItsOwnPlace) {
    Boot();
    RunUntil([this] { return Buttons() != nullptr; });
    for (const char* name : {"Group/FacebookButton", "Group/GuestButton"}) {
        SCOPED_TRACE(name);
        engine::Transform* button = Buttons()->transform().Find(name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject().activeInHierarchy());
        engine::GameObject* hit = engine::ui::ObjectAt(engine::ui::ScreenCenterOf(button->gameObject()));
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit == &button->gameObject() || hit->transform().IsChildOf(*button)) << hit->name();
    }
}

TEST_F(LoginFlowTest, TappingTheGuestButtonSignsInAndReachesTheServerLogin) {
    engine::PlayerPrefs::SetInt(LoginMgr::AutoLoginTypeKey, 1);
    Boot([] { engine::PlayerPrefs::SetInt(LoginOverloadProtector::LoginFailTimesKey, 1); });
    RunUntil([this] { return Buttons() != nullptr; });
    const std::string path = GuestButtonPath();
    // What a person types on the client's standard input: "tap " and this path.
    EXPECT_EQ(path, "Login/LoginButtons/LoginButton/Group/GuestButton");
    ASSERT_TRUE(engine::ui::Click(path)) << path;
    ContinueAsGuest();
    EXPECT_EQ(Login().status(), LoginMgr::LoginStatus::LoginServer);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(LoginMgr::AutoLoginTypeKey));
    EXPECT_EQ(Global::loginType, pb::LoginTypeGuest);
    RunUntil([this] { return !logins_.empty(); });
    pb::AccountLoginReq req;
    ASSERT_TRUE(req.ParseFromString(logins_.front()));
    EXPECT_EQ(req.logintype(), pb::LoginTypeGuest);
    EXPECT_FALSE(req.openudid().empty());
    EXPECT_TRUE(req.accesstoken().empty());
    // The device id is logged only masked.
    EXPECT_EQ(Lines("DeviceUniqueIdentifier"), Lines("DeviceUniqueIdentifier] " + req.openudid().substr(0, 4) + "****"));
}

TEST_F(LoginFlowTest, TheFunnelReachesTheAnalyticsAndAttributionSdksInOrder) {
    struct Restore {
        ~Restore() {
            platform::IAnalytics::Reset();
            platform::IAttribution::Reset();
            AdsSettings::Reset();
        }
    } restore;
    auto analytics = std::make_shared<platform::AnalyticsHeadless>();
    auto attribution = std::make_shared<platform::AttributionHeadless>(
        platform::AttributionHeadless::Settings{"adid-7", std::string("organic"), ""});
    platform::IAnalytics::Install(analytics);
    platform::IAttribution::Install(attribution);
    AdsSettings settings;
    for (const std::string& name : TrackerReportHandlerAdjust::EventNames())
        settings.attributionEventTokens[name] = "tok-" + name;
    AdsSettings::SetCurrent(settings);
    Boot();
    RunUntil([this] { return Buttons() != nullptr; });
    // On Android the ids wait for the advertising-id answer.
    EXPECT_FALSE(ServerLogin::GetAttributionParams().has_value());
    ASSERT_TRUE(attribution->AnswerGoogleAdId("gaid-7"));
    // The answer hops to the engine thread through a pool thread: bounded by real time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ServerLogin::GetAttributionParams() && std::chrono::steady_clock::now() < giveUp) {
        engine().RunFrame();
        std::this_thread::yield();
    }
    ASSERT_TRUE(ServerLogin::GetAttributionParams().has_value());
    ASSERT_TRUE(engine::ui::Click(GuestButtonPath()));
    ContinueAsGuest();
    RunUntil([this] { return !logins_.empty(); });
    std::vector<std::string> toAnalytics, toAttribution;
    for (const auto& event : analytics->Events()) toAnalytics.push_back(event.name);
    for (const auto& event : attribution->Events()) toAttribution.push_back(event.token.substr(4));
    EXPECT_EQ(toAnalytics, Funnel());
    EXPECT_EQ(toAttribution, Funnel());
    // The attribution ids went with the login request, and no log line holds a token.
    pb::AccountLoginReq req;
    ASSERT_TRUE(req.ParseFromString(logins_.front()));
    EXPECT_EQ(req.adjustid(), "adid-7");
    EXPECT_EQ(req.googldidad(), "gaid-7");
    EXPECT_EQ(Lines("tok-"), 0);
    EXPECT_EQ(Lines("adid-7"), 0);
    EXPECT_EQ(Lines("gaid-7"), 0);
}

TEST_F(LoginFlowTest, AStoredSocialLoginSignsInWithoutButtons) {
    platform::FacebookSdkHeadless::Session session;
    session.loggedIn = true;
    platform::FacebookSdkHeadless::SetCurrent(std::make_shared<platform::FacebookSdkHeadless>(session));
    engine::PlayerPrefs::SetInt(LoginMgr::AutoLoginTypeKey, 1);
    Boot();
    RunUntil([this] { return Login().status() == LoginMgr::LoginStatus::LoginServer; });
    EXPECT_EQ(Buttons(), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LoginMgr::AutoLoginTypeKey), 1);
    RunUntil([this] { return !logins_.empty(); });
    pb::AccountLoginReq req;
    ASSERT_TRUE(req.ParseFromString(logins_.front()));
    EXPECT_EQ(req.logintype(), pb::LoginTypeFacebook);
    EXPECT_EQ(req.accesstoken(), "fb-token");
    // The token never reaches a log line.
    EXPECT_EQ(Lines("fb-token"), 0);
}

struct AutoCase {
    const char* name;
    int storedType;  // -1: none stored
    int failTimes;
    bool checkFails;
    bool buttons;
};

class AutoLoginTest : public LoginFlowTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(AutoLoginTest, SignsInOnlyWhenEverythingAllows) {
    const AutoCase& c = GetParam();
    platform::FacebookSdkHeadless::Session session;
    session.loggedIn = true;
    platform::FacebookSdkHeadless::SetCurrent(std::make_shared<platform::FacebookSdkHeadless>(session));
    if (c.storedType >= 0) engine::PlayerPrefs::SetInt(LoginMgr::AutoLoginTypeKey, c.storedType);
    engine::PlayerPrefs::SetInt(LoginOverloadProtector::LoginFailTimesKey, c.failTimes);
    Boot([this, &c] {
        if (c.checkFails) check_->FailWithCode(500, 100);
    });
    RunFrames(60);
    EXPECT_EQ(Buttons() != nullptr, c.buttons);
    EXPECT_EQ(Login().status() == LoginMgr::LoginStatus::PlatformAuth, c.buttons);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, AutoLoginTest,
    ::testing::Values(AutoCase{"FirstLaunchShowsButtons", -1, 0, false, true},
                      AutoCase{"StoredSocialSignsIn", 1, 0, false, false},
                      AutoCase{"StoredNoneShowsButtons", 999, 0, false, true},
                      AutoCase{"ACountedFailureShowsButtons", 1, 1, false, true},
                      AutoCase{"AFailedCheckShowsButtons", 1, 0, true, true}),
    [](const ::testing::TestParamInfo<AutoCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
