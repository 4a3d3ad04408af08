// The login state machine against the devserver, continued from LoginFlowTest.cpp: the
// update check step and its 90-second rule, the tips a person reads, sign-in types
// without a platform, the social-network preference effects, and relogins that end with
// a reset.

#include "client/tests/login/LoginFlowFixture.h"
#include "core/LanguageController.h"
#include "engine/Input.h"
#include "engine/ui/Text.h"
#include "features/guide/GuideConfigItems.h"
#include "screens/guide/UIGuide.h"
#include "ui/PrivateText.h"
#include "ui/WindowBase.h"

namespace game::test {
namespace {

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
}

// Each line the guide's dialog box shows prints once, in order, in the player's language
// and on one line; a line shown again prints again; a key the language lacks prints an
// empty line.
TEST_F(LoginFlowTest, EachGuideLinePrintsAsItsBoxShowsIt) {
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["Test.Guide.Picture"] = "Finish the picture\n  to win its reward.";
    texts["Test.Guide.List"] = "Your pieces wait here.";
    std::vector<std::string> printed;
    ScreenNotices notices([&](const std::string& line) { printed.push_back(line); });
    notices.Poll();
    engine::GameObject* root = engine::GameObject::Create("UIGuide");
    BuildUIGuide(*root);
    ASSERT_NE(UIGuide::Instance(), nullptr);
    GuideTexts* box = UIGuide::Instance()->texts();
    ASSERT_NE(box, nullptr);
    notices.Poll();
    for (const char* key : {"Test.Guide.Picture", "Test.Guide.List", "Test.Guide.List", "Test.Guide.Missing"}) {
        auto line = std::make_shared<DialogConfigItem>();
        line->Context = key;
        box->ShowDialogSyn(line);
        notices.Poll();
        notices.Poll();
        engine::Input::InjectPointerDown({1, 1});
        RunFrames(1);
        engine::Input::InjectPointerUp({1, 1});
        RunFrames(2);
        EXPECT_EQ(box->dialog, nullptr) << key << " is still up";
        notices.Poll();
    }
    EXPECT_EQ(printed, (std::vector<std::string>{"guide: Finish the picture to win its reward.",
                                                 "guide: Your pieces wait here.", "guide: Your pieces wait here.",
                                                 "guide:"}));
    engine::Destroy(root);
    RunFrames(1);
    texts.erase("Test.Guide.Picture");
    texts.erase("Test.Guide.List");
}

class NoticeWin final : public UIWin {};

// A window's texts print on one line; a private one (a PIN, an account the player typed)
// prints masked.
TEST_F(LoginFlowTest, AWindowsPrivateTextsPrintMasked) {
    engine::GameObject* root = engine::GameObject::Create("Notice");
    auto* win = root->AddComponent<NoticeWin>();
    const auto addText = [root](const char* name, const char* shown) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->transform().SetParent(&root->transform(), false);
        child->AddComponent<engine::ui::Text>()->set_text(shown);
        return child;
    };
    addText("Title", "Confirm");
    addText("Pin", "1234-5678")->AddComponent<PrivateText>();
    addText("Serial", "");
    const std::string line = ScreenNotices::WindowLine(*win);
    EXPECT_TRUE(line.ends_with(": Confirm | ***")) << line;
    EXPECT_EQ(line.find("1234"), std::string::npos) << line;
    engine::Destroy(root);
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
    EventCenter::AddListener(EventNames::Logout, [&](pb::LoginType) { ++logouts; }, this);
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
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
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
