// The device rating and the build settings' host choice (the social SDK, the login
// platforms and the native bridges are in PlatformBridgesTest.cpp).

#include <map>
#include <optional>

#include "client/AndroidNative.h"
#include "client/DeviceQuality.h"
#include "client/IOSNative.h"
#include "client/PlatformInfoBase.h"
#include "client/UIQuit.h"
#include "client/Features.Shop.h"
#include "features/shop/LocalPayManager.h"
#include "features/shop/PayThirdParty.h"
#include "assets/CGIUtil.h"
#include "features/settings/GameDebuger.h"
#include "platform/StoreBillingHeadless.h"
#include "state/Global.h"
#include "core/Language.h"
#include "client/tests/login/LoginFixture.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "enum.pb.h"
#include "interface.pb.h"

namespace game::test {
namespace {

using Level = DeviceQuality::Level;

struct RateCase {
    const char* name;
    DeviceQuality::Hardware hardware;
    Level level;
};

class DeviceRatingTest : public LoginTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(DeviceRatingTest, RatesTheHardware) { EXPECT_EQ(DeviceQuality::Rate(GetParam().hardware), GetParam().level); }

INSTANTIATE_TEST_SUITE_P(
    Hardware, DeviceRatingTest,
    ::testing::Values(RateCase{"ThreeProcessorsAreLow", {8000, 3, 2000, true, 1280, 720}, Level::Low},
                      RateCase{"LittleMemoryIsLow", {799, 8, 2000, true, 1280, 720}, Level::Low},
                      RateCase{"NoImageEffectsIsLow", {8000, 8, 2000, false, 1280, 720}, Level::Low},
                      RateCase{"LittleGraphicsMemoryIsLow", {8000, 8, 299, true, 1280, 720}, Level::Low},
                      RateCase{"AThousandMegabytesAreMedium", {1000, 8, 300, true, 1280, 720}, Level::Medium},
                      RateCase{"HdNeedsMoreThan400", {4000, 8, 400, true, 1280, 720}, Level::Medium},
                      RateCase{"HdWith401IsHigh", {4000, 8, 401, true, 1280, 720}, Level::High},
                      RateCase{"QhdNeedsMoreThan700", {4000, 8, 700, true, 2560, 1440}, Level::Medium},
                      RateCase{"QhdWith701IsHigh", {4000, 8, 701, true, 2560, 1440}, Level::High}),
    [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

class DeviceQualityTest : public LoginTest {};

TEST_F(DeviceQualityTest, TheFirstRatingIsStoredAndThenRead) {
    engine::SystemInfo::set_processorCount(2);
    EXPECT_EQ(DeviceQuality::level(), Level::Low);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DeviceQuality::QualityLevelKey), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DeviceQuality::SetQualityLevelTimesKey), 1);
    DeviceQuality::Reset();
    engine::PlayerPrefs::SetInt(DeviceQuality::QualityLevelKey, 3);
    EXPECT_EQ(DeviceQuality::level(), Level::High);
}

TEST_F(DeviceQualityTest, MeasuredFrameRatesRateTheNextLaunch) {
    EXPECT_EQ(DeviceQuality::LevelOfFrameRate(51), Level::High);
    EXPECT_EQ(DeviceQuality::LevelOfFrameRate(50), Level::Medium);
    EXPECT_EQ(DeviceQuality::LevelOfFrameRate(36), Level::Medium);
    EXPECT_EQ(DeviceQuality::LevelOfFrameRate(35), Level::Low);
    engine::Application::set_targetFrameRate(60);
    EXPECT_EQ(DeviceQuality::ApplyMeasurement({35, 35, 36}), Level::Low);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_EQ(DeviceQuality::ApplyMeasurement({}), Level::Low);
}

TEST_F(DeviceQualityTest, AChangeNeedsThreeEqualRunsInARow) {
    engine::PlayerPrefs::SetInt(DeviceQuality::QualityLevelKey, 3);
    DeviceQuality::Stabilise(Level::Low);
    DeviceQuality::Stabilise(Level::Low);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DeviceQuality::QualityLevelKey), 3);
    DeviceQuality::Stabilise(Level::Medium);  // the count starts again
    DeviceQuality::Stabilise(Level::Medium);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DeviceQuality::QualityLevelKey), 3);
    DeviceQuality::Stabilise(Level::Medium);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DeviceQuality::QualityLevelKey), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DeviceQuality::SetQualityLevelTimesKey), 0);
}

// ---- build settings ----

class GameSettingsTest : public LoginTest {
protected:
    void Settings(const std::string& pack) {
        WriteSettings({{"packType", pack},
                       {"hosts", {{"wg", "wg.test:1"}, {"pre", "pre.test:2"}, {"production", {"a.test", "b.test"}}}}});
    }
};

TEST_F(GameSettingsTest, ThePackChoosesTheHost) {
    Settings("Wg");
    EXPECT_EQ(Global::CgiBaseUrl, "https://wg.test:1/vendrel_global/m/");
    Settings("Pre");
    EXPECT_EQ(GameSettings::Instance().GetInUseServerHost(), "pre.test:2");
    Settings("Release");
    EXPECT_EQ(GameSettings::Instance().GetInUseServerHost(), "a.test");
    EXPECT_TRUE(GameSettings::Instance().IsUsingProductionHost());
    ServerHostConfig::MoveToNextHost();
    EXPECT_EQ(Global::CgiBaseUrl, "https://b.test/vendrel_global/m/");
}

TEST_F(GameSettingsTest, NoSettingsFileGivesTheDefaults) {
    GameSettings::SetInstance(nullptr);
    EXPECT_EQ(GameSettings::Instance().BuildPackType(), BuildTargetPackType::Wg);
    EXPECT_EQ(GameSettings::Instance().VersionCode(), 0);
    EXPECT_EQ(GameSettings::Instance().CurrentPlatform(), Platform::Marrowby);
    EXPECT_EQ(Lines("No GameSettings."), 1);
}

TEST_F(GameSettingsTest, ABadSettingsFileIsRefusedNamingTheKey) {
    const struct {
        const char* text;
        const char* refusal;  // the start of the message
    } cases[] = {
        {R"({"versionCode": "7"})", R"(settings key "versionCode": expected a whole number)"},
        {R"({"versionCode": -1})", R"(settings key "versionCode": expected a whole number)"},
        {R"({"buildNumber": 1.5})", R"(settings key "buildNumber": expected a whole number)"},
        {R"({"buildInTrackerName": 3})", R"(settings key "buildInTrackerName": expected a text)"},
        {R"({"platform": 99999})", R"(settings key "platform": expected one of Marrowby (0), RovIdo (1), VOZU (2))"},
        {R"({"platform": "Elsewhere"})", R"(settings key "platform": expected one of)"},
        {R"({"packType": 4})", R"(settings key "packType": expected one of Wg (1), Pre (2), Release (3))"},
        {R"({"packType": "None"})", R"(settings key "packType": expected one of)"},
        {R"({"hosts": "127.0.0.1:1"})", R"(settings key "hosts": expected an object)"},
        {R"({"hosts": {"wg": 1}})", R"(settings key "hosts.wg": expected a text)"},
        {R"({"hosts": {"wg": "w:1", "cgiPath": []}})", R"(settings key "hosts.cgiPath": expected a text)"},
        {R"({"hosts": {"wg": "127.0.0.1:70000"}})", R"(settings key "hosts.wg": expected a host "name:port" with a port)"},
        {R"({"hosts": {"pre": "p:0"}})", R"(settings key "hosts.pre": expected a host "name:port" with a port)"},
        {R"({"hosts": {"wg": "w:80x"}})", R"(settings key "hosts.wg": expected a host "name:port" with a port)"},
        {R"({"hosts": {"production": ["a.test:123456"]}})", R"(settings key "hosts.production": expected a host)"},
        {R"({"hosts": {"wg": "w:1", "production": "a.test"}})", R"(settings key "hosts.production": expected an array)"},
        // A file names its pack's hosts; what it names goes into addresses as it stands.
        {R"({"packType": "Wg"})", R"(settings key "hosts": expected the hosts of the pack)"},
        {R"({"versionCode": 3, "reportHosts": {}})", R"(settings key "hosts": expected the hosts of the pack)"},
        {"{\"hosts\": {\"wg\": \"w.test\\r\\nX-Evil: 1\"}}", R"(settings key "hosts.wg": expected a host name or address)"},
        {R"({"hosts": {"wg": "w.test/admin?x=1"}})", R"(settings key "hosts.wg": expected a host name or address)"},
        {R"({"hosts": {"wg": "user@w.test:1"}})", R"(settings key "hosts.wg": expected a host name or address)"},
        {R"({"hosts": {"production": ["a.test", "b.test\n"]}, "packType": "Release"})",
         R"(settings key "hosts.production": expected a host name or address)"},
        {R"({"hosts": {"wg": "w:1", "cgiPath": "../../../etc/passwd"}})", R"(settings key "hosts.cgiPath": expected a relative server path)"},
        {R"({"hosts": {"wg": "w:1", "cgiPath": "game/../m/"}})", R"(settings key "hosts.cgiPath": expected a relative server path)"},
        {R"({"hosts": {"wg": "w:1", "cgiPath": "/game/m/"}})", R"(settings key "hosts.cgiPath": expected a relative server path)"},
        {R"({"hosts": {"wg": "w:1", "cgiPath": "game/m"}})", R"(settings key "hosts.cgiPath": expected a relative server path)"},
        {R"({"hosts": {"wg": "w:1", "cgiPath": "game//m/"}})", R"(settings key "hosts.cgiPath": expected a relative server path)"},
        {R"({"hosts": {"wg": "w:1", "cgiPath": "m/?a=1/"}})", R"(settings key "hosts.cgiPath": expected a relative server path)"},
        {"{\"hosts\": {\"wg\": \"w:1\", \"cgiPath\": \"m/\\r\\n/\"}}", R"(settings key "hosts.cgiPath": expected a relative server path)"},
        {R"({"packType": "Release", "hosts": {"production": ["a.test", ""]}})", R"(settings key "hosts.production")"},
        {R"({"packType": "Wg", "hosts": {"pre": "p:1"}})", R"(settings key "hosts.wg": expected the host of a Wg pack)"},
        {R"({"packType": "Pre", "hosts": {"wg": "w:1"}})", R"(settings key "hosts.pre": expected the host of a Pre pack)"},
        {R"({"packType": "Release", "hosts": {"wg": "w:1"}})", R"(settings key "hosts.production": expected the hosts)"},
        {R"({"reportHosts": "https://r.test/report"})", R"(settings key "reportHosts": expected an object)"},
        {R"({"reportHosts": {"production": ["https://r.test/report"]}})",
         R"(settings key "reportHosts.production": expected a text)"},
        // Report addresses are checked as the hosts are.
        {"{\"reportHosts\": {\"wg\": \"https://r.test/report\\r\\nX-Evil: 1\"}}",
         R"(settings key "reportHosts.wg": expected a report address whose path)"},
        {"{\"reportHosts\": {\"pre\": \"https://r.test\\r\\n/report\"}}",
         R"(settings key "reportHosts.pre": expected a host name or address)"},
        {R"({"reportHosts": {"production": "https://user@r.test/report"}})",
         R"(settings key "reportHosts.production": expected a host name or address)"},
        {R"({"reportHosts": {"production": "https://r.test:99999/report"}})",
         R"(settings key "reportHosts.production": expected a host "name:port" with a port)"},
        {R"({"reportHosts": {"production": "r.test/report"}})", R"(settings key "reportHosts.production": expected a report address)"},
        {R"({"reportHosts": {"production": "ftp://r.test/report"}})", R"(settings key "reportHosts.production": expected a report address)"},
        {R"({"reportHosts": {"production": "https:///report"}})", R"(settings key "reportHosts.production": expected a report address)"},
        {R"({"reportHosts": {"production": "https://r.test/a b"}})", R"(settings key "reportHosts.production": expected a report address whose)"},
        {R"([1])", "the settings are not a JSON object"},
        {R"({"hosts": )", "the settings are not JSON (at byte "},
        // The payment providers' settings: their forms, and https unless a test pack
        // allows plain http.
        {R"({"localPay": "https://pay.test/"})", R"(settings key "localPay": expected an object)"},
        {R"({"localPay": {"appKey": 10000001}})", R"(settings key "localPay.appKey": expected a text)"},
        {R"({"localPay": {"smsHost": ["https://sms.test/"]}})", R"(settings key "localPay.smsHost": expected a text)"},
        {R"({"localPay": {"walletSchemes": "gojek"}})", R"(settings key "localPay.walletSchemes": expected an array)"},
        {R"({"localPay": {"walletSchemes": ["gojek", 3]}})", R"(settings key "localPay.walletSchemes": expected an array)"},
        {R"({"localPay": {"allowHttp": "yes"}})", R"(settings key "localPay.allowHttp": expected true or false)"},
        {R"({"localPay": {"pointCardHost": "http://pay.test/"}})",
         R"(settings key "localPay.pointCardHost": expected an https address)"},
        {R"({"localPay": {"walletHost": "ftp://pay.test/", "allowHttp": true}})",
         R"(settings key "localPay.walletHost": expected an http(s) address)"},
        {R"({"packType": "Release", "localPay": {"allowHttp": true}})",
         R"(settings key "localPay.allowHttp": expected false in a Release pack)"},
    };
    for (const auto& c : cases) {
        try {
            (void)GameSettings::FromJson(c.text);
            ADD_FAILURE() << "taken: " << c.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.refusal, 0), 0u) << c.text << "\n" << e.what();
        }
    }
    // The forms that are taken: names or numbers, hosts by name, address or IPv6 address,
    // and a server path of names.
    auto good = GameSettings::FromJson(
        R"({"packType": 2, "platform": "RovIdo", "versionCode": 7, "hosts": {"pre": "p:1", "production": []}})");
    EXPECT_EQ(good->BuildPackType(), BuildTargetPackType::Pre);
    EXPECT_EQ(good->CurrentPlatform(), Platform::RovIdo);
    EXPECT_EQ(good->VersionCode(), 7);
    EXPECT_EQ(GameSettings::FromJson(R"({"packType": "Release", "hosts": {"production": ["a.test", "[::1]:443"]}})")
                  ->BuildPackType(),
              BuildTargetPackType::Release);
    EXPECT_EQ(GameSettings::FromJson(R"({"hosts": {"wg": "127.0.0.1:1", "cgiPath": "vendrel_global/m-2.x/"}})")
                  ->hosts()
                  .cgiPath,
              "vendrel_global/m-2.x/");
    EXPECT_EQ(good->reportHosts().production, "") << "no report address unless the settings name one";
    auto reports = GameSettings::FromJson(
        R"({"hosts": {"wg": "w:1"}, "reportHosts": {"pre": "https://p.test/report", "production": ""}})");
    EXPECT_EQ(reports->reportHosts().wg, "");
    EXPECT_EQ(reports->reportHosts().pre, "https://p.test/report");
    EXPECT_EQ(reports->reportHosts().production, "");
}

TEST_F(GameSettingsTest, ABadPackagedSettingsFileIsRefusedNamingTheKey) {
    const struct {
        const char* text;
        const char* refusal;
    } cases[] = {
        {R"({"versionCode": "7"})", R"(GameSettings.json: settings key "versionCode": expected a whole number)"},
        {R"({"platform": 99999})", R"(GameSettings.json: settings key "platform": expected one of)"},
        {R"({"packType": 0})", R"(GameSettings.json: settings key "packType": expected one of)"},
        {R"({"hosts": ["127.0.0.1:1"]})", R"(GameSettings.json: settings key "hosts": expected an object)"},
        {R"("Wg")", "GameSettings.json: the settings are not a JSON object"},
        {R"({"packType": )", "GameSettings.json: the settings are not JSON"},
    };
    for (const auto& c : cases) {
        const int before = Lines(c.refusal);
        std::ofstream(root_ / "package" / GameSettings::FileName) << c.text;
        GameSettings::SetInstance(nullptr);
        for (int use = 0; use < 2; ++use) {  // refused at every use, not once and then defaulted
            try {
                (void)GameSettings::Instance();
                ADD_FAILURE() << "taken: " << c.text;
            } catch (const std::invalid_argument& e) {
                EXPECT_EQ(std::string(e.what()).rfind(c.refusal, 0), 0u) << c.text << "\n" << e.what();
            }
        }
        EXPECT_EQ(Lines(c.refusal) - before, 2) << c.text;
        EXPECT_EQ(Lines("No GameSettings."), 0) << c.text;
    }
    // Replaced by a good file, it is taken.
    std::ofstream(root_ / "package" / GameSettings::FileName)
        << R"({"packType": "Pre", "versionCode": 3, "hosts": {"pre": "p.test:1"}})";
    EXPECT_EQ(GameSettings::Instance().VersionCode(), 3);
}

TEST_F(GameSettingsTest, ThePaymentProvidersSettingsReachTheShopOnlyInTheirForms) {
    // The refused forms are among ABadSettingsFileIsRefusedNamingTheKey's. Taken: the
    // shop's manager gets them at start-up; missing keys keep their defaults.
    const struct {
        const char* text;
        const char* cardHost;
        const char* appKey;
        std::vector<std::string> schemes;
        std::string cardUrl;  // the point-card provider's address as the channel builds it
    } taken[] = {
        {R"({"hosts": {"wg": "w:1"}})", "", "", {"gojek", "shopeeid"}, ""},
        {R"({"hosts": {"wg": "w:1"}, "localPay": {}})", "", "", {"gojek", "shopeeid"}, ""},
        {R"({"hosts": {"wg": "w:1"}, "localPay": {"pointCardHost": "https://pay.test/", "appKey": "10000001", "walletSchemes": ["momo"]}})",
         "https://pay.test/", "10000001", {"momo"}, "https://pay.test/api/complementary/thaicashcardwebpay"},
        {R"({"hosts": {"wg": "w:1"}, "localPay": {"pointCardHost": "http://127.0.0.1:8080", "allowHttp": true}})", "http://127.0.0.1:8080", "",
         {"gojek", "shopeeid"}, "http://127.0.0.1:8080/api/complementary/thaicashcardwebpay"},
    };
    for (const auto& c : taken) {
        GameSettings::SetInstance(GameSettings::FromJson(c.text));
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        features::AddLocalPayManager(managers);
        ASSERT_NE(LocalPayManager::Instance(), nullptr);
        const PayProviderSettings& settings = LocalPayManager::Instance()->ProviderSettings();
        EXPECT_EQ(settings.pointCardHost, c.cardHost) << c.text;
        EXPECT_EQ(settings.appKey, c.appKey) << c.text;
        EXPECT_EQ(settings.walletSchemes, c.schemes) << c.text;
        EXPECT_EQ(PayThirdPartyBase::ProviderUrl(settings.pointCardHost, PayUpayPointCard::PayPath), c.cardUrl) << c.text;
        engine::Destroy(managers);
        engine().RunFrame();
    }
}

struct DebugHostCase {
    const char* pack;
    bool honoured;
};

class DebugHostTest : public GameSettingsTest, public ::testing::WithParamInterface<DebugHostCase> {};

TEST_P(DebugHostTest, TheConsoleHostRedirectsOnlyTestAndPreReleasePacks) {
    PackContent();
    Settings(GetParam().pack);
    engine::PlayerPrefs::SetString(GameSettings::DebugCgiKey, "debug.test:9");
    StartScene::RegisterStartup();
    engine::SceneManager::Register(1, "Login", [] {});
    engine::SceneManager::LoadScene(0);
    for (int i = 0; i < 5; ++i) engine().RunFrame();
    EXPECT_EQ(Global::CgiBaseUrl.find("debug.test:9") != std::string::npos, GetParam().honoured) << Global::CgiBaseUrl;
}

INSTANTIATE_TEST_SUITE_P(Packs, DebugHostTest,
                         ::testing::Values(DebugHostCase{"Wg", true}, DebugHostCase{"Pre", true},
                                           DebugHostCase{"Release", false}));

struct DebugToolsCase {
    const char* pack;
    engine::RuntimePlatform platform;
    bool overlay;  // the label naming the server in use
    bool button;   // the debug button, with the log viewer open
};

class DebugToolsTest : public GameSettingsTest, public ::testing::WithParamInterface<DebugToolsCase> {};

TEST_P(DebugToolsTest, StartGivesEachPackItsDebugTools) {
    const DebugToolsCase& c = GetParam();
    PackContent();
    Settings(c.pack);
    engine::Application::set_platform(c.platform);
    StartScene::RegisterStartup();
    engine::SceneManager::Register(1, "Login", [] {});
    engine::SceneManager::LoadScene(0);
    for (int i = 0; i < 5; ++i) engine().RunFrame();
    EXPECT_EQ(GameDebuger::Instance() != nullptr, std::string(c.pack) != "Release") << c.pack;
    EXPECT_EQ(CGIUtil::Instance() != nullptr, c.overlay) << c.pack;
    EXPECT_EQ(engine::GameObject::Find("Tester") != nullptr, c.button) << c.pack;
    EXPECT_EQ(GameDebuger::Instance() && GameDebuger::Instance()->logOpen(), c.button) << c.pack;
    EXPECT_EQ(GameDebuger::Instance() && GameDebuger::Instance()->logViewer(), c.button) << c.pack;
    if (engine::GameObject* button = engine::GameObject::Find("Tester")) engine::Destroy(button);
    if (GameDebuger* console = GameDebuger::Instance()) engine::Destroy(&console->gameObject());
    engine().RunFrame();
    engine::Application::set_platform(engine::RuntimePlatform::Android);
}

INSTANTIATE_TEST_SUITE_P(
    Packs, DebugToolsTest,
    ::testing::Values(DebugToolsCase{"Wg", engine::RuntimePlatform::Android, true, true},
                      DebugToolsCase{"Pre", engine::RuntimePlatform::IPhonePlayer, true, false},
                      DebugToolsCase{"Release", engine::RuntimePlatform::Android, false, false},
                      DebugToolsCase{"Wg", engine::RuntimePlatform::LinuxPlayer, false, false}));

struct NativeBridgeCase {
    engine::RuntimePlatform platform;
    bool android;  // the Android bridge stays
    bool ios;      // the iOS bridge stays and hears its native side
};

class NativeBridgeTest : public GameSettingsTest, public ::testing::WithParamInterface<NativeBridgeCase> {};

// The start scene gives each phone's native side its bridge; the other phone's bridge
// removes itself, so its messages reach nobody.
TEST_P(NativeBridgeTest, TheStartSceneKeepsOnlyThePhonesOwnBridge) {
    const NativeBridgeCase& c = GetParam();
    PackContent();
    Settings("Release");
    engine::Application::set_platform(c.platform);
    StartScene::RegisterStartup();
    engine::SceneManager::Register(1, "Login", [] {});
    engine::SceneManager::LoadScene(0);
    for (int i = 0; i < 5; ++i) engine().RunFrame();
    // A bridge that removed itself leaves a plain object, which the login scene may unload.
    engine::GameObject* android = engine::GameObject::Find(AndroidNative::NodeName);
    engine::GameObject* ios = engine::GameObject::Find(IOSNative::NodeName);
    EXPECT_EQ(android && android->GetComponent<AndroidNative>(), c.android);
    EXPECT_EQ(ios && ios->GetComponent<IOSNative>(), c.ios);
    std::vector<std::string> links;
    EventCenter::AddListener(EventNames::NewIntentLink, [&](const std::string& link) { links.push_back(link); }, this);
    engine().SendMessageTo(IOSNative::NodeName, "OnNewIntentLink", "island://open?id=7");
    EventCenter::RemoveListenersOf(this);
    EXPECT_EQ(links, c.ios ? std::vector<std::string>{"island://open?id=7"} : std::vector<std::string>{});
    engine::Application::set_platform(engine::RuntimePlatform::Android);
}

INSTANTIATE_TEST_SUITE_P(Platforms, NativeBridgeTest,
                         ::testing::Values(NativeBridgeCase{engine::RuntimePlatform::Android, true, false},
                                           NativeBridgeCase{engine::RuntimePlatform::IPhonePlayer, false, true},
                                           NativeBridgeCase{engine::RuntimePlatform::LinuxPlayer, false, false}));

TEST_F(GameSettingsTest, VariantsByPlatform) {
    EXPECT_EQ(PlatformInfoBase::Create(Platform::VOZU)->Channel(), "vozu");
    EXPECT_EQ(PlatformInfoBase::Create(Platform::RovIdo)->GetBuildInTrackerName(), "RovIdo");
    EXPECT_EQ(PlatformInfoBase::Create(static_cast<Platform>(42))->platform(), Platform::Marrowby);
    EXPECT_EQ(PlatformInfoBase::Create(Platform::Marrowby)->Channel(), "android");
}

}  // namespace
}  // namespace game::test
