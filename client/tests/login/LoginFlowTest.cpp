// The boot and the login state machine against the devserver, on the client's packed
// content: boot order, the automatic sign-in conditions and the analytics funnel (the
// update check's 90-second rule, tips, sign-in types without a platform and relogins are
// in LoginCheckAndReloginTest.cpp).

#include <chrono>
#include <thread>

#include "client/tests/login/LoginFlowFixture.h"

#include "assets/SkeletonGraphic.h"
#include "client/LoginSpine.h"
#include "client/GameSettings.h"
#include "client/LoginSpineLoader.h"
#include "ui/UICdnImage.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Text.h"

namespace game::test {
namespace {

// The texts the app is packed with, beside its bundles, read as the game controller
// reads them.
void PackTexts() {
    const fs::path from = fs::path(CLIENT_FIXTURE_DIR) / "../../../content/localization";
    const fs::path to = fs::path(engine::Application::streamingAssetsPath()) / "Localization";
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    LanguageController::Instance()->Initialize();
}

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

// What a new player reads on the sign-in buttons: the packed texts of their labels'
// keys, not the keys.
TEST_F(LoginFlowTest, TheButtonsShowTheTextsOfTheirLabels) {
    Boot(&PackTexts);
    RunUntil([this] { return Buttons() != nullptr; });
    for (const auto& [path, key] : {std::pair{"Group/FacebookButton/Text", "Login.Facebook"},
                                    std::pair{"Group/GuestButton/Text", "Login.Guest"}}) {
        SCOPED_TRACE(path);
        engine::Transform* label = Buttons()->transform().Find(path);
        ASSERT_NE(label, nullptr);
        const std::string shown = label->gameObject().GetComponent<engine::ui::Text>()->text();
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown.find("Login."), std::string::npos) << shown;
        EXPECT_EQ(shown, Language::GetText(key));
    }
}

// The packed animation stands behind the buttons and the bar, which move up by its
// offsets; the login plays its opening and then loops it.
TEST_F(LoginFlowTest, TheLoginAnimationOpensThenLoopsBehindTheButtons) {
    Boot();
    UILogin* window = Login().loginUI();
    ASSERT_NE(window, nullptr);
    LoginSpine* spine = window->spine();
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(spine->transform().parent(), &window->transform());
    EXPECT_EQ(spine->transform().GetSiblingIndex(), 0) << "drawn first, behind the rest";
    EXPECT_FLOAT_EQ(window->loginButtonProxy()->transform().localPosition().y, spine->ButtonOffsetY());
    EXPECT_FLOAT_EQ(window->loading()->transform().localPosition().y, spine->LoadingOffsetY());
    SkeletonGraphic* skeleton = spine->_skeleton.get();
    ASSERT_NE(skeleton, nullptr);
    auto current = [skeleton] {
        engine::anim::TrackEntry* e = skeleton->animationState()->GetCurrent(0);
        return e ? e->name() + (e->loop() ? "/loop" : "/once") : std::string();
    };
    RunUntil([&] { return current() == "loop/loop"; });
    EXPECT_FLOAT_EQ(skeleton->timeScale, 1);
    EXPECT_EQ(Lines("opening start"), 1) << LinesWith("LoginSpine");
    EXPECT_EQ(Lines("loop loop"), 1) << LinesWith("LoginSpine");

    // The logo sits at the top middle of the screen.
    engine::Transform* logo = spine->transform().Find("Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->localPosition().z, 0);
}

// The log tells the login's story in order: the animation opens and loops before the
// sign-in buttons are shown.
TEST_F(LoginFlowTest, TheLogShowsTheAnimationsPhasesBeforeTheButtons) {
    Boot();
    RunUntil([this] { return Buttons() != nullptr; });
    RunFrames(2);
    const std::vector<std::pair<std::string, std::string>> marks = {
        {"[LoginSpine] opening ", "opening"}, {"[LoginSpine] loop ", "loop"}, {"funnel event: 4_ShowLoginButtonsV2", "buttons"}};
    std::vector<std::string> seen;
    for (const std::string& line : lines_->Snapshot())
        for (const auto& [part, name] : marks)
            if (line.find(part) != std::string::npos) seen.push_back(name);
    EXPECT_EQ(seen, (std::vector<std::string>{"opening", "loop", "buttons"})) << LinesWith("LoginSpine");
}

// Held on its first frame until played; the opening's sound waits for the opening.
TEST_F(LoginFlowTest, AnUnplayedAnimationStandsStillAndSilent) {
    Boot();
    LoginSpineLoader loader;
    struct Host : engine::Component {};
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    auto handle = host->StartRoutine(loader.LoadSpine());
    RunUntil([&] { return !handle.IsRunning(); });
    ASSERT_NE(loader.SpinePrefab(), nullptr);
    engine::GameObject* copy = engine::Instantiate(*loader.SpinePrefab());
    auto* spine = copy->GetComponent<LoginSpine>();
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(spine->_skeleton->timeScale, 0);
    ASSERT_NE(spine->_audio.get(), nullptr);
    EXPECT_FALSE(spine->_audio->enabled());
    RunFrames(200);
    EXPECT_EQ(spine->_skeleton->skeleton()->time(), 0) << "still on its first frame";
    spine->SetSpineAlpha(0.25f);
    EXPECT_FLOAT_EQ(spine->_skeleton->color().a, 0.25f);
    EXPECT_FLOAT_EQ(spine->_skeleton->color().r, 1);
    auto play = host->StartRoutine(spine->PlayAnimation());
    EXPECT_TRUE(spine->_audio->enabled());
    RunUntil([&] { return !play.IsRunning(); });
    EXPECT_EQ(spine->_skeleton->animationState()->GetCurrent(0)->name(), "loop");

    // Without an opening the standing animation speeds up, runs out and then loops.
    auto* plain = engine::Instantiate(*loader.SpinePrefab())->GetComponent<LoginSpine>();
    plain->_startAnimName.clear();
    auto plainPlay = host->StartRoutine(plain->PlayAnimation());
    EXPECT_FALSE(plain->_audio->enabled()) << "no opening, no sound";
    RunFrames(5);
    EXPECT_GT(plain->_skeleton->skeleton()->time(), 0);
    EXPECT_EQ(plain->_skeleton->animationState()->GetCurrent(0)->name(), "start");
    RunUntil([&] { return !plainPlay.IsRunning(); });
    EXPECT_EQ(plain->_skeleton->animationState()->GetCurrent(0)->name(), "loop");
    loader.UnloadBundle();
}

// A vendor build's login asset adds its own button, with its picture, beside the
// social and guest buttons; the greying of the buttons leaves it alone.
struct VendorCase {
    Platform platform;
    const char* button;
    const char* labelKey;
};

class VendorLoginButtons : public LoginFlowTest, public ::testing::WithParamInterface<VendorCase> {};

TEST_P(VendorLoginButtons, TheVariantShowsItsOwnButton) {
    const VendorCase& c = GetParam();
    Boot([&c] {
        PackTexts();
        GameSettings::Instance().set_CurrentPlatform(c.platform);
    });
    RunUntil([this] { return Buttons() != nullptr; });
    LoginButtonFacebook* buttons = Buttons();
    engine::Transform* vendor = buttons->transform().Find(c.button);
    ASSERT_NE(vendor, nullptr);
    EXPECT_TRUE(vendor->gameObject().activeInHierarchy());
    EXPECT_NE(vendor->gameObject().GetComponent<UICdnImage>(), nullptr);
    EXPECT_EQ(buttons->buttons().size(), 2u) << "only the social and guest buttons are greyed";
    ASSERT_NE(buttons->transform().Find("Group/GuestButton"), nullptr);
    ASSERT_NE(vendor->Find("Text"), nullptr);
    const std::string label = vendor->Find("Text")->gameObject().GetComponent<engine::ui::Text>()->text();
    EXPECT_FALSE(label.empty());
    EXPECT_EQ(label, Language::GetText(c.labelKey));
    EXPECT_EQ(c.platform == Platform::RovIdo, dynamic_cast<LoginButtonRovIdo*>(buttons) != nullptr);
    EXPECT_EQ(c.platform == Platform::VOZU, dynamic_cast<LoginButtonVOZU*>(buttons) != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Variants, VendorLoginButtons,
                         ::testing::Values(VendorCase{Platform::RovIdo, "Group/RovIdoButton",
                                                      LoginButtonRovIdo::LabelKey},
                                           VendorCase{Platform::VOZU, "Group/VOZUButton", LoginButtonVOZU::LabelKey}));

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
