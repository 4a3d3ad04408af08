// The login from the server login to "GameStart" against the devserver: the server
// login, the configuration tables from the configuration CDN, the language pack from
// the language CDN, the packed island bundles, and the game controller answering the
// loading phases. A recording host stands in for the state machine and moves on to the
// next step as it would.

#include <gtest/gtest.h>

#include <fstream>

#include "client/LoginLoadingSteps.h"
#include "client/LoginSpineLoader.h"
#include "client/tests/game/GameFixture.h"
#include "assets/AssetBundleManager.h"
#include "core/ConfigCenterMgr.h"
#include "core/EventNames.h"
#include "core/I18NManager.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/PrefsKeys.h"
#include "core/Scenes.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePack.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/tests/LogReadings.h"
#include "cmd.pb.h"
#include "interface.pb.h"
#include "proto/ConfigKeys.h"
#include "sdk/core/KTLogger.h"
#include "table.pb.h"
#include "tools/devserver/ConfigCdn.h"
#include "tools/devserver/LanguageCdn.h"

#include <nlohmann/json.hpp>

namespace game::test {
namespace {

// Runs the login's loading steps as routines on one component and checks the events, log lines and
// stored preferences they leave behind. SetUp writes the tables, language files and bundles to a
// temporary folder, serves them, and registers the event probes before anything is started. Begin
// starts the first routines, and ExecuteLoginProgress starts what follows, until the host holds an
// onFinish callback or success turns false. The test calls onFinish itself, and "GameStart" comes
// from that call. The derived suites change preferences or published files between SetUp and
// Begin.
struct StepRunner : engine::Component {};

// Moves on through the statuses as the login state machine does, starting each step's
// routines on its component.
class DrivingHost : public RecordingHost {
public:
    // Neither pointer is owned, and both must be set before Begin, which uses them without a
    // check.
    LoginLoadingSteps* steps = nullptr;
    engine::Component* runner = nullptr;
    // The step now running. It starts at the server login because Begin starts that step itself,
    // so the first successful call to ExecuteLoginProgress moves past it.
    int status = LoginStepStatus::LoginServer;
    // Kept as a member because the LoginServer routine goes on over later frames, after Begin has
    // returned, and still needs its step object.
    std::unique_ptr<LoginServerStep> server;

    void Begin() {
        server = std::make_unique<LoginServerStep>(*this);
        // The main scene starts loading next to the server login instead of waiting for a status
        // of its own, so the two overlap.
        runner->StartRoutine(steps->LoadMainScene());
        runner->StartRoutine(server->LoginServer());
    }
    void ExecuteLoginProgress() override {
        // Counted before the success check, so a call made after a failure still shows in the
        // count although it starts nothing.
        ++executes;
        // Returning before the increment keeps status at the step that failed, which the
        // missing-record test reads.
        if (!success) return;
        // The status is raised first and then looked up, so the cases rely on the LoginStepStatus
        // values being consecutive and in login order. A value without a case starts no routine.
        switch (++status) {
            case LoginStepStatus::LoadConfig: runner->StartRoutine(steps->LoadConfig()); break;
            case LoginStepStatus::LoadMain:
                // Two routines run under this one status, while each call to this method raises
                // the status by one whichever routine it comes from.
                runner->StartRoutine(steps->LoadIslandBundle());
                runner->StartRoutine(steps->LoadMain());
                break;
            case LoginStepStatus::CreateModel: runner->StartRoutine(steps->CreateModel()); break;
            case LoginStepStatus::LoadIsland: runner->StartRoutine(steps->LoadIsland()); break;
            // EnterGame is a plain call, not a routine, so it runs within the call that reached
            // the last status.
            case LoginStepStatus::Done: steps->EnterGame(); break;
            default: break;
        }
    }
};

class LoadingStepsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        fs::create_directories(root_ / "cdn");
        fs::create_directories(root_ / "i18n" / "English");
        fs::create_directories(root_ / "package");
        // Points the package folder at the temporary directory, so the bundles read during loading
        // are those PackIslandBundles writes there.
        engine::Application::set_streamingAssetsPath((root_ / "package").string());
        PackIslandBundles();
        PublishTables();
        PublishLanguage();
        // Names the server record that PublishTables has just written; the login finds its tables
        // through this file.
        login_->options().gaeBytes = "gae_test.json";

        configCdn_ = std::make_unique<devserver::ConfigCdn>(*server_, devserver::ConfigCdn::Options{.folder = (root_ / "cdn").string()});
        languageCdn_ = std::make_unique<devserver::LanguageCdn>(*server_, devserver::LanguageCdn::Options{.folder = (root_ / "i18n").string()});
        // The address is known only once the server object exists, and it has to be set before a
        // step asks for the configuration.
        Global::ConfigCdnUrl = configCdn_->BaseUrl();
        InstallStartupContext();
        GameController::RegisterScenes();

        // The version check has handed the language list to localisation.
        I18NManager::Instance()->Initialize(languageCdn_->LocalConfigs());

        for (const EventName& name : {EventNames::PreGameStartLoadingPhase0, EventNames::PreGameStartLoadingPhase1,
                                      EventNames::PreGameStartLoadingPhase2, EventNames::PreGameStartLoadingPhase3,
                                      EventNames::PreGameStartLoadingPhase4, EventNames::GameStart}) {
            // Each probe is allocated on its own because the listener keeps its raw address;
            // probes stored by value would move when the vector grows.
            probes_.push_back(std::make_unique<Probe>(Probe{&events_, name}));
            EventCenter::AddListener(name, {probes_.back().get(), &Probe::On}, this);
        }

        // The login scene: its controller attaches the managers (the configuration centre).
        engine::SceneManager::LoadScene(Scenes::Login);
        // The frames let the scene load and its controller attach the managers before the steps
        // can ask for them.
        engine().RunFrame();
        engine().RunFrame();
        runnerObject_ = engine::GameObject::Create("LoginMgr");
        // The steps load another scene while their routines run on this object. Without this call
        // it would go with the login scene and the routines would stop halfway.
        engine::DontDestroyOnLoad(runnerObject_);
        host_.runner = runnerObject_->AddComponent<StepRunner>();
        host_.steps = &steps_;
    }
    void TearDown() override {
        I18NManager::Instance()->Dispose();
        // The runner outlives scene changes, so it is destroyed by hand. It goes before the two
        // CDNs, so that no routine is left running when they disappear.
        engine::Destroy(runnerObject_);
        engine().RunFrame();
        // Both CDNs were built on the server of the base fixture, so they are released before
        // GameTest::TearDown.
        configCdn_.reset();
        languageCdn_.reset();
        GameTest::TearDown();
    }

    // Packs two bundles with one 8 by 8 asset each, enough for the island step to have something
    // to load, and writes them in the folder layout of the Android package.
    void PackIslandBundles() {
        nlohmann::json description = {
            {"manifest", "Android"},
            {"bundles",
             {{{"name", "island_1"}, {"assets", {{{"name", "Island_1_Land"}, {"kind", "Texture2D"}, {"width", 8}, {"height", 8}}}}},
              {{"name", "ui_island_1"}, {"assets", {{{"name", "IslandName_1"}, {"kind", "Sprite"}, {"width", 8}, {"height", 8}}}}}}}};
        const fs::path folder = root_ / "package" / "AssetBundles" / "Android";
        for (const auto& packed : engine::assets::PackDescription(description, root_)) {
            const fs::path path = folder / packed.name;
            // The folder is made for each file, since a bundle name may itself contain a path.
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(packed.bytes.data()), static_cast<std::streamsize>(packed.bytes.size()));
        }
    }

    // The A/B pair and the fixed preload set, each an empty table, and the record naming them.
    void PublishTables() {
        pb::ConfigKeys keys;
        std::vector<std::string> names = {"ABTestV2.bytes", "ABTestV2Target.bytes"};
        for (std::string_view key : pb::ConfigKeys::PreloadKeys()) names.emplace_back(key);
        nlohmann::ordered_json record = nlohmann::ordered_json::object();
        for (const std::string& name : names) {
            const google::protobuf::Message* container = keys.Find(name);
            // A failed assertion leaves only this helper, before the record is written; SetUp
            // itself would carry on.
            ASSERT_NE(container, nullptr) << name;
            std::ofstream(root_ / "cdn" / ("t_" + name), std::ios::binary) << container->SerializeAsString();
            // The record maps a table to its file, for example "ABTestV2.bytes" to
            // "t_ABTestV2.bytes". The prefix means that a request by the plain table name would
            // find no file, so the login has to go through the record.
            record[name] = "t_" + name;
        }
        std::ofstream(root_ / "cdn" / "gae_test.json") << record.dump();
    }

    void PublishLanguage() {
        // The resource entry and the text file written below must agree on the name
        // "Language-0a0b.txt", as the pack is found only through this path.
        std::ofstream(root_ / "i18n" / "English" / "ResConf.xml")
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<I18NResConf>\n"
               "  <res name=\"Language\" resourcePath=\"{cdn}English/Language-0a0b.txt\" unpackerType=\"stringtable\"/>\n"
               "</I18NResConf>\n";
        std::ofstream(root_ / "i18n" / "English" / "Language-0a0b.txt") << "Common.loginFail = Login failed\n";
    }

    // The listener takes no argument, so the probe itself carries the name of the event it stands
    // for. All probes append to the same list, which therefore shows the order across events.
    struct Probe {
        std::vector<std::string>* out;
        std::string name;
        void On() { out->push_back(name); }
    };

    std::unique_ptr<devserver::ConfigCdn> configCdn_;
    std::unique_ptr<devserver::LanguageCdn> languageCdn_;
    std::vector<std::unique_ptr<Probe>> probes_;
    std::vector<std::string> events_;
    DrivingHost host_;
    // Declared after host_, so the host is constructed before the steps receive it and destroyed
    // after them.
    LoginLoadingSteps steps_{host_};
    engine::GameObject* runnerObject_ = nullptr;
};

TEST_F(LoadingStepsTest, PhasesComeInOrderAndGameStartWaitsForTheFullBar) {
    host_.Begin();
    // A failure ends the wait as well, so the assertion below can print the host's message instead
    // of running into the limit.
    RunUntil([&] { return host_.onFinish != nullptr || !host_.success; }, 3000);
    ASSERT_TRUE(host_.success) << host_.message;
    // Five entries are the phases 0 to 4 alone; "GameStart" would be a sixth.
    ASSERT_EQ(events_.size(), 5u);
    EXPECT_EQ(events_[0], "PreGameStartLoadingPhase0");
    EXPECT_EQ(events_[1], "PreGameStartLoadingPhase2");
    // Phases 1 and 3 in either order, phase 4 after phase 1.
    auto at = [&](const char* name) { return std::find(events_.begin(), events_.end(), name) - events_.begin(); };
    // Positions 0 and 1 are fixed above, so the other phases share 2 to 4, and the orders 1-3-4,
    // 3-1-4 and 1-4-3 all pass.
    EXPECT_LT(at("PreGameStartLoadingPhase1"), at("PreGameStartLoadingPhase4"));
    EXPECT_LT(at("PreGameStartLoadingPhase2"), at("PreGameStartLoadingPhase3"));
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "GameStart"), 0) << "not before the bar is full";
    EXPECT_EQ(Global::gameStatus, GameStatus::Login);

    // The host only keeps the callback, so the test decides when the bar counts as full. The
    // checks follow without a frame, so the event and the status change must happen inside this
    // call.
    host_.onFinish();
    EXPECT_EQ(events_.back(), "GameStart");
    EXPECT_EQ(Global::gameStatus, GameStatus::Playing);
    // The controller took the reply at phase 0.
    EXPECT_EQ(Global::userData->uid, 10001);
    EXPECT_EQ(host_.clearedFailTimes, 1);
    EXPECT_EQ(host_.status, LoginStepStatus::Done);
}

// A new guest, and a returning player whose device token is stored: from the server
// login to "GameStart", no line read plainly, URL-decoded or
// Base64-decoded shows the device id, a device token, the session's keys or secret.
class LoginLogSafetyTest : public LoadingStepsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoginLogSafetyTest, NoLineRevealsACredentialWhenDecoded) {
    const bool returning = GetParam();
    // SetUp has already produced log lines. Debug output is switched on and both lists are emptied
    // here, so what is searched later is the full output of this login alone.
    pivotra::KTLogger::Reset();
    KTDebug::EnableDebugLog(true);
    logs_.clear();
    errors_.clear();
    // Must be stored before Begin, since the login starts there and would otherwise run as a new
    // guest's.
    if (returning) engine::PlayerPrefs::SetString(PrefsKeys::DeviceToken, "returning-device-token");
    host_.Begin();
    RunUntil([&] { return host_.onFinish != nullptr || !host_.success; }, 3000);
    ASSERT_TRUE(host_.success) << host_.message;
    host_.onFinish();
    ASSERT_EQ(events_.back(), "GameStart");
    // Searching an empty log would pass for nothing, so at least one request line must be there to
    // show that the capture worked.
    const auto sent = std::count_if(logs_.begin(), logs_.end(),
                                    [](const std::string& l) { return l.find("Send request, url=") != std::string::npos; });
    EXPECT_GE(sent, 1) << "the login's request lines were captured";

    const auto& options = login_->options();
    // The options are read after the login, so the token and secret searched for are the values it
    // ended with. The list is the same for both kinds of player.
    for (const std::string& secret : {std::string("device-1"), options.deviceToken, options.secret,
                                      std::string("devserver-mtkey"), std::string("devserver-skey"),
                                      std::string("returning-device-token"), std::string(kTestSymKey)}) {
        for (const auto* lines : {&logs_, &errors_})
            for (const auto& line : *lines) EXPECT_FALSE(LogReveals(line, secret)) << secret << " in " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Players, LoginLogSafetyTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, hence words without spaces.
                             return std::string(info.param ? "ReturningPlayer" : "NewGuest");
                         });

TEST_F(LoadingStepsTest, MissingServerRecordFailsTheConfigurationStep) {
    // SetUp published only "gae_test.json", so this name leads to no file and the step fails at
    // its first need, the record.
    login_->options().gaeBytes = "absent.json";
    host_.Begin();
    RunUntil([&] { return !host_.success; }, 3000);
    // The text is looked up at the time of the check. If the language has none for this key, the
    // message is expected to be the bare key "Common.loginFail".
    EXPECT_EQ(host_.message, Language::GetText("Common.LoadConfigFail").empty() ? "Common.loginFail"
                                                                               : Language::GetText("Common.LoadConfigFail"));
    EXPECT_EQ(host_.status, LoginStepStatus::LoadConfig) << "a failure stops the login where it is";
    // Not even phase 0 is announced before the configuration has loaded.
    EXPECT_TRUE(events_.empty());
}

// After "GameStart" the login animation's table is fetched through the server record and
// decides whether the stored animation stays, is forgotten, or a new one is fetched.
struct PageFilesCase {
    // Becomes the test's name through the generator below, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // Written to the table in this order, with ids counted from 1; the order matters where two
    // rows name the same device.
    std::vector<std::pair<const char*, const char*>> rows;  // file, device
    bool forgets;                                           // the stored animation
};

class LoginPageFilesTest : public LoadingStepsTest, public ::testing::WithParamInterface<PageFilesCase> {
protected:
    // Adds the table to the server record the login reads.
    void PublishPageFiles(const PageFilesCase& c) {
        pb::LoginPageFilesConfigAry table;
        std::uint32_t id = 0;
        for (const auto& [file, device] : c.rows) {
            pb::LoginPageFilesConfig* row = table.add_ary();
            row->set_id(++id);
            row->set_file(file);
            row->set_device(device);
        }
        // Has to be called before Begin, so that the login already reads a record that lists this
        // table.
        std::ofstream(root_ / "cdn" / "t_LoginPageFiles.bytes", std::ios::binary) << table.SerializeAsString();
        std::ifstream in(root_ / "cdn" / "gae_test.json");
        // The record is read back and extended, not replaced, because the login still needs the
        // entries that PublishTables wrote.
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(in);
        record["LoginPageFiles.bytes"] = "t_LoginPageFiles.bytes";
        std::ofstream(root_ / "cdn" / "gae_test.json") << record.dump();
    }
};

TEST_P(LoginPageFilesTest, TheTableIsFetchedAfterGameStartAndDecides) {
    const PageFilesCase& c = GetParam();
    PublishPageFiles(c);
    // Name and address together make up the stored animation, so both are set here and both are
    // checked at the end.
    engine::PlayerPrefs::SetString(LoginSpineLoader::BundleNameKey, "login_spine_7");
    engine::PlayerPrefs::SetString(LoginSpineLoader::BundleUrlKey, "http://127.0.0.1:9/login_spine_7");
    host_.Begin();
    RunUntil([&] { return host_.onFinish != nullptr || !host_.success; }, 3000);
    ASSERT_TRUE(host_.success) << host_.message;
    // Up to this point the record has listed the table without anyone asking for it; the request
    // may come only after onFinish.
    EXPECT_EQ(configCdn_->RequestCount("t_LoginPageFiles.bytes"), 0u) << "not part of the preload";
    host_.onFinish();
    RunUntil([&] { return configCdn_->RequestCount("t_LoginPageFiles.bytes") == 1; });
    // The wait ends when the request is counted, before its answer has been acted on. These frames
    // leave time for the decision, and the count checked after them shows that no second request
    // followed.
    engine().RunFrames(30);
    EXPECT_EQ(configCdn_->RequestCount("t_LoginPageFiles.bytes"), 1u);
    // HasKey is negated to match forgets: true expects the key to be gone, false expects it still
    // there.
    EXPECT_EQ(!engine::PlayerPrefs::HasKey(LoginSpineLoader::BundleNameKey), c.forgets);
    EXPECT_EQ(!engine::PlayerPrefs::HasKey(LoginSpineLoader::BundleUrlKey), c.forgets);
}

// A table with rows only for "ios" and "pc" forgets the stored animation, while a table with no
// rows keeps it, so the two must not be treated alike. In the third case the empty name in the
// first "android" row decides, although the second names "login_spine_0".
INSTANTIATE_TEST_SUITE_P(
    Rows, LoginPageFilesTest,
    ::testing::Values(PageFilesCase{"TheDefaultBundleForThisDeviceKeepsTheStoredOne", {{"login_spine_0", "android"}}, false},
                      PageFilesCase{"RowsForOtherDevicesOnlyForgetIt", {{"login_spine_3", "ios"}, {"login_spine_4", "pc"}}, true},
                      PageFilesCase{"AnEmptyFileNameForgetsIt", {{"", "android"}, {"login_spine_0", "android"}}, true},
                      PageFilesCase{"AnEmptyTableChangesNothing", {}, false},
                      // No address for it: three failed tries leave the stored one.
                      PageFilesCase{"ABundleThatCannotBeFetchedKeepsIt", {{"login_spine_9", "android"}}, false}),
    [](const ::testing::TestParamInfo<PageFilesCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
