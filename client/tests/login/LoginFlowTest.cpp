// The boot and the login state machine against the devserver, on the client's packed
// content: boot order, the update check step and its 90-second rule, the automatic
// sign-in conditions, the guest and social-network preference effects, sign-in types
// without a platform, and relogins that end with a reset.

#include <chrono>
#include <thread>

#include "client/LoadingProgress.h"
#include "features/ads/AdsSettings.h"
#include "features/ads/TrackerReportHandlerAdjust.h"
#include "platform/IAnalytics.h"
#include "platform/IAttribution.h"
#include "client/LoginButtons.h"
#include "client/ScreenNotices.h"
#include "core/Language.h"
#include "ui/ConfirmDialogs.h"
#include "client/UILogin.h"
#include "client/tests/login/LoginFixture.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "enum.pb.h"
#include "interface.pb.h"

namespace game::test {
namespace {

std::string PathOf(engine::Transform& t) {
    std::string path = t.gameObject().name();
    for (engine::Transform* p = t.parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
    return path;
}

class LoginFlowTest : public LoginTest {
protected:
    void Boot(const std::function<void()>& beforeStart = {}) {
        PackContent();
        StartServer(1, "Wg");
        api_->HandlePathCall("account/login", [this](const devserver::GameCall& call) {
            logins_.push_back(call.body);
            pb::AccountLoginRsp rsp;
            rsp.mutable_head()->set_code(loginCode_);
            rsp.mutable_head()->set_msg(loginMsg_);
            return rsp.SerializeAsString();
        });
        StartScene::RegisterStartup();
        engine::SceneManager::Register(1, "Login", [] { engine::GameObject::Create("LoginScene"); });
        if (beforeStart) beforeStart();
        engine::SceneManager::LoadScene(0);
        RunUntil([] { return LoginMgr::Instance() && LoginMgr::Instance()->status() >= LoginMgr::LoginStatus::PlatformAuth; });
    }

    LoginMgr& Login() { return *LoginMgr::Instance(); }
    int RealChecks() const { return static_cast<int>(Checks().size()) - 1; }  // without the warm-up

    LoginButtonFacebook* Buttons() { return engine::GameObject::FindObjectOfType<LoginButtonFacebook>(); }
    std::string GuestButtonPath() {
        LoginButtonFacebook* buttons = Buttons();
        engine::Transform* guest = buttons ? buttons->transform().Find("Group/GuestButton") : nullptr;
        return guest ? PathOf(*guest) : std::string();
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) engine().RunFrame();
    }

    std::vector<std::string> logins_;
    // The login reply's head: code and message.
    std::int32_t loginCode_ = 100001;
    std::string loginMsg_;
};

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

// The path the headless client prints: top tips through the asset layer's tips to the
// screen notices, polled before each frame, in the client's own texts.
TEST_F(LoginFlowTest, AnUnreachableServerPrintsALineAPersonCanRead) {
    fs::copy(fs::path(CLIENT_FIXTURE_DIR) / "../../../content/localization", root_ / "package" / "Localization",
             fs::copy_options::recursive);
    std::vector<std::string> printed;
    ScreenNotices notices([&](const std::string& line) { printed.push_back(line); });
    struct Polled {
        engine::Engine& engine;
        int settler;
        ~Polled() { engine.RemoveSettler(settler); }
    } polled{engine(), engine().AddSettler([&] { notices.Poll(); })};
    Boot([this] {
        LanguageController::Instance()->Initialize();  // the packed texts, as the game controller reads them
        fronts_[0]->Stop();                            // nothing listens at the host any more
    });
    RunUntil([this] { return Buttons() != nullptr; });
    RunFrames(10);
    const std::string cannotReach = ScreenNotices::TipLine(Language::GetText("Login.Request.Fail"));
    ASSERT_TRUE(cannotReach.starts_with("tip: Cannot reach the server")) << cannotReach;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), cannotReach), 1) << ::testing::PrintToString(printed);
    // A tap on the guest button asks again, fails again and says so again.
    printed.clear();
    TopTip::Reset();
    ASSERT_TRUE(engine::ui::Click(GuestButtonPath()));
    ContinueAsGuest();
    RunFrames(120);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), cannotReach), 1) << ::testing::PrintToString(printed);
    for (const auto& line : printed) EXPECT_NE(line, "tip: ") << "an empty tip";
}

TEST_F(LoginFlowTest, EachTipIsPrintedOnceOnOneLine) {
    std::vector<std::string> printed;
    ScreenNotices notices([&](const std::string& line) { printed.push_back(line); });
    TopTip::ShowTopTip("Cannot reach\n  the server.", 2);
    notices.Poll();
    notices.Poll();
    TopTip::ShowTopTip("Second", 2);
    notices.Poll();
    EXPECT_EQ(printed, (std::vector<std::string>{"tip: Cannot reach the server.", "tip: Second"}));
    TopTip::Reset();
}

TEST_F(LoginFlowTest, ASecondCheckStepWithinNinetySecondsPassesAtOnce) {
    Boot();
    EXPECT_EQ(RealChecks(), 1);
    auto again = [this] {
        CoroutineProxy::StartWithoutStop(Login().ChangeToLoginScene());
        RunUntil([this] { return Login().status() == LoginMgr::LoginStatus::PlatformAuth; });
    };
    engine().RunFor(80);
    again();
    EXPECT_EQ(RealChecks(), 1);
    engine().RunFor(11);
    again();
    EXPECT_EQ(RealChecks(), 2);
}

struct ScaledCase {
    const char* name;
    float timeScale;
    double realSeconds;  // unscaled time between the two steps
    int checks;
};

class ScaledCheckTest : public LoginFlowTest, public ::testing::WithParamInterface<ScaledCase> {};

// The 90 seconds are game-clock time: a slowed clock stretches them, a fast one
// shortens them.
TEST_P(ScaledCheckTest, TheNinetySecondsAreGameTime) {
    const ScaledCase& c = GetParam();
    Boot();
    ASSERT_EQ(RealChecks(), 1);
    engine::Time::set_timeScale(c.timeScale);
    engine().RunFor(c.realSeconds);
    CoroutineProxy::StartWithoutStop(Login().ChangeToLoginScene());
    RunUntil([this] { return Login().status() == LoginMgr::LoginStatus::PlatformAuth; });
    EXPECT_EQ(RealChecks(), c.checks);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, ScaledCheckTest,
    ::testing::Values(ScaledCase{"HalfSpeed170sIs85s", 0.5f, 170, 1}, ScaledCase{"HalfSpeed184sIs92s", 0.5f, 184, 2},
                      ScaledCase{"DoubleSpeed44sIs88s", 2.0f, 44, 1}, ScaledCase{"DoubleSpeed46sIs92s", 2.0f, 46, 2}),
    [](const ::testing::TestParamInfo<ScaledCase>& info) { return std::string(info.param.name); });

TEST_F(LoginFlowTest, ALoginTypeWithoutPlatformFailsAtOnce) {
    Boot();
    int logouts = 0;
    auto onLogout = [&](const std::any&) { ++logouts; };
    EventCenter::AddListener("Logout", EventCenter::Listener(onLogout));
    Login().LoginByType(pb::LoginTypeApple, true);
    EXPECT_FALSE(Login().resultInfo().IsSuccess);
    EXPECT_EQ(Login().status(), LoginMgr::LoginStatus::PlatformAuth);
    EXPECT_EQ(logouts, 1);
    EXPECT_EQ(Login().loginUI(), nullptr);
    EXPECT_EQ(platform::AppleSignInHeadless::Requests(), 0);
}

TEST_F(LoginFlowTest, ACancelledSocialSignInEndsTheLoginWithItsTip) {
    platform::FacebookSdkHeadless::Session session;
    session.loginCancelled = true;
    platform::FacebookSdkHeadless::SetCurrent(std::make_shared<platform::FacebookSdkHeadless>(session));
    Boot();
    Login().LoginByType(pb::LoginTypeFacebook, true);
    EXPECT_FALSE(Login().resultInfo().IsSuccess);
    EXPECT_EQ(Login().resultInfo().Message, Language::GetText("Common.connectFBFailed"));
    // A failure never moves the machine on.
    Login().ExecuteLoginProgress();
    EXPECT_EQ(Login().status(), LoginMgr::LoginStatus::PlatformAuth);
}

TEST_F(LoginFlowTest, ASocialSignInStoresItsTypeAndLogoutForgetsIt) {
    Boot();
    Login().LoginByType(pb::LoginTypeFacebook, true);
    EXPECT_EQ(Login().status(), LoginMgr::LoginStatus::LoginServer);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LoginMgr::AutoLoginTypeKey), 1);
    EventCenter::Invoke("Logout");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LoginMgr::AutoLoginTypeKey), 999);
    EXPECT_EQ(LoginPlatformManager::Instance().CurrentLoginPlatform()->LoginPlatformType(), pb::LoginTypeNone);
}

TEST_F(LoginFlowTest, ARelogInsWaitEndsWhenTheMachineIsResetTwice) {
    Boot();
    auto* host = engine::GameObject::Create("Host")->AddComponent<engine::Component>();
    auto wait = host->StartRoutine(Login().LogoutAndPrepareToLogin(false, pb::LoginTypeNone));
    EXPECT_TRUE(Login().IsOnlyShowLoginUI);
    // The logout's reset, and one more before the sign-in step came back.
    CoroutineProxy::StartWithoutStop(Login().ChangeToLoginScene());
    CoroutineProxy::StartWithoutStop(Login().ChangeToLoginScene());
    RunFrames(5);
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_FALSE(Login().IsOnlyShowLoginUI);
}

TEST_F(LoginFlowTest, ARelogInSkipsTheCheckAndSignsInWithTheLastType) {
    Boot();
    Login().LoginByType(pb::LoginTypeGuest, true);
    ASSERT_EQ(Login().status(), LoginMgr::LoginStatus::LoginServer);
    const int checks = RealChecks();
    Login().ReloginByLastLoginType();
    // What the game controller does on "Logout": back to the login scene.
    CoroutineProxy::StartWithoutStop(Login().ChangeToLoginScene());
    RunUntil([this] { return Login().status() == LoginMgr::LoginStatus::LoginServer && !Login().IsOnlyShowLoginUI; });
    EXPECT_EQ(RealChecks(), checks);
    EXPECT_EQ(Global::loginType, pb::LoginTypeGuest);
}

TEST_F(LoginFlowTest, AServerMessageAsksForARetryWhoseAnswerLogsInAgain) {
    loginMsg_ = "Try\r\nagain";
    Boot();
    Login().LoginByType(pb::LoginTypeGuest, true);
    RunUntil([] { return engine::GameObject::FindObjectOfType<UIConfirmOption>() != nullptr; });
    UIConfirmOption* dialog = engine::GameObject::FindObjectOfType<UIConfirmOption>();
    ASSERT_NE(dialog->param(), nullptr);
    EXPECT_EQ(dialog->param()->contentText, "Try  again");
    EXPECT_FALSE(dialog->param()->IsShowCancelButton);
    EXPECT_EQ(logins_.size(), 1u);
    loginCode_ = 0;
    dialog->HandlerForBackButton();
    // What the game controller does on "Logout": back to the login scene.
    CoroutineProxy::StartWithoutStop(Login().ChangeToLoginScene());
    RunUntil([this] { return logins_.size() == 2; });
    EXPECT_EQ(Login().resetCount(), 2);
}

}  // namespace
}  // namespace game::test
