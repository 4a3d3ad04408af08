/*
 * Runs the client against local development servers for tests that log out and sign in again.
 * SetUp packs small test windows into the content, publishes tables and language files under
 * root_, starts the servers, registers the scenes and loads the first one until one start is
 * counted. The helpers start window coroutines and step frames until they end, click logout in the
 * quit window and sign in again as a guest. The start count in starts_ ties these together: SetUp
 * waits for 1, and SignInAgain for the number it is given.
 */
#include "client/tests/game/LogoutWindowsFixture.h"

#include "core/ProcessState.h"
#include "features/activity/SimpleActivityMgr.h"

namespace game::test {
namespace {

constexpr const char* kWindowPrefab = "Test/LogoutWindow";
constexpr const char* kGuestButton = "Login/LoginButtons/LoginButton/Group/GuestButton";

class ProbeWin : public UIWin {};

// {"type": WinType, "popup": PopupType (absent: no animation), "text": shown text}
void BuildWindow(engine::GameObject& root, const json& data) {
    root.AddComponent<engine::ui::RectTransform>();
    if (data.contains("popup")) root.AddComponent<Popup>()->type = static_cast<PopupType>(data.at("popup").get<int>());
    auto* win = root.AddComponent<ProbeWin>();
    // A window without "type" gets 1; of the test windows only UI_Island passes another value, 0.
    win->winType = static_cast<WinType>(data.value("type", 1));
    engine::GameObject* title = engine::GameObject::Create("Title", &root.transform());
    title->AddComponent<engine::ui::RectTransform>();
    title->AddComponent<engine::ui::Text>()->set_text(data.value("text", ""));
}

// Every entry names the same prefab, so BuildWindow serves them all and only the data tells them
// apart.
json WindowEntry(const std::string& name, json data = json::object()) {
    return {{"name", name}, {"kind", "Prefab"}, {"prefab", kWindowPrefab}, {"data", std::move(data)}};
}

// The JSON data carries plain numbers, which BuildWindow casts back to PopupType.
constexpr int kScale = static_cast<int>(PopupType::Scale);
constexpr int kFade = static_cast<int>(PopupType::Fade);

// The test windows, by bundle; the client's own windows (quit, confirm dialog, login)
// come with its packed content.
const std::map<std::string, std::vector<json>>& TestWindows() {
    // Built once and returned by reference, so an iterator from one call can be compared with
    // end() from another, as the packing below does.
    static const std::map<std::string, std::vector<json>> windows = {
        {"assets/ui", {WindowEntry("UIMenu", {{"text", "Menu"}})}},
        {"assets/fucunlock", {WindowEntry("UI_FucUnlock", {{"popup", kScale}, {"text", "Unlocked"}})}},
        {"assets/rating", {WindowEntry("UI_RatingPanel", {{"popup", kFade}})}},
        {"assets/bulletinpicture", {WindowEntry("UIBulletins", {{"text", "Bulletin"}})}},
        {"assets/guideconsume", {WindowEntry("UI_GuideConsume")}},
        {"assets/islandmax", {WindowEntry("UI_IslandMax")}},
        // The permanent windows, preloaded at every login (the entrance columns come with
        // the packed content).
        {"assets/island", {WindowEntry("UI_Island", {{"type", 0}})}},
        {"assets/taskcenter", {WindowEntry("UITaskCenter")}},
        {"assets/activitycenter/actionactivity", {WindowEntry("UIActionActivity")}},
    };
    return windows;
}

}  // namespace

void LogoutWindowsTest::SetUp() {
    LoginTest::SetUp();
    ResetControllerState();
    fs::create_directories(root_ / "cdn");
    fs::create_directories(root_ / "i18n" / "English");
    ASSERT_NO_FATAL_FAILURE(PackContentWithTestWindows());
    // An ASSERT inside a helper leaves only that helper; this wrapper makes SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(PublishTables());
    PublishLanguage();
    StartServer(1, "Wg");
    configCdn_ = std::make_unique<devserver::ConfigCdn>(
        *server_, devserver::ConfigCdn::Options{.folder = (root_ / "cdn").string()});
    languageCdn_ = std::make_unique<devserver::LanguageCdn>(
        *server_, devserver::LanguageCdn::Options{.folder = (root_ / "i18n").string()});
    devserver::AccountCheck::Options check;
    check.version = check.miniVersion = check.newVersion = "0.0.0";
    check.confCdnRoot = configCdn_->BaseUrl();
    // The callback reads languageCdn_ when it runs, not here, so that object must exist whenever
    // check_ calls it.
    check.fill = [this](pb::AccountCheckRsp& rsp) {
        for (auto& local : languageCdn_->LocalConfigs()) *rsp.add_i18nlocal() = std::move(local);
    };
    check_->SetOptions(std::move(check));
    login_ = std::make_unique<devserver::AccountLogin>(*api_, devserver::AccountLogin::Options{});
    features_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
    devserver::RegisterFeatures(*features_);

    // Signed in as a guest at once, as a returning player who has seen today's gift-code
    // window (it shows once a day, so it is not what a login leaves open).
    engine::PlayerPrefs::SetInt(LoginMgr::AutoLoginTypeKey, 0);
    // The key ends in the uid of the default login options, the same options login_ is made with,
    // and the date comes from the client's own function so that the two formats agree.
    engine::PlayerPrefs::SetString("AutoShowBonusExchange" + std::to_string(devserver::AccountLogin::Options{}.uid),
                                   activity::SimpleActivityMgr::TodayDateStr());
    StartScene::RegisterStartup();
    GameController::RegisterScenes();
    engine::assets::PrefabRegistry::Register(kWindowPrefab, &BuildWindow);
    // The main scene holds the screen's black mask, as the main screen's scene does.
    engine::SceneManager::Register(Scenes::Main, Scenes::MainSceneName, [] {
        engine::GameObject* mask = engine::GameObject::Create("BlackMask");
        engine::GameObject* image = engine::GameObject::Create("Image", &mask->transform());
        image->AddComponent<engine::ui::RectTransform>();
        image->AddComponent<engine::ui::Image>();
        mask->AddComponent<BlackMask>();
    });
    starts_.Subscribe();
    // Clearing the event bus drops the counter's subscription, so it subscribes again each time.
    // Without this the count would stay at 1 and SignInAgain would wait in vain.
    GameController::OnEventBusCleared() += engine::Event<>::Listener(&starts_, &StartCounter::Subscribe);

    engine::SceneManager::LoadScene(0);
    RunUntil([this] { return starts_.count == 1; });
    Settle();
}

void LogoutWindowsTest::TearDown() {
    // The listener points into this fixture, so it has to leave the static event before the
    // fixture is gone.
    GameController::OnEventBusCleared().Remove(engine::Event<>::Listener(&starts_, &StartCounter::Subscribe));
    for (engine::GameObject* go : engine::GameObject::Roots())
        if (go->GetComponent<GameController>()) engine::Destroy(go);
    // Gives the destroyed controllers a frame to go in before the base fixture is taken down.
    engine().RunFrame();
    LoginTest::TearDown();
    login_.reset();
    features_.reset();
    configCdn_.reset();
    languageCdn_.reset();
    ResetControllerState();
}

void LogoutWindowsTest::ResetControllerState() {
    ProcessState::ResetAll();
}

// Edits bundles that already exist and appends the others whole. If "assets/ui" is shipped, only
// its "UIMenu" is replaced and its other assets stay.
void LogoutWindowsTest::PackContentWithTestWindows() {
    PackEditedContent([](json& description) {
        std::set<std::string> added;
        for (auto& bundle : description["bundles"]) {
            auto it = TestWindows().find(bundle["name"].get<std::string>());
            if (it == TestWindows().end()) continue;
            // A test window takes the place of a shipped asset of its name.
            for (const json& entry : it->second) {
                json& assets = bundle["assets"];
                // erase returns the next position, so the loop advances by assignment alone. The
                // new entry is added after the loop because push_back may invalidate the iterator.
                for (auto a = assets.begin(); a != assets.end();)
                    a = (*a)["name"] == entry["name"] ? assets.erase(a) : a + 1;
                assets.push_back(entry);
            }
            added.insert(it->first);
        }
        // Missing bundles wait until the first loop is over, since growing the array inside it
        // would invalidate its iterators.
        for (const auto& [name, entries] : TestWindows())
            if (!added.contains(name)) description["bundles"].push_back({{"name", name}, {"assets", entries}});
    });
}

// Writes each table as a file and records its name: "ABTestV2.bytes" maps to "t_ABTestV2.bytes".
// The containers are serialized as ConfigKeys creates them, with no rows added here.
void LogoutWindowsTest::PublishTables() {
    pb::ConfigKeys keys;
    std::vector<std::string> names = {"ABTestV2.bytes", "ABTestV2Target.bytes"};
    for (std::string_view key : pb::ConfigKeys::PreloadKeys()) names.emplace_back(key);
    json record = json::object();
    for (const std::string& name : names) {
        const google::protobuf::Message* container = keys.Find(name);
        ASSERT_NE(container, nullptr) << name;
        std::ofstream(root_ / "cdn" / ("t_" + name), std::ios::binary) << container->SerializeAsString();
        record[name] = "t_" + name;
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // servers start.
    std::ofstream(root_ / "cdn" / devserver::AccountLogin::Options{}.gaeBytes) << record.dump();
}

void LogoutWindowsTest::PublishLanguage() {
    // The resourcePath has to match the folder and name of the string file written next.
    std::ofstream(root_ / "i18n" / "English" / "ResConf.xml")
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<I18NResConf>\n"
           "  <res name=\"Language\" resourcePath=\"{cdn}English/Language-0a0b.txt\" unpackerType=\"stringtable\"/>\n"
           "</I18NResConf>\n";
    std::ofstream(root_ / "i18n" / "English" / "Language-0a0b.txt")
        << "Common.loginFail = Login failed\nCommon.badNetworks0 = Bad network\nCommon.badNetworks1 = Bad network\n"
           "Common.badNetworks2 = Bad network\nCommon.LoadConfigFail = Tables did not load\n";
}

// Runs a fixed number of frames for work that has no single condition to wait on, such as window
// animations.
void LogoutWindowsTest::Settle() {
    for (int i = 0; i < 120; ++i) engine().RunFrame();
}

// Steps frames until the opening coroutine ends. The result is null if no instance exists by then,
// which callers assert against.
UIWin* LogoutWindowsTest::OpenNow(WinID id, UIWin::CloseCallback onClose) {
    auto open = CoroutineProxy::Start(Windows().OpenWin(id, std::move(onClose)));
    RunUntil([&] { return !open.IsRunning(); });
    return Windows().GetWinInstance(id);
}

// Returns no window because a common window can have several instances at once; they are read
// through CommonWin.
void LogoutWindowsTest::OpenCommonNow(WinID id, UIWin::CloseCallback onClose) {
    auto open = CoroutineProxy::Start(Windows().OpenCommonWin(id, std::move(onClose)));
    RunUntil([&] { return !open.IsRunning(); });
}

// The player's answer is ignored; only the closing is reported, through onClose.
void LogoutWindowsTest::ConfirmNow(UIWin::CloseCallback onClose) {
    auto open = CoroutineProxy::Start(
        UIConfirmOption::Show(ConfirmOptionParam("Leave the island?", [](bool) {}), std::move(onClose)));
    RunUntil([&] { return !open.IsRunning(); });
}

// A window without a path and a path without a request both give 0.
int LogoutWindowsTest::References(WinID id) {
    const std::string* path = WinConfig::GetPath(id);
    auto it = path ? GameAssets::Requests().find(*path) : GameAssets::Requests().end();
    return it == GameAssets::Requests().end() ? 0 : it->second->referencedCount();
}

// The guest button's dialogs: the asset cache keeps their released window requests only
// while few enough others wait, so whether it stays loaded depends on how many windows
// the logins made.
constexpr const char* kGuestDialogsBundle = "assets/guestaccount";

// Names in a sorted set let a test compare two moments, for instance with std::includes, which
// needs sorted ranges.
std::set<std::string> LogoutWindowsTest::LoadedBundles() {
    std::set<std::string> names;
    for (const auto& bundle : engine::assets::AssetBundle::GetAllLoadedAssetBundles())
        if (bundle->name() != AudioPlayer::AudioAssetBundleName && bundle->name() != kGuestDialogsBundle)
            names.insert(bundle->name());
    return names;
}

// Leaves windows in different states for a logout to deal with: open, hidden, popup, two instances
// of one common window, a confirm dialog, and an asset request whose window was never made.
void LogoutWindowsTest::OpenWindowsOfEveryKind(Callbacks& callbacks) {
    ASSERT_NE(OpenNow(WinID::UIMainEntrance, callbacks.For("main")), nullptr);
    ASSERT_NE(OpenNow(WinID::UIMenu, callbacks.For("menu")), nullptr);
    ASSERT_NE(OpenNow(WinID::UIRatingPanel, callbacks.For("hidden")), nullptr);
    Settle();
    // Closing only hides this window; its instance is still expected further down.
    Windows().CloseWin(WinID::UIRatingPanel);
    ASSERT_NE(OpenNow(WinID::UIFucUnlock, callbacks.For("popup")), nullptr);
    OpenCommonNow(WinID::UIBulletins, callbacks.For("bulletin"));
    OpenCommonNow(WinID::UIBulletins, callbacks.For("bulletin"));
    ConfirmNow(callbacks.For("confirm"));
    auto* opener = engine::GameObject::Create("Opener")->AddComponent<engine::Component>();
    opener->StartRoutine(Windows().OpenWin(WinID::UIIslandMax, callbacks.For("orphan")));
    // The routine ends with its host, while the asset request it started remains. That gives a
    // request with no window, as the next two lines check.
    engine::Destroy(&opener->gameObject());
    RunUntil([this] { return Windows().WinAssetRequest(WinID::UIIslandMax) != nullptr; });
    ASSERT_EQ(Windows().GetWinInstance(WinID::UIIslandMax), nullptr);
    BlackMask::Active(true);
    Settle();
    ASSERT_TRUE(BlackMask::visible());
    ASSERT_TRUE(PopupMgr::IsPopupActive());
    ASSERT_TRUE(Windows().GetWinInstance(WinID::UIRatingPanel)) << "hidden, kept for its next open";
    ASSERT_EQ(Windows().CommonWin(WinID::UIBulletins)->GetInstanceList().size(), 2u);
}

// The quit window is opened first because OpenNow runs frames, which could let the other window
// finish loading. No frame runs between starting that load and the click.
void LogoutWindowsTest::LogoutFromTheQuitWindow(WinID whileLoading, UIWin::CloseCallback onClose) {
    UIWin* quit = OpenNow(WinID::UIQuit, callbacks_.For("quit"));
    ASSERT_NE(quit, nullptr);
    CoroutineProxy::Start(Windows().OpenWin(whileLoading, std::move(onClose)));
    ASSERT_TRUE(Windows().IsWinCreating(whileLoading)) << "the window is still on its way";
    engine::Transform* logout = quit->transform().Find("LogoutBtn");
    ASSERT_NE(logout, nullptr);
    ASSERT_TRUE(engine::ui::Click(logout->gameObject()));
}

// The argument is the total number of starts, not an increase. SetUp accounts for the first, so
// the first call after a logout passes 2.
void LogoutWindowsTest::SignInAgain(int start) {
    RunUntil([] { return engine::GameObject::Find(kGuestButton) != nullptr; });
    ASSERT_TRUE(engine::ui::Click(kGuestButton));
    ContinueAsGuest();
    RunUntil([&] { return starts_.count == start; });
    Settle();
}

}  // namespace game::test
