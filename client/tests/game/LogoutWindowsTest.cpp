// A logout while windows of every kind are open, through the whole client: the boot, a
// guest login to "GameStart", windows opened (a plain window, animated popups shown and
// hidden, two instances of a multi-instance window, a confirm dialog, a bottom window
// whose asset stays loaded for the process, one still loading at the logout and one
// whose opener went while it loaded), the quit window's logout button, the login
// scene, a tap on the guest button and the second "GameStart".
// Nothing of the first login may be left for the second: open windows, back-key
// entries, popup claims on the game states, the black mask's count, close callbacks,
// window asset references; and every window opens again as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "state/GameStateMgr.h"
#include "client/PendingFeatures.h"
#include "state/INavigation.h"
#include "state/PhysicalBtnBack.h"
#include "client/GameController.h"
#include "client/tests/login/LoginFixture.h"
#include "assets/AudioPlayer.h"
#include "core/DynamicConfig.h"
#include "core/EventNames.h"
#include "core/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "cmd.pb.h"
#include "interface.pb.h"
#include "proto/ConfigKeys.h"
#include "table.pb.h"
#include "tools/devserver/AccountLogin.h"
#include "tools/devserver/ConfigCdn.h"
#include "tools/devserver/Features.h"
#include "features/slot/BetData.h"
#include "features/slot/SlotMgr.h"
#include "state/IPopupState.h"
#include "state/ISlot.h"
#include "ui/IAccountBinding.h"
#include "ui/IInvites.h"
#include "ui/IPlatformSocial.h"
#include "ui/IRewardPreview.h"
#include "ui/IRewards.h"
#include "ui/ISocial.h"
#include "core/Services.h"
#include "net/PushDispatch.h"
#include "tools/devserver/LanguageCdn.h"
#include "tools/devserver/PushServer.h"
#include "ui/BlackMask.h"
#include "ui/ConfirmDialogs.h"
#include "ui/Popup.h"
#include "ui/WindowManager.h"

namespace game::test {
namespace {

constexpr const char* kWindowPrefab = "Test/LogoutWindow";
constexpr const char* kGuestButton = "Login/LoginButtons/LoginButton/Group/GuestButton";
constexpr const char* kLogoutButton = "UI_Quit/LogoutBtn";

class ProbeWin : public UIWin {};

// {"type": WinType, "popup": PopupType (absent: no animation), "text": shown text}
void BuildWindow(engine::GameObject& root, const json& data) {
    root.AddComponent<engine::ui::RectTransform>();
    if (data.contains("popup")) root.AddComponent<Popup>()->type = static_cast<PopupType>(data.at("popup").get<int>());
    auto* win = root.AddComponent<ProbeWin>();
    win->winType = static_cast<WinType>(data.value("type", 1));
    engine::GameObject* title = engine::GameObject::Create("Title", &root.transform());
    title->AddComponent<engine::ui::RectTransform>();
    title->AddComponent<engine::ui::Text>()->set_text(data.value("text", ""));
}

json WindowEntry(const std::string& name, json data = json::object()) {
    return {{"name", name}, {"kind", "Prefab"}, {"prefab", kWindowPrefab}, {"data", std::move(data)}};
}

constexpr int kScale = static_cast<int>(PopupType::Scale);
constexpr int kFade = static_cast<int>(PopupType::Fade);

// The test windows, by bundle; the client's own windows (quit, confirm dialog, login)
// come with its packed content.
const std::map<std::string, std::vector<json>>& TestWindows() {
    static const std::map<std::string, std::vector<json>> windows = {
        {"assets/ui", {WindowEntry("UIMenu", {{"text", "Menu"}})}},
        {"assets/fucunlock", {WindowEntry("UI_FucUnlock", {{"popup", kScale}, {"text", "Unlocked"}})}},
        {"assets/rating", {WindowEntry("UI_RatingPanel", {{"popup", kFade}})}},
        {"assets/bulletinpicture", {WindowEntry("UIBulletins", {{"text", "Bulletin"}})}},
        {"assets/guideconsume", {WindowEntry("UI_GuideConsume")}},
        {"assets/islandmax", {WindowEntry("UI_IslandMax")}},
        // The permanent windows, preloaded at every login.
        {"assets/common", {WindowEntry("UIMainEntrance", {{"type", 0}, {"text", "Main"}})}},
        {"assets/island", {WindowEntry("UI_Island", {{"type", 0}})}},
        {"assets/taskcenter", {WindowEntry("UITaskCenter")}},
        {"assets/activitycenter/actionactivity", {WindowEntry("UIActionActivity")}},
    };
    return windows;
}

// Close callbacks that count their calls and whose captured state shows whether the
// callback itself is still held somewhere.
class Callbacks {
public:
    UIWin::CloseCallback For(const std::string& label) {
        auto held = std::make_shared<int>(0);
        held_[label].push_back(held);
        return [this, label, held](const std::any& result) {
            ++calls_[label];
            if (result.has_value()) ++results_[label];
        };
    }
    int Calls(const std::string& label) const { return calls_.contains(label) ? calls_.at(label) : 0; }
    int Results(const std::string& label) const { return results_.contains(label) ? results_.at(label) : 0; }
    // Labels whose callback is still held by someone.
    std::vector<std::string> Held() const {
        std::vector<std::string> out;
        for (const auto& [label, list] : held_)
            if (std::any_of(list.begin(), list.end(), [](const auto& w) { return !w.expired(); })) out.push_back(label);
        return out;
    }

private:
    std::map<std::string, std::vector<std::weak_ptr<int>>> held_;
    std::map<std::string, int> calls_, results_;
};

class LogoutWindowsTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        ResetControllerState();
        fs::create_directories(root_ / "cdn");
        fs::create_directories(root_ / "i18n" / "English");
        ASSERT_NO_FATAL_FAILURE(PackContentWithTestWindows());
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
        check.fill = [this](pb::AccountCheckRsp& rsp) {
            for (auto& local : languageCdn_->LocalConfigs()) *rsp.add_i18nlocal() = std::move(local);
        };
        check_->SetOptions(std::move(check));
        login_ = std::make_unique<devserver::AccountLogin>(*api_, devserver::AccountLogin::Options{});
        features_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
        devserver::RegisterFeatures(*features_);

        // Signed in as a guest at once, as a returning player.
        engine::PlayerPrefs::SetInt(LoginMgr::AutoLoginTypeKey, 0);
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
        GameController::OnEventBusCleared() += engine::Event<>::Listener(&starts_, &StartCounter::Subscribe);

        engine::SceneManager::LoadScene(0);
        RunUntil([this] { return starts_.count == 1; });
        Settle();
    }

    void TearDown() override {
        GameController::OnEventBusCleared().Remove(engine::Event<>::Listener(&starts_, &StartCounter::Subscribe));
        for (engine::GameObject* go : engine::GameObject::Roots())
            if (go->GetComponent<GameController>()) engine::Destroy(go);
        engine().RunFrame();
        LoginTest::TearDown();
        login_.reset();
        features_.reset();
        configCdn_.reset();
        languageCdn_.reset();
        ResetControllerState();
    }

    static void ResetControllerState() {
        GameController::ResetForTests();
        DynamicConfig::Reset();
    }

    // The client's packed content with the test windows added to it.
    void PackContentWithTestWindows() {
        std::ifstream in(fs::path(CLIENT_FIXTURE_DIR) / "../../../content/packed/bundles.json");
        ASSERT_TRUE(in) << "no packed content description";
        json description = json::parse(in);
        std::set<std::string> added;
        for (auto& bundle : description["bundles"]) {
            auto it = TestWindows().find(bundle["name"].get<std::string>());
            if (it == TestWindows().end()) continue;
            for (const json& entry : it->second) bundle["assets"].push_back(entry);
            added.insert(it->first);
        }
        for (const auto& [name, entries] : TestWindows())
            if (!added.contains(name)) description["bundles"].push_back({{"name", name}, {"assets", entries}});
        const fs::path folder = root_ / "package" / "AssetBundles" / AssetBundleManager::PlatformFolder;
        for (const auto& packed : engine::assets::PackDescription(description, root_)) {
            const fs::path path = folder / packed.name;
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(packed.bytes.data()),
                       static_cast<std::streamsize>(packed.bytes.size()));
        }
    }

    // An empty table per key the login loads, and the server record naming them.
    void PublishTables() {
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
        std::ofstream(root_ / "cdn" / devserver::AccountLogin::Options{}.gaeBytes) << record.dump();
    }

    void PublishLanguage() {
        std::ofstream(root_ / "i18n" / "English" / "ResConf.xml")
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<I18NResConf>\n"
               "  <res name=\"Language\" resourcePath=\"{cdn}English/Language-0a0b.txt\" unpackerType=\"stringtable\"/>\n"
               "</I18NResConf>\n";
        std::ofstream(root_ / "i18n" / "English" / "Language-0a0b.txt") << "Common.loginFail = Login failed\n";
    }

    struct StartCounter {
        int count = 0;
        void On(const std::any&) { ++count; }
        void Subscribe() { EventCenter::AddListener(EventNames::GameStart, EventCenter::Listener(this, &StartCounter::On)); }
    };

    // Lets the start-up's own shows and hides run out.
    void Settle() {
        for (int i = 0; i < 120; ++i) engine().RunFrame();
    }

    UIManager& Windows() { return *UIManager::Instance(); }

    UIWin* OpenNow(WinID id, UIWin::CloseCallback onClose = {}) {
        auto open = CoroutineProxy::Start(Windows().OpenWin(id, std::move(onClose)));
        RunUntil([&] { return !open.IsRunning(); });
        return Windows().GetWinInstance(id);
    }
    void OpenCommonNow(WinID id, UIWin::CloseCallback onClose = {}) {
        auto open = CoroutineProxy::Start(Windows().OpenCommonWin(id, std::move(onClose)));
        RunUntil([&] { return !open.IsRunning(); });
    }
    void ConfirmNow(UIWin::CloseCallback onClose) {
        auto open = CoroutineProxy::Start(
            UIConfirmOption::Show(ConfirmOptionParam("Leave the island?", [](bool) {}), std::move(onClose)));
        RunUntil([&] { return !open.IsRunning(); });
    }

    // The references on the recorded asset request of a window path; 0 when none.
    static int References(WinID id) {
        const std::string* path = WinConfig::GetPath(id);
        auto it = path ? GameAssets::Requests().find(*path) : GameAssets::Requests().end();
        return it == GameAssets::Requests().end() ? 0 : it->second->referencedCount();
    }
    // The audio bundle is left out: it stays loaded once a sound has played.
    static std::set<std::string> LoadedBundles() {
        std::set<std::string> names;
        for (const auto& bundle : engine::assets::AssetBundle::GetAllLoadedAssetBundles())
            if (bundle->name() != AudioPlayer::AudioAssetBundleName) names.insert(bundle->name());
        return names;
    }

    // The screens of a login: back to the main screen (a bottom window), a plain
    // window, a popup shown and one hidden again, two bulletins, a confirm dialog, a
    // window whose opener went while it loaded (its asset loaded, its window never
    // made), and the black mask.
    void OpenWindowsOfEveryKind(Callbacks& callbacks) {
        ASSERT_NE(OpenNow(WinID::UIMainEntrance, callbacks.For("main")), nullptr);
        ASSERT_NE(OpenNow(WinID::UIMenu, callbacks.For("menu")), nullptr);
        ASSERT_NE(OpenNow(WinID::UIRatingPanel, callbacks.For("hidden")), nullptr);
        Settle();
        Windows().CloseWin(WinID::UIRatingPanel);
        ASSERT_NE(OpenNow(WinID::UIFucUnlock, callbacks.For("popup")), nullptr);
        OpenCommonNow(WinID::UIBulletins, callbacks.For("bulletin"));
        OpenCommonNow(WinID::UIBulletins, callbacks.For("bulletin"));
        ConfirmNow(callbacks.For("confirm"));
        auto* opener = engine::GameObject::Create("Opener")->AddComponent<engine::Component>();
        opener->StartRoutine(Windows().OpenWin(WinID::UIIslandMax, callbacks.For("orphan")));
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

    // The player logs out from the quit window while `whileLoading` is still loading.
    void LogoutFromTheQuitWindow(WinID whileLoading, UIWin::CloseCallback onClose) {
        ASSERT_NE(OpenNow(WinID::UIQuit, callbacks_.For("quit")), nullptr);
        CoroutineProxy::Start(Windows().OpenWin(whileLoading, std::move(onClose)));
        ASSERT_TRUE(Windows().IsWinCreating(whileLoading)) << "the window is still on its way";
        ASSERT_TRUE(engine::ui::Click(kLogoutButton));
    }

    // Back at the login buttons, the player taps the guest button again.
    void SignInAgain(int start) {
        RunUntil([] { return engine::GameObject::Find(kGuestButton) != nullptr; });
        ASSERT_TRUE(engine::ui::Click(kGuestButton));
        ContinueAsGuest();
        RunUntil([&] { return starts_.count == start; });
        Settle();
    }

    StartCounter starts_;
    Callbacks callbacks_;
    std::unique_ptr<devserver::AccountLogin> login_;
    std::unique_ptr<devserver::ConfigCdn> configCdn_;
    std::unique_ptr<devserver::LanguageCdn> languageCdn_;
    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> features_;
};

TEST_F(LogoutWindowsTest, TheLoginAsksForTheFriendsAndTheHeadFramesOnce) {
    engine().RunFor(1.0);
    Settle();
    EXPECT_EQ(api_->Calls("userfriend/field/").size(), 1u);
    std::size_t frameLists = 0;
    for (const devserver::GameCall& call : api_->Calls("gateway/rpc"))
        if (call.cmd == pb::CMD_AVATAR_FRAME_LIST_REQ) ++frameLists;
    EXPECT_EQ(frameLists, 1u);
}

TEST_F(LogoutWindowsTest, AtGameStartTheOwnIslandStandsInTheLoadedMainScene) {
    ASSERT_TRUE(Global::mainSceneStaticAssets) << "the main scene is loaded";
    EXPECT_NE(Global::mainSceneStaticAssets->Sea(), nullptr);
    Island* island = Global::selfIsland.get();
    ASSERT_NE(island, nullptr);
    ASSERT_NE(island->Data(), nullptr);
    EXPECT_EQ(island->Data()->islandId, 1);
    EXPECT_NE(island->land(), nullptr) << "built from the packed island bundle";
    for (const std::string& e : errors_) EXPECT_EQ(e.find("doesn't contains"), std::string::npos) << e;
    GameCamera* camera = Global::Camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(Services::Get<INavigation>().IsOnWheelPage()) << "at GameStart already";
    RunUntil([camera] { return !camera->IsPlaying(); });
    EXPECT_EQ(camera->Status(), CameraStatus::Wheel);
    EXPECT_TRUE(Services::Get<INavigation>().IsOnWheelPage()) << "the spin button's check";
}

TEST_F(LogoutWindowsTest, NothingOfTheFirstLoginIsLeftForTheSecond) {
    // What the login itself leaves open at "GameStart" (the main screen and the island).
    const std::string openAtStart = Windows().DumpOpenWindows();
    const std::vector<std::string> stackAtStart = PhysicalBtnBack::Names();
    const std::size_t openCountAtStart = Windows().OpenWindows().size();
    // Signing in again by the guest button adds the bundle of its login-screen dialogs.
    std::set<std::string> bundlesAtStart = LoadedBundles();
    bundlesAtStart.insert("assets/guestaccount");
    const engine::Ref<UIWin> oldMain = Windows().GetWinInstance(WinID::UIMainEntrance);
    ASSERT_TRUE(oldMain);
    ASSERT_EQ(References(WinID::UIMainEntrance), 1) << "preloaded at the login";

    ASSERT_NO_FATAL_FAILURE(OpenWindowsOfEveryKind(callbacks_));
    // Weak references: a new object may take a destroyed one's address.
    const engine::Ref<GameStateMgr> oldStates = GameStateMgr::Instance();
    const engine::Ref<PopupMgr> oldPopups = PopupMgr::Instance();
    const engine::Ref<BlackMask> oldMask = BlackMask::instance();

    ASSERT_NO_FATAL_FAILURE(LogoutFromTheQuitWindow(WinID::UIGuideConsume, callbacks_.For("loading")));
    ASSERT_NO_FATAL_FAILURE(SignInAgain(2));

    // The second login shows what the first showed at its start, with new objects.
    EXPECT_FALSE(oldMain) << "the first login's main screen went with its scene";
    EXPECT_EQ(Windows().DumpOpenWindows(), openAtStart);
    EXPECT_EQ(PhysicalBtnBack::Names(), stackAtStart);
    // The login window, kept across the scene change, closed at the login's success.
    for (WinID id : {WinID::UIMenu, WinID::UIFucUnlock, WinID::UIRatingPanel, WinID::UIQuit, WinID::UIGuideConsume,
                     WinID::UIIslandMax, WinID::UILogin}) {
        EXPECT_EQ(Windows().GetWinInstance(id), nullptr) << WinConfig::Name(id);
        EXPECT_FALSE(Windows().IsWinOpened(id)) << WinConfig::Name(id);
    }
    EXPECT_TRUE(Windows().GetWinAllInstance(WinID::UIBulletins).empty());
    EXPECT_TRUE(Windows().GetWinAllInstance(WinID::UIConfirmOption).empty());

    GameStateMgr* states = GameStateMgr::Instance();
    ASSERT_NE(states, nullptr);
    EXPECT_FALSE(oldStates) << "the first login's game states went with its controller";
    for (GameState* state : {&states->InputEnabled(), &states->UnderPopupEnabled(), &states->UIMainVisible(),
                             &states->UIExtraVisible()}) {
        EXPECT_TRUE(state->GetChannelValue(GameStateChannel::Popup)) << state->tag();
        EXPECT_TRUE(state->Value()) << state->tag() << " held by " << state->GetChangedChannels();
    }
    PopupMgr* popups = PopupMgr::Instance();
    ASSERT_NE(popups, nullptr);
    EXPECT_FALSE(oldPopups);
    EXPECT_EQ(popups->ActiveCount(), 0);
    EXPECT_FALSE(PopupMgr::IsPopupActive());
    EXPECT_FALSE(Services::Get<IPopupState>().IsPopupActive());
    EXPECT_EQ(popups->WillDestroyCount(), 0u);

    ASSERT_NE(BlackMask::instance(), nullptr);
    EXPECT_FALSE(oldMask);
    EXPECT_EQ(BlackMask::activeTimes(), 0);
    EXPECT_FALSE(BlackMask::visible());

    // Popup-type windows were closed, with no result, by the login window (a bottom
    // window); the main screen went with the scene and its opener hears nothing; the
    // window still loading never opened. No callback is held any more.
    EXPECT_EQ(callbacks_.Calls("quit"), 1);
    for (const char* label : {"menu", "popup", "confirm", "hidden"}) {
        EXPECT_EQ(callbacks_.Calls(label), 1) << label;
        EXPECT_EQ(callbacks_.Results(label), 0) << label;
    }
    EXPECT_EQ(callbacks_.Calls("bulletin"), 2);
    EXPECT_EQ(callbacks_.Calls("main"), 0);
    EXPECT_EQ(callbacks_.Calls("loading"), 0);
    EXPECT_EQ(callbacks_.Calls("orphan"), 0);
    EXPECT_EQ(callbacks_.Held(), std::vector<std::string>{});

    // Only the permanent windows keep their assets, once each.
    for (WinID id : WinConfig::s_PreLoadPermanentWinSet()) EXPECT_EQ(References(id), 1) << WinConfig::Name(id);
    for (WinID id : {WinID::UIMenu, WinID::UIFucUnlock, WinID::UIRatingPanel, WinID::UIBulletins, WinID::UIQuit,
                     WinID::UIConfirmOption, WinID::UIGuideConsume, WinID::UIIslandMax, WinID::UILogin}) {
        EXPECT_EQ(References(id), 0) << WinConfig::Name(id);
        EXPECT_FALSE(Windows().WinAssetRequest(id)) << WinConfig::Name(id);
    }
    EXPECT_FALSE(Windows().CommonWin(WinID::UIBulletins)->request);
    EXPECT_EQ(LoadedBundles(), bundlesAtStart);

    // Every window opens again, and answers its new opener once.
    Callbacks again;
    for (WinID id : {WinID::UIMenu, WinID::UIFucUnlock, WinID::UIRatingPanel, WinID::UIGuideConsume, WinID::UIIslandMax,
                     WinID::UIQuit})
        ASSERT_NE(OpenNow(id, again.For(WinConfig::Name(id))), nullptr) << WinConfig::Name(id);
    OpenCommonNow(WinID::UIBulletins, again.For("bulletin"));
    ConfirmNow(again.For("confirm"));
    Settle();
    EXPECT_EQ(Windows().OpenWindows().size(), 8u + openCountAtStart) << Windows().DumpOpenWindows();
    EXPECT_TRUE(PopupMgr::IsPopupActive());
    Windows().CloseAllWinNotBottom(WinID::None);
    Settle();
    EXPECT_EQ(Windows().DumpOpenWindows(), openAtStart);
    EXPECT_EQ(PhysicalBtnBack::Names(), stackAtStart);
    EXPECT_FALSE(PopupMgr::IsPopupActive());
    for (const char* label : {"UIMenu", "UIFucUnlock", "UIRatingPanel", "UIGuideConsume", "UIIslandMax", "UIQuit",
                              "bulletin", "confirm"})
        EXPECT_EQ(again.Calls(label), 1) << label;
    for (WinID id : {WinID::UIMenu, WinID::UIGuideConsume, WinID::UIIslandMax, WinID::UIQuit, WinID::UIBulletins,
                     WinID::UIConfirmOption})
        EXPECT_EQ(References(id), 0) << WinConfig::Name(id) << " is released at its close";
}

TEST_F(LogoutWindowsTest, RepeatedLogoutsWithWindowsOpenLeaveNothingGrowing) {
    const std::string openAtStart = Windows().DumpOpenWindows();
    const std::vector<std::string> stackAtStart = PhysicalBtnBack::Names();
    // Signing in again by the guest button adds the bundle of its login-screen dialogs.
    std::set<std::string> bundlesAtStart = LoadedBundles();
    bundlesAtStart.insert("assets/guestaccount");
    // Hosts and caches made on first use stay; after the first logout nothing may grow.
    std::size_t requests = 0, roots = 0;
    for (int login = 2; login <= 5; ++login) {
        ASSERT_NO_FATAL_FAILURE(OpenWindowsOfEveryKind(callbacks_));
        ASSERT_NO_FATAL_FAILURE(LogoutFromTheQuitWindow(WinID::UIGuideConsume, callbacks_.For("loading")));
        ASSERT_NO_FATAL_FAILURE(SignInAgain(login));
        SCOPED_TRACE("login " + std::to_string(login));
        EXPECT_EQ(Windows().DumpOpenWindows(), openAtStart);
        EXPECT_EQ(PhysicalBtnBack::Names(), stackAtStart);
        EXPECT_EQ(LoadedBundles(), bundlesAtStart);
        EXPECT_EQ(PopupMgr::Instance()->ActiveCount(), 0);
        EXPECT_EQ(BlackMask::activeTimes(), 0);
        if (login == 2) {
            requests = GameAssets::Requests().size();
            roots = engine::GameObject::Roots().size();
        }
        EXPECT_EQ(GameAssets::Requests().size(), requests);
        EXPECT_EQ(engine::GameObject::Roots().size(), roots);
    }
    EXPECT_EQ(callbacks_.Held(), std::vector<std::string>{});
    for (const char* label : {"main", "loading", "orphan"}) EXPECT_EQ(callbacks_.Calls(label), 0) << label;
    EXPECT_EQ(callbacks_.Calls("menu"), 4);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// What is not built yet, by the feature that will provide it: the services lower layers
// ask for and nobody provides at "GameStart", and the push kinds nobody handles. A
// feature that lands takes its lines out; the test fails both when something missing is
// not listed and when something listed is provided.
struct NotBuilt {
    const char* feature;
    std::vector<std::string> services;
    std::vector<std::string> pushes;
};

const std::vector<NotBuilt>& NotBuiltYet() {
    static const std::vector<NotBuilt> list = {
        // The engine keeps no size-limited cache of downloaded bundles yet.
        {"assets", {"IBundleCache"}, {}},
        {"island", {"IIsland"}, {}},
        // The coin shortcut (shop), the push-permission prompt and the passed-a-friend
        // notice that may follow a build.
        {"island/build", {"IBuildOffers"}, {}},
        {"attack", {"ISlotAttackHandOver", "ISlotStealHandOver"}, {"CKChange"}},
        {"main", {"ISettings"}, {"NewMessage", "ServerMsg", "Action", "ReLogin"}},
        {"pet", {"IPets", "IRewardPetWindows"}, {}},
        // The invitation activity.
        {"social",
         {"IInvites"},
         {"frdHelp", "invite", "trade_send", "trade_exchange"}},
        {"union", {"ISocialUnion", "IChatUnion"}, {"family", "familyTreeScore"}},
        // The scene subsidies' offers.
        {"shop", {"ISceneSubsidy", "ISceneSubsidyReward"}, {"localPayReward", "localPayFailed"}},
        {"guide", {"IGuideServer"}, {}},
        {"card", {"IGuardCard", "IRewardCardWindows"}, {"guardCard"}},
        {"activity", {"IActivity"}, {}},
        {"ads", {}, {"adsTopic"}},
        {"events/dungeon", {"IDungeon"}, {"dungeon"}},
        {"events/earningOnline", {}, {"earningOnlineChange"}},
        {"events/slingshot", {}, {"slingshot", "slingshotChange"}},
        {"events/puzzle", {}, {"picChange"}},
        {"events/recruitment", {}, {"recruitment"}},
    };
    return list;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(LogoutWindowsTest, AtGameStartOnlyWhatIsNotBuiltIsMissing) {
    // Interfaces whose callers this binary does not link are known by name only here.
    Services::Register<ISlot>();
    Services::Register<ISocial>();
    Services::Register<IRewards>();
    Services::Register<IRewardPreview>();
    Services::Register<IPlatformSocial>();
    Services::Register<IInvites>();
    Services::Register<IAccountBinding>();
    std::vector<std::string> services, pushes;
    for (const NotBuilt& entry : NotBuiltYet()) {
        services.insert(services.end(), entry.services.begin(), entry.services.end());
        pushes.insert(pushes.end(), entry.pushes.begin(), entry.pushes.end());
    }
    EXPECT_EQ(Services::Missing(), Sorted(services)) << "a service is missing that is not listed, or listed and provided";
    EXPECT_EQ(Sorted(PushDispatch::Unhandled()), Sorted(pushes))
        << "a push kind has no handler that is not listed, or is listed and handled";
    EXPECT_EQ(Services::Refused(), std::vector<std::string>{}) << "a start-up step or a manager provided twice";
}

}  // namespace
TEST_F(LogoutWindowsTest, ThreeSpinsAfterTheLoginTakeTheDevserversRepliesInOrder) {
    using slot::SlotMgr;
    SlotMgr* slot = SlotMgr::Instance();
    ASSERT_NE(slot, nullptr);
    RunUntil([slot] { return slot->DetailBack(); });
    const std::int32_t multiple = slot::BetData::Multiple();
    for (int spin = 0; spin < 3; ++spin) {
        ASSERT_TRUE(slot->PlaySlot());
        RunUntil([slot] { return !slot->IsPlaying(); });
    }
    Settle();
    int details = 0;
    std::vector<std::uint32_t> multiples;
    for (const devserver::GameCall& call : api_->Calls("gateway/rpc")) {
        if (call.cmd == pb::CMD_SLOT_DETAIL_REQ) ++details;
        pb::SlotPlayRpcReq req;
        if (call.cmd == pb::CMD_SLOT_PLAY_REQ && req.ParseFromString(call.body)) multiples.push_back(req.multiple());
    }
    EXPECT_EQ(details, 1);
    EXPECT_EQ(multiples, std::vector<std::uint32_t>(3, static_cast<std::uint32_t>(multiple)));
    // The built-in replies: coins, then energy, then a shield.
    EXPECT_EQ(Global::userData->Money()->Value(), 103000);
    EXPECT_EQ(Global::userData->Energy()->Value(), 57);
    EXPECT_EQ(Global::islandData->shield, 1);
}

}  // namespace game::test
