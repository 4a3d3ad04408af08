/*
 * Exercises the manager of the game's small side features, from idle hints and daily prompts to
 * island pre-downloads, log uploads and reward claims. A test creates the manager on an object
 * that also carries the game states, sets up global or stored state, and triggers the manager
 * through an event, a service, a coroutine or a direct call. It then checks the manager's
 * counters, the stored preferences or the requests the devserver recorded. Tests that talk to the
 * server sign in first and register the handlers they need. Much of the state is process-wide, so
 * tests put back the fakes they install.
 */
#include <gtest/gtest.h>

#include <memory>

#include <fstream>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "state/GameStateMgr.h"
#include "client/CompensationInfo.h"
#include "client/GameGeneralMiniLogicMgr.h"
#include "client/tests/game/GameFixture.h"
#include "assets/PreDownloadMgr.h"
#include "core/DailyCountRecord.h"
#include "core/EventNames.h"
#include "core/UserPrefs.h"
#include "core/Utils.Time.h"
#include "core/tests/EventCounter.h"
#include "engine/GameObject.h"
#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "core/GameDebugInfoCollector.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"
#include "engine/tests/ConsoleCapture.h"
#include "features/guide/island/IdleGuides.h"
#include "features/main/entrance/ServerNotices.h"
#include "interface.pb.h"
#include "net/PushDispatch.h"
#include "platform/ObjectStorageHeadless.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/social/ShareReward.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "state/INavigation.h"
#include "assets/GlobalAssets.h"
#include "core/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "features/settings/ISubmitEmail.h"
#include "features/shop/ILoadingText.h"
#include "features/shop/PayThirdParty.h"
#include "core/LanguageController.h"
#include "state/GameStateUtils.h"
#include "ui/GameCanvas.h"
#include "ui/SceneChanger.h"
#include "ui/WindowManager.h"
#include "state/tests/IdleCamera.h"

namespace game::test {
namespace {

// Shared base of these tests. It adds to the game fixture a player id, a manager on its own
// object, the devserver's feature handlers on request, and a small scene for the loading overlay.
class GeneralMiniLogicTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Global::userData->uid = 10001;
        // A bound address turns the e-mail prompt off, so one left behind by an earlier test would
        // change the prompt tests.
        Global::BindEmail.clear();
    }

    // Signs in and serves every feature of the devserver, as the game's server answers them.
    void SignInWithFeatures() {
        // The session is registered before the feature handlers, so requests made by the test come
        // from a player the server knows.
        SignIn();
        push_ = std::make_unique<devserver::PushServer>();
        features_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, *push_, {}});
        devserver::RegisterFeatures(*features_);
    }

    // The states go onto the object before the manager, because the manager hooks its listeners
    // onto the state manager. The returned reference belongs to the game object and ends with it.
    GameGeneralMiniLogicMgr& Create() {
        engine::GameObject* go = engine::GameObject::Create("Managers");
        go->AddComponent<GameStateMgr>();
        return *go->AddComponent<GameGeneralMiniLogicMgr>();
    }

    // The game canvas with its top layer, and the loading overlay's asset: a text under
    // an inactive root. Returns the top layer.
    engine::GameObject* LoadingOverlayScene() {
        engine::GameObject* canvasRoot = engine::GameObject::Create("GameCanvas");
        engine::GameObject* top = engine::GameObject::Create("Top");
        top->transform().SetParent(&canvasRoot->transform(), false);
        top->AddComponent<engine::ui::Canvas>();
        // The top layer is already a child with its canvas when this component is added, so it
        // meets a complete hierarchy.
        canvasRoot->AddComponent<GameCanvas>();
        engine::GameObject* prefab = engine::GameObject::Create("Loading");
        // The asset itself stays hidden; the tests look at the overlay the manager puts on the top
        // layer.
        prefab->SetActive(false);
        engine::GameObject::Create("LoadingText")->AddComponent<engine::ui::Text>()->transform().SetParent(
            &prefab->transform(), false);
        prefab->AddComponent<LoadingItem>();
        // The asset registry is global, so a test that calls this sets the prefab back to null at
        // its end.
        Global::Assets().SetLoadingPrefabForTests(prefab);
        return top;
    }

    // The feature set is built on the push server, so it is declared after it: members are
    // destroyed in reverse order, and the push server goes last.
    std::unique_ptr<devserver::PushServer> push_;
    std::unique_ptr<devserver::FeatureServers> features_;
};

// The back key's hook belongs to the manager's lifetime. The clicks have no visible result to
// compare, so the check is that they run through without harm, both while loading and after the
// manager is gone.
TEST_F(GeneralMiniLogicTest, InstallsTheBackKeysQuitPanelWhileItLives) {
    GameGeneralMiniLogicMgr& mgr = Create();
    EXPECT_EQ(GameGeneralMiniLogicMgr::Instance(), &mgr);
    // During loading the back key asks with no source: nothing opens, nothing breaks.
    Global::gameStatus = GameStatus::Loading;
    PhysicalBtnBack::Init();
    PhysicalBtnBack::OnClick();
    // Off the spin page there is no detour offer.
    EXPECT_FALSE(mgr.IsShowQuitPrePanel());
    engine::Destroy(&mgr.gameObject());
    engine().RunFrame();
    PhysicalBtnBack::OnClick();  // the hook went with the manager
}

TEST_F(GeneralMiniLogicTest, IdleGuideSettingFallsBackOnItsBuiltInDefault) {
    GameGeneralMiniLogicMgr& mgr = Create();
    // The event makes the manager read its settings. No test value is supplied, so the built-in
    // text "5|10" applies: island limit 5, then 10 idle seconds.
    EventCenter::Invoke(EventNames::OnSetupDynamicConfig);
    EXPECT_EQ(mgr.idleGuideLimitIslandId(), 5);
    EXPECT_EQ(mgr.idleGuideTriggerSecond(), 10);
    // "UploadLogSwitch" has no default: the manual upload stays off with its gap.
    EXPECT_FALSE(mgr.CanManualUploadLog());
    EXPECT_EQ(mgr.uploadLogTimeGap(), 300);
}

// A navigation whose answers all come from one field, so a test moves the player to another page
// by assigning it.
class IdlePages final : public INavigation {
public:
    bool IsOnWheelPage() override { return page == NavigationPageIndex::Wheel; }
    bool IsOnBuildPage() override { return page == NavigationPageIndex::Build; }
    NavigationPageIndex CurrentPageIndex() override { return page; }
    float CurrentTotalProgress() override { return 0; }
    void JumpToAssignedPage(NavigationPageIndex, SelectPageChangeSceneType) override {}
    void ShowNaviationPage(bool, bool) override {}
    NavigationPageIndex page = NavigationPageIndex::Wheel;
};

// What the idle hint reads of the scene: a navigation page (the wheel until set), a camera
// and island 1. Put back when it goes.
struct IdleScene {
    IdlePages pages;
    IdleScene() {
        // Whatever navigation was registered before is dropped first, so the fake pages are the
        // ones the manager finds.
        Services::Remove<INavigation>();
        Services::Provide<INavigation>(pages, this);
        Global::set_Camera(engine::GameObject::Create("Camera")->AddComponent<IdleCamera>());
        if (!Global::islandData) Global::islandData = std::make_shared<IslandData>();
        Global::islandData->islandId = 1;
    }
    // This body runs before the members are destroyed, so the service is withdrawn while the pages
    // object it points to still exists. The island data stays, as it may have been there before.
    ~IdleScene() {
        Global::set_Camera(nullptr);
        Services::Remove<INavigation>();
    }
    // The registry holds the address of the pages member and this object as its owner, so a copy
    // would not be the registered one.
    IdleScene(const IdleScene&) = delete;
    IdleScene& operator=(const IdleScene&) = delete;
};

TEST_F(GeneralMiniLogicTest, TheIdleHintStartsThePagesGuideAfterTheIdleSecondsUnlessTheContentGoes) {
    GameGeneralMiniLogicMgr& mgr = Create();
    // This frame has to come first: the states' start switches the content off, and run later it
    // would interfere with the hints under test.
    engine().RunFrame();  // the game states start with the content off
    EventCenter::Invoke(EventNames::OnSetupDynamicConfig);  // "5|10"
    IdleScene scene;
    IdlePages& pages = scene.pages;
    std::vector<GuideID> started;
    // Replaces the real guides with factories that note which guide was asked for and return null,
    // so no guide takes the screen and one case cannot disturb the next.
    for (GuideID id : {GuideID::ToPlayWheel, GuideID::ToBuild})
        GuideRegistry::Register(id, [&started, id](const std::vector<std::any>&) -> std::shared_ptr<GuideBase> {
            started.push_back(id);
            return nullptr;
        });
    struct Case {
        const char* name;
        NavigationPageIndex page;
        std::int64_t energy;
        int island;
        bool dropContent;
        std::vector<GuideID> expected;
    };
    // The first two rows expect the wheel guide, because energy is left to spend and nothing can
    // be built. The others remove one condition each. Island 5 with a limit of 5 gives no hint, so
    // the limit itself is already excluded.
    const std::vector<Case> cases = {
        {"the wheel page with energy", NavigationPageIndex::Wheel, 3, 1, false, {GuideID::ToPlayWheel}},
        {"the build page, nothing to build, energy", NavigationPageIndex::Build, 3, 1, false, {GuideID::ToPlayWheel}},
        {"no energy and nothing to build", NavigationPageIndex::Wheel, 0, 1, false, {}},
        {"another page", NavigationPageIndex::Shop, 3, 1, false, {}},
        {"the island at the limit", NavigationPageIndex::Wheel, 3, 5, false, {}},
        {"the content disabled before the time", NavigationPageIndex::Wheel, 3, 1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        started.clear();
        pages.page = c.page;
        Global::userData->Energy()->set_Value(c.energy);
        Global::islandData->islandId = c.island;
        mgr.CheckIdleGuide(true);
        // If the second call queued another hint, the guide would appear twice in the started list
        // and the comparison would fail.
        mgr.CheckIdleGuide(true);  // one pending hint at a time
        // The idle time is 10 seconds: at 9.5 nothing may have started, and one more second takes
        // the total to 10.5, past the limit.
        engine().RunFor(9.5);
        EXPECT_TRUE(started.empty());
        // Turning the check off half a second before the time must cancel the waiting hint, not
        // just delay it.
        if (c.dropContent) mgr.CheckIdleGuide(false);
        engine().RunFor(1.0);
        EXPECT_EQ(started, c.expected);
        // Holds for every row: a hint that started, was refused or was cancelled leaves nothing
        // pending, so the next row can begin anew.
        EXPECT_FALSE(mgr.IsIdleGuidePending());
    }
    // The factories above capture a local list by reference, so the real guides are registered
    // again before that list goes away.
    ToPlayWheelGuide::Register();
    ToBuildGuide::Register();
}

// The content comes back on while the scene is torn down, when the manager may be gone.
TEST_F(GeneralMiniLogicTest, NoIdleHintStartsOnAManagerThatIsGoingAway) {
    GameGeneralMiniLogicMgr& mgr = Create();
    engine().RunFrame();
    EventCenter::Invoke(EventNames::OnSetupDynamicConfig);  // "5|10"
    IdleScene scene;
    Global::userData->Energy()->set_Value(3);
    std::vector<std::string> errors;
    // Errors are collected from here on, because a refused hint must also be silent.
    engine::test::CaptureConsole(engine::LogType::Error, errors);
    // The settings, page and energy all allow a hint, so the inactive object is the one thing that
    // can prevent it.
    mgr.gameObject().SetActive(false);
    mgr.CheckIdleGuide(true);
    EXPECT_FALSE(mgr.IsIdleGuidePending());
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The same call on the active object does leave a hint pending, which proves that the earlier
    // refusal came from the object's state and not from a missing condition.
    mgr.gameObject().SetActive(true);
    mgr.CheckIdleGuide(true);
    EXPECT_TRUE(mgr.IsIdleGuidePending());
}

// At a logout the next login's state manager is made before this one's managers go: the
// manager that goes takes its listeners off the states it listened to, not the newest ones.
TEST_F(GeneralMiniLogicTest, AManagerThatGoesAfterTheNextStatesCameLeavesItsStatesUnheard) {
    // The listener counts are taken while the manager is alive and compared after it goes.
    // Relative counts are used because other code may listen to the same states.
    GameGeneralMiniLogicMgr& mgr = Create();
    engine().RunFrame();
    GameStateMgr* first = mgr.gameObject().GetComponent<GameStateMgr>();
    const std::size_t content = first->ContentEnabled().OnValueChanged.Count();
    const std::size_t loading = first->LoadingActive().OnValueChanged.Count();
    // Creating a second state manager moves the global instance away from the first, so a manager
    // that unhooked through the instance would leave its listeners on the old states.
    engine::GameObject::Create("NextManagers")->AddComponent<GameStateMgr>();
    ASSERT_NE(GameStateMgr::Instance(), first);

    // Destroys the manager component alone. The object and its first state manager survive, so
    // their listener lists can still be read.
    engine::Destroy(&mgr);
    engine().RunFrame();
    EXPECT_EQ(first->ContentEnabled().OnValueChanged.Count(), content - 1);
    EXPECT_EQ(first->LoadingActive().OnValueChanged.Count(), loading - 1);
    first->LoadingActive().SetValue(true, GameStateChannel::Game);  // reaches no manager that went
    // Both old states are changed once more: a listener left behind would be called on a destroyed
    // manager here.
    first->ContentEnabled().SetValue(false, GameStateChannel::Game);
}

// The record is one string, the date followed by the friend ids, separated by commas. It counts
// only when its date is today's, so an old record reads as empty without being erased.
TEST_F(GeneralMiniLogicTest, FriendRecordKeepsOnlyTodaysAdds) {
    const std::string today = Utils::GetDate("yyyyMMdd");
    struct Case {
        const char* what;
        std::string stored;
        bool added7;
    } cases[] = {
        {"nothing stored", "", false},
        {"stored today", today + ",7,8", true},
        {"stored another day", "19990101,7,8", false},
    };
    GameGeneralMiniLogicMgr& mgr = Create();
    // The last row leaves the 1999 record in the preferences, and the checks after the loop build
    // on that.
    for (const Case& c : cases) {
        UserPrefs::SetString(GameGeneralMiniLogicMgr::AddFriendRecordKey, c.stored);
        mgr.InitFriendRecord();
        EXPECT_EQ(mgr.IsAddedToday(7), c.added7) << c.what;
    }
    // The date is never taken for an id.
    EXPECT_FALSE(mgr.IsAddedToday(std::stoll(today)));
    // An empty list writes nothing, so even the outdated record stays as it was.
    mgr.RecordAddFriend({});
    EXPECT_EQ(UserPrefs::GetString(GameGeneralMiniLogicMgr::AddFriendRecordKey), "19990101,7,8");
    // The first real add replaces the outdated record: friends 7 and 8 vanish with their date, and
    // the new text is today's date with 42 and 43.
    mgr.RecordAddFriend({42, 43});
    EXPECT_TRUE(mgr.IsAddedToday(43));
    EXPECT_EQ(UserPrefs::GetString(GameGeneralMiniLogicMgr::AddFriendRecordKey), today + ",42,43");
}

// The stored text is the prompts left today, the prompts left in total, and the time in seconds,
// separated by bars. After a day the daily count is set to one, not increased: "4|2|" with a time
// 86400 seconds back gives 1 and 2. The total is not refilled.
TEST_F(GeneralMiniLogicTest, SubmitEmailPromptCountsComeBackAfterADay) {
    // Read once, so the ages of the stored times are all measured from the same moment.
    const std::int64_t now = GameGeneralMiniLogicMgr::LocalSeconds();
    struct Case {
        const char* what;
        std::string stored;
        int day, total;
        bool prompts;
    } cases[] = {
        {"nothing stored: the settings", "", 1, 3, true},
        {"used today", "0|2|" + std::to_string(now - 100), 0, 2, false},
        {"a day later: one prompt again", "0|2|" + std::to_string(now - 86400), 1, 2, true},
        {"a day later with more stored: still one", "4|2|" + std::to_string(now - 86400), 1, 2, true},
        {"total used up", "1|0|" + std::to_string(now), 1, 0, false},
        {"garbage counts read 0", "x|y|z", 1, 0, false},
    };
    GameGeneralMiniLogicMgr& mgr = Create();
    // A prompt needs both counts above zero. "1|0|" fails on the total although today's count is
    // 1, and "0|2|" from 100 seconds ago fails on the day although two remain in total.
    for (const Case& c : cases) {
        UserPrefs::SetString(GameGeneralMiniLogicMgr::SubmitEmaliInfoKey, c.stored);
        mgr.OnGetSubmitEmaliInfo();
        EXPECT_EQ(mgr.submitEmaliDayRemainTimes(), c.day) << c.what;
        EXPECT_EQ(mgr.submitEmaliTotalRemainTimes(), c.total) << c.what;
        EXPECT_EQ(mgr.CheckPopupSubmitEmailPanel(), c.prompts) << c.what;
    }
    Global::BindEmail = "someone@example.com";
    // An empty record gives the counts 1 and 3, which did prompt in the first row, so the bound
    // address alone explains the refusal.
    UserPrefs::SetString(GameGeneralMiniLogicMgr::SubmitEmaliInfoKey, "");
    mgr.OnGetSubmitEmaliInfo();
    EXPECT_FALSE(mgr.CheckPopupSubmitEmailPanel()) << "a bound e-mail is never asked for";
}

// The prompt asks only while no e-mail is bound and both counts allow, uses one of each
// and stores them, and says so before the window opens.
TEST_F(GeneralMiniLogicTest, TheEmailPromptUsesAndStoresItsCounts) {
    GameGeneralMiniLogicMgr& mgr = Create();
    // The window manager sits on the same object, so the test can ask whether the panel is open.
    auto* windows = mgr.gameObject().AddComponent<UIManager>();
    // Starts with one prompt for today and two in total, so a single use exhausts the day but not
    // the total.
    UserPrefs::SetString(GameGeneralMiniLogicMgr::SubmitEmaliInfoKey, "1|2|" + std::to_string(GameGeneralMiniLogicMgr::LocalSeconds()));
    mgr.OnGetSubmitEmaliInfo();
    std::vector<bool> shown;
    // Starts as true, so the check for false also fails if the callback never runs.
    bool openWhenTold = true;
    auto record = [&](bool s) { shown.push_back(s); };
    Services::Get<ISubmitEmail>().ShowSubmitEmailPanel(GameGeneralMiniLogicMgr::SubmitEmailSystemReward, [&](bool s) {
        openWhenTold = windows->IsWinOpened(WinID::SubmitEmailPanel);
        record(s);
    });
    EXPECT_FALSE(openWhenTold) << "told before the window opens";
    EXPECT_TRUE(windows->IsWinOpened(WinID::SubmitEmailPanel));
    EXPECT_EQ(mgr.submitEmaliDayRemainTimes(), 0);
    EXPECT_EQ(mgr.submitEmaliTotalRemainTimes(), 1);
    // Only the two counts are compared, since the third part is a time that depends on when the
    // test runs.
    EXPECT_TRUE(UserPrefs::GetString(GameGeneralMiniLogicMgr::SubmitEmaliInfoKey).starts_with("0|1|"));
    // Today's prompt is used: the next reward asks nothing.
    Services::Get<ISubmitEmail>().ShowSubmitEmailPanel(GameGeneralMiniLogicMgr::SubmitEmailExchangeCode, record);
    // The callback is told false when no prompt is shown, so its caller always learns the outcome
    // and does not wait in vain.
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_EQ(mgr.submitEmaliTotalRemainTimes(), 1);

    // A bound address is never asked for, whatever the counts.
    UserPrefs::SetString(GameGeneralMiniLogicMgr::SubmitEmaliInfoKey, "");
    // The counts are back at 1 and 3 here, so they would allow a prompt; the address bound next is
    // what forbids it.
    mgr.OnGetSubmitEmaliInfo();
    Global::BindEmail = "someone@example.com";
    mgr.ShowSubmitEmailPanel(GameGeneralMiniLogicMgr::SubmitEmailExchangeCode, record);
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
    // The record is still empty: a refused prompt neither uses a count nor writes one.
    EXPECT_EQ(UserPrefs::GetString(GameGeneralMiniLogicMgr::SubmitEmaliInfoKey), "");
}

TEST_F(GeneralMiniLogicTest, TheSubmittedAddressIsReportedAndTheCountsStoredAgain) {
    SignIn();
    // The server accepts exactly one address, by answering with code 0, so the loop below covers
    // both an accepted and a refused report.
    api_->HandleForm("email/report", [](const devserver::GameCall& call) {
        return nlohmann::ordered_json{{"ret", call.Field("email").value_or("") == "me@mail.example.com" ? 0 : 1}};
    });
    GameGeneralMiniLogicMgr& mgr = Create();
    UserPrefs::SetString(GameGeneralMiniLogicMgr::SubmitEmaliInfoKey, "");
    mgr.OnGetSubmitEmaliInfo();
    for (const auto& [email, success] : {std::pair{"me@mail.example.com", true}, std::pair{"other@mail.example.com", false}}) {
        // Empty until the callback runs, which lets the wait tell a refusal from an answer that
        // has not arrived.
        std::optional<bool> result;
        CoroutineProxy::Start(Services::Get<ISubmitEmail>().OnSubmitEmailHandler(
            email, GameGeneralMiniLogicMgr::SubmitEmailBindFacebook, [&](bool ok) { result = ok; }));
        RunUntil([&] { return result.has_value(); });
        EXPECT_EQ(*result, success) << email;
    }
    const auto calls = api_->Calls("email/report");
    // The refused address was sent as well: the decision is the server's, not the client's.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Field("type").value_or(""), "3");
    // The record was empty before. Reporting an address writes the counts 1 and 3 unchanged,
    // because no prompt was shown and so none was used up.
    EXPECT_TRUE(UserPrefs::GetString(GameGeneralMiniLogicMgr::SubmitEmaliInfoKey).starts_with("1|3|"));
}

// The loading state shows the overlay on the top layer during play only, and the web
// payments' countdown writes into it while it shows.
TEST_F(GeneralMiniLogicTest, TheLoadingOverlayShowsDuringPlayAndTakesTheCountdownText) {
    engine::GameObject* top = LoadingOverlayScene();
    // A second child on the top layer makes the order check meaningful: the overlay has to be
    // placed after it, as the last sibling, to be drawn over it.
    engine::GameObject::Create("Other")->transform().SetParent(&top->transform(), false);

    GameGeneralMiniLogicMgr& mgr = Create();
    GameState& loading = GameStateMgr::Instance()->LoadingActive();
    Global::gameStatus = GameStatus::Loading;
    loading.SetValue(true, GameStateChannel::GameState);
    EXPECT_EQ(mgr.loadingOverlay(), nullptr) << "none while loading";
    // Switched off again so that the next call is a real change of the state and its listeners are
    // told.
    loading.SetValue(false, GameStateChannel::GameState);

    Global::gameStatus = GameStatus::Playing;
    loading.SetValue(true, GameStateChannel::GameState);
    engine::GameObject* overlay = mgr.loadingOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->transform().parent(), &top->transform());
    EXPECT_EQ(overlay->transform().GetSiblingIndex(), top->transform().childCount() - 1);
    Services::Get<ILoadingText>().SetLoadingText("Paying: 9 s");
    // The text is looked up under the shown overlay by the name the scene gave it, so the check
    // reads what the player would see.
    auto* text = overlay->transform().Find("LoadingText")->gameObject().GetComponent<engine::ui::Text>();
    EXPECT_EQ(text->text(), "Paying: 9 s");

    // Ending the state hides the overlay and keeps the object, which is why the same pointer is
    // valid below and the old text can still be read.
    loading.SetValue(false, GameStateChannel::GameState);
    EXPECT_FALSE(overlay->activeSelf());
    Services::Get<ILoadingText>().SetLoadingText("Paying: 8 s");
    EXPECT_EQ(text->text(), "Paying: 9 s") << "not written while hidden";
    loading.SetValue(true, GameStateChannel::GameState);
    EXPECT_EQ(mgr.loadingOverlay(), overlay) << "one overlay, shown again";
    EXPECT_TRUE(overlay->activeSelf());
    // Undoes the prefab set by the scene helper, since the registry outlives this test.
    Global::Assets().SetLoadingPrefabForTests(nullptr);
}

// A web payment's wait, as the shop runs it: the purchase holds the loading state, and
// its countdown reaches the overlay that state shows, a text a second.
TEST_F(GeneralMiniLogicTest, TheWebPaymentsCountdownReachesTheLoadingOverlay) {
    LoadingOverlayScene();
    // The placeholder takes the seconds left, so the expected texts below follow from this
    // sentence with 3, 2 and 1 filled in.
    LanguageController::Instance()->LanguageDict()["LoacalPayLoadingTips"] = "Waiting for the payment ({0})...";

    GameGeneralMiniLogicMgr& mgr = Create();
    Global::gameStatus = GameStatus::Playing;
    bool paying = true;
    // The loading state is held until the condition turns true. The flag is captured by reference,
    // so clearing it later ends the wait.
    GameStateUtils::ActiveLoadingUntil(GameStateUtils::Condition([&paying] { return !paying; }));
    engine().RunFrame();
    engine::GameObject* overlay = mgr.loadingOverlay();
    ASSERT_NE(overlay, nullptr) << "the purchase's loading state shows the overlay";
    auto* text = overlay->transform().Find("LoadingText")->gameObject().GetComponent<engine::ui::Text>();

    PayUpayPointCard card;
    // The card is a local and the countdown runs on it, so the loop below follows the routine to
    // its end within the test.
    engine::RoutineHandle countdown = CoroutineProxy::Start(card.ShowLoadingText(3));
    std::vector<std::string> texts;
    // Samples the text once a frame and notes it when it differs from the last one, so a text that
    // stays up for many frames is counted once. The limit of 600 frames keeps a countdown that
    // never ends from hanging the test.
    for (int frame = 0; frame < 600 && countdown.IsRunning(); ++frame) {
        if (!text->text().empty() && (texts.empty() || texts.back() != text->text())) texts.push_back(text->text());
        engine().RunFrame();
    }
    EXPECT_FALSE(countdown.IsRunning());
    EXPECT_EQ(texts, (std::vector<std::string>{"Waiting for the payment (3)...", "Waiting for the payment (2)...",
                                               "Waiting for the payment (1)..."}));
    // The countdown's end alone does not hide the overlay; the purchase has to release the loading
    // state.
    paying = false;
    engine().RunFrame();
    EXPECT_FALSE(overlay->activeSelf()) << "the overlay goes with the purchase's wait";
    Global::Assets().SetLoadingPrefabForTests(nullptr);
}

// The count is stored per scene as a date and a number with a bar between them. A record from
// another date or with an unreadable number counts as zero.
TEST_F(GeneralMiniLogicTest, BindAccountPromptsCountPerSceneAndDay) {
    GameGeneralMiniLogicMgr& mgr = Create();
    const std::string key = std::string(GameGeneralMiniLogicMgr::PopBindAccountTimesKey) + "Trade";
    UserPrefs::SetString(key, "1/1/1999|5");
    EXPECT_EQ(mgr.GetPopBindAccountTimes("Trade"), 0) << "another date";
    UserPrefs::SetString(key, GameGeneralMiniLogicMgr::LocalDate() + "|x");
    EXPECT_EQ(mgr.GetPopBindAccountTimes("Trade"), 0) << "an unparsable count";
    // Recording starts from the unreadable count, which reads as 0, so two calls give exactly 2.
    // The other scene has its own key and stays at 0.
    mgr.RecordPopBindAccountTimes("Trade");
    mgr.RecordPopBindAccountTimes("Trade");
    EXPECT_EQ(mgr.GetPopBindAccountTimes("Trade"), 2);
    EXPECT_EQ(mgr.GetPopBindAccountTimes("ShortCut"), 0);
    // The built-in limit of 0: reached at once, so the prompt never shows.
    EXPECT_TRUE(mgr.IsReachPopBindAccountTimesLimit("ShortCut", DynamicConfigKeys::PopBindAccountForShortCut));
    // With a limit of 0, a count of 0 has already reached it.
    EXPECT_FALSE(mgr.IsNeedShowBindAccount("ShortCut", DynamicConfigKeys::PopBindAccountForShortCut));
}

// The walk on "NewIsland": after the current island, wrapping from the last to the
// first; islands up to 6 and the next one always, the rest within the stored allowance
// of max(5, current) and three a call. Islands 1 and 2 are packed: passed over uncounted.
TEST_F(GeneralMiniLogicTest, NewIslandWalksTheNextIslandsForPreDownload) {
    struct Case {
        const char* what;
        int current, count, storedToday;
        std::vector<int> queued;
    } cases[] = {
        {"island 3 of 12: the forced ones, three at most", 3, 12, 0, {4, 5, 6}},
        {"island 7 of 12: the next one and two within the allowance of 7", 7, 12, 0, {8, 9, 10}},
        {"island 7 of 12 with 5 counted: the next one and one more", 7, 12, 5, {8, 9}},
        {"island 10 of 12 over the allowance: only the next one", 10, 12, 20, {11}},
        {"island 12 of 12: wraps to 1 and walks the forced ones", 12, 12, 20, {3, 4, 5, 6}},
        {"no islands: nothing", 3, 0, 0, {}},
    };
    for (const Case& c : cases) {
        // The counter lives in the preferences, so it is wiped to keep one row's downloads out of
        // the next row's allowance.
        engine::PlayerPrefs::DeleteAll();
        Global::islandData->islandId = c.current;
        Global::userData->maxIslandId = c.count;
        // Written only when not zero, so the other rows also cover a counter that was never
        // stored.
        if (c.storedToday) UserPrefs::SetInt(UserPrefsKeys::PreDownloadIslandCountToday, c.storedToday);
        engine::GameObject* go = engine::GameObject::Create("Managers");
        go->AddComponent<GameStateMgr>();
        auto* downloads = go->AddComponent<PreDownloadMgr>();
        go->AddComponent<GameGeneralMiniLogicMgr>();
        // The walk is started by the event and not by a direct call, which also checks that the
        // manager listens for it.
        EventCenter::Invoke(EventNames::NewIsland);
        std::vector<std::string> expected, queued;
        // An island is two downloads, its scene and its interface, queued in that order.
        for (int id : c.queued) {
            expected.push_back("island_" + std::to_string(id));
            expected.push_back("ui_island_" + std::to_string(id));
        }
        for (const auto& item : downloads->ItemList()) queued.push_back(item->DownloadKey);
        EXPECT_EQ(queued, expected) << c.what;
        // The counter grows by islands, not by files, and counts forced ones too: 20 stored and
        // one queued gives 21, even though the allowance was already passed.
        EXPECT_EQ(UserPrefs::GetInt(UserPrefsKeys::PreDownloadIslandCountToday),
                  c.storedToday + static_cast<int>(c.queued.size()))
            << c.what;
        // The manager must be gone before the next row, or the next event would reach two of them.
        engine::Destroy(go);
        engine().RunFrame();
    }
}

// The allowance is used up once, not per day: a new day queues no more than before.
TEST_F(GeneralMiniLogicTest, TheIslandAllowanceIsNotGivenBackOnANewDay) {
    engine::VirtualClock& clock = *engine().virtualClock();
    // The clock is set to noon so that the later jump of 24 hours surely lands on another date.
    clock.SetUtcNowMicros(1767268800LL * 1'000'000);  // 2026-01-01 12:00 UTC
    engine::PlayerPrefs::DeleteAll();
    Global::islandData->islandId = 7;
    Global::userData->maxIslandId = 20;
    engine::GameObject* go = engine::GameObject::Create("Managers");
    go->AddComponent<GameStateMgr>();
    auto* downloads = go->AddComponent<PreDownloadMgr>();
    auto* logic = go->AddComponent<GameGeneralMiniLogicMgr>();
    auto queued = [&] {
        // Measures the growth of the list, because earlier calls leave their items in it. Half of
        // that growth is the number of islands, since each one queues two files.
        const std::size_t before = downloads->ItemList().size();
        logic->PreDownloadIslandAsset();
        return (downloads->ItemList().size() - before) / 2;
    };
    EXPECT_EQ(queued(), 3u);  // 8, 9, 10
    EXPECT_EQ(queued(), 3u);  // still not downloaded: queued again and counted
    // The count stood at 6 after two calls of three. Island 8 is the next one and always goes,
    // which makes 7 and leaves no room for island 9.
    EXPECT_EQ(queued(), 1u);  // the allowance of 7 is reached after 8
    clock.SetUtcNowMicros((1767268800LL + 24 * 3600) * 1'000'000);
    EXPECT_EQ(queued(), 1u);
    // The four calls add up: 3, 3, 1 and 1 make 8. A reset at the change of day would have left a
    // smaller number.
    EXPECT_EQ(UserPrefs::GetInt(UserPrefsKeys::PreDownloadIslandCountToday), 8);
    engine::Destroy(go);
    engine().RunFrame();
}

// The server's "ServerMsg" of type "uploadLog": the storage credentials are asked for, the
// collected log goes to the storage, and the upload is reported. An upload that is not
// forced does nothing within the gap of the last one.
TEST_F(GeneralMiniLogicTest, TheServersRequestUploadsTheCollectedLogAndReportsIt) {
    SignIn();
    // Stands in for the server's answer with fixed credentials. The bucket name is checked further
    // down, which shows that the upload uses this answer.
    api_->HandleRpc(pb::CMD_GM_COS_TMP_SECRET_REQ, [](const devserver::GameCall&) {
        pb::CosTmpSecretRsp rsp;
        rsp.mutable_head()->set_code(0);
        rsp.set_appid("1250000000");
        rsp.set_bucket("logs-1250000000");
        rsp.set_secretid("id");
        rsp.set_secretkey("key");
        rsp.set_token("token");
        rsp.set_region("ap-singapore");
        rsp.set_starttime(1000);
        rsp.set_endtime(2800);
        return rsp.SerializeAsString();
    });
    // The report needs an answer too, so that the routine can finish.
    api_->HandleRpc(pb::CMD_GM_COS_TMP_STATUS_REPORT_REQ, [](const devserver::GameCall&) {
        pb::CosTmpSecretStatusReportRsp rsp;
        rsp.mutable_head()->set_code(0);
        return rsp.SerializeAsString();
    });
    // Keeps the uploads in memory, so the test can inspect them without a real storage service.
    auto storage = std::make_shared<platform::ObjectStorageHeadless>();
    platform::IObjectStorage::Install(storage);
    // Engine time stands still while the collector works on its pool.
    const int held = engine().AddSettler([] {
        // The collector's work runs on real threads that do not follow the virtual clock. The loop
        // yields until they are done, and its bound keeps a stuck worker from blocking the test
        // forever.
        for (int i = 0; i < 20'000'000 && GameDebugInfoCollector::BackgroundWorkInFlight() > 0; ++i)
            std::this_thread::yield();
    });
    auto* collector = engine::GameObject::Create("GameManager")->AddComponent<GameDebugInfoCollector>();
    engine().RunFrame();
    // A log with some content is placed where the collector expects it, so that there is something
    // to collect.
    fs::create_directories(fs::path(collector->logFile()).parent_path());
    std::ofstream(collector->logFile(), std::ios::binary) << "collected";
    GameGeneralMiniLogicMgr& mgr = Create();
    engine::GameObject::Create("Notices")->AddComponent<ServerNotices>();
    // Reads the command numbers of the remote calls in order of arrival, which lets the test check
    // the sequence as well as the count.
    const auto commands = [&] {
        std::vector<int> out;
        for (const auto& call : api_->Calls("gateway/rpc")) out.push_back(call.cmd);
        return out;
    };

    PushDispatch::Dispatch(Json{{"msgType", "ServerMsg"}, {"type", "uploadLog"}});
    RunUntil([&] { return commands().size() >= 2; });
    // The order matters: the credentials are needed before the upload, and the report comes after
    // it.
    EXPECT_EQ(commands(), (std::vector<int>{pb::CMD_GM_COS_TMP_SECRET_REQ, pb::CMD_GM_COS_TMP_STATUS_REPORT_REQ}));
    ASSERT_EQ(storage->Puts().size(), 1u);
    EXPECT_EQ(storage->Puts()[0].request.bucket, "logs-1250000000");

    // False means not forced, so the time of the upload just made has to hold this one back.
    CoroutineProxy::Start(mgr.UploadClientLog(false));
    // Nothing is expected to happen, so there is no event to wait for; 30 frames give an unwanted
    // request time to appear.
    engine().RunFrames(30);
    EXPECT_EQ(commands().size(), 2u) << "within the gap of the pushed upload";

    // Removed by hand, because this settler was added by the test and the fixture removes only its
    // own.
    engine().RemoveSettler(held);
}

// The share rewards: an empty type gives nothing; a type not known yet is asked for once
// ("share/check") and announced; the claim ("share/reward") tells its caller, and the
// devserver's second claim of the type is refused.
TEST_F(GeneralMiniLogicTest, ShareRewardsAreAskedForOnceAndClaimedOnce) {
    SignInWithFeatures();
    GameGeneralMiniLogicMgr& mgr = Create();
    // Created before the first question, so the announcement of the answer cannot be missed.
    EventCounter updates(EventNames::ShareRewardUpdate);

    EXPECT_EQ(mgr.GetRewardConfig("", ShareChannel::Facebook, true), nullptr);
    // The first question returns null, because the type is not known yet, and sends the request as
    // a side effect. The answer is found by asking again after the update event.
    EXPECT_EQ(mgr.GetRewardConfig(ShareRewardName::PassFriend, ShareChannel::Facebook, true), nullptr);
    RunUntil([&] { return updates.count == 1; });
    const auto reward = mgr.GetRewardConfig(ShareRewardName::PassFriend, ShareChannel::Facebook, true);
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->CanReward());
    // A reward belongs to a type and a channel together, so the known type gives nothing for
    // another channel.
    EXPECT_EQ(mgr.GetRewardConfig(ShareRewardName::PassFriend, ShareChannel::Messager, true), nullptr);
    // One call covers all the questions so far, including the one with the empty type and the one
    // for the other channel.
    EXPECT_EQ(api_->Calls("share/check").size(), 1u) << "a known type is not asked for again";
    EXPECT_EQ(Services::Get<IShareRewards>().GetRewardConfig(ShareRewardName::PassFriend, ShareChannel::Facebook, false),
              reward);

    std::vector<bool> results;
    for (int i = 0; i < 2; ++i) {
        CoroutineProxy::Start(mgr.RequestShareReward(ShareRewardName::PassFriend, ShareChannel::Facebook,
                                                     [&](bool ok) { results.push_back(ok); }));
        // The second claim starts only after the first has its answer, so the refusal comes from a
        // completed claim and not from two requests crossing.
        RunUntil([&] { return results.size() == static_cast<std::size_t>(i + 1); });
    }
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

// An activity asks for its share reward while the managers' object still loads inactive:
// the type is asked for all the same, and its answer kept.
TEST_F(GeneralMiniLogicTest, AShareRewardAskedForWhileTheManagersLoadInactiveIsAskedAndKept) {
    SignInWithFeatures();
    GameGeneralMiniLogicMgr& mgr = Create();
    // One frame runs while the object is active, so the managers have started before it is
    // switched off.
    engine().RunFrames(1);
    mgr.gameObject().SetActive(false);
    // Errors from the set-up are dropped, so the final check covers the request made while
    // inactive.
    errors_.clear();

    EXPECT_EQ(mgr.GetRewardConfig(ShareRewardName::Recruitment, ShareChannel::Facebook, true), nullptr);
    // Polls with the last argument false, and the call count below confirms that the repeated
    // questions sent no further request.
    RunUntil([&] { return mgr.GetRewardConfig(ShareRewardName::Recruitment, ShareChannel::Facebook, false) != nullptr; });
    EXPECT_EQ(api_->Calls("share/check").size(), 1u);
    // Compared with an empty list instead of testing for emptiness, so a failure prints the
    // messages themselves.
    EXPECT_EQ(errors_, std::vector<std::string>{});
}

// The platform bonus is offered only once the client settings are back: before that, a
// pending bonus on a social-network login is not offered, and without either it never is.
TEST_F(GeneralMiniLogicTest, ThePlatformBonusWaitsForThePendingFlagTheLoginAndTheSettings) {
    GameGeneralMiniLogicMgr& mgr = Create();
    if (!Global::islandData) Global::islandData = std::make_shared<IslandData>();
    Global::islandData->islandId = 5;
    // The login type is global, so it is kept here and put back at the end for the tests that
    // follow.
    const pb::LoginType before = Global::loginType;
    struct Case {
        bool pending;
        pb::LoginType login;
    };
    // The first two rows lack the social login or the pending bonus. The third has both and is
    // still refused, because the client settings do not arrive in this test.
    for (const Case& c : {Case{true, pb::LoginTypeGuest}, Case{false, pb::LoginTypeFacebook},
                          Case{true, pb::LoginTypeFacebook}}) {
        SCOPED_TRACE(testing::Message() << "pending " << c.pending << ", login " << c.login);
        Global::userData->NeedShowPlatformBonus = c.pending;
        Global::loginType = c.login;
        EXPECT_FALSE(mgr.IsReachPlatformBonusIsland());
        EXPECT_FALSE(mgr.NeedShowPlatformBonus());
    }
    Global::loginType = before;
}

// A compensation's detail fills in its reward; its claim hands the reward to display once,
// and nothing after, or for an id the server does not know.
TEST_F(GeneralMiniLogicTest, CompensationsAreDetailedAndClaimedOnce) {
    SignInWithFeatures();
    GameGeneralMiniLogicMgr& mgr = Create();

    // The server knows compensation 1 and not 9, so the same steps run once for a real one and
    // once for an unknown one.
    auto known = std::make_shared<CompensationInfo>("1");
    auto unknown = std::make_shared<CompensationInfo>("9");
    for (const auto& info : {known, unknown}) {
        // The call list keeps growing, so the wait compares against the number before this
        // request.
        const std::size_t calls = api_->Calls("function/compensateInfo").size();
        CoroutineProxy::Start(mgr.RequestCompensationDetail(info));
        RunUntil([&] { return api_->Calls("function/compensateInfo").size() == calls + 1; });
        // The server has recorded the request before the client has handled the reply, so a few
        // more frames let the detail be filled in.
        for (int i = 0; i < 5; ++i) engine().RunFrame();
    }
    // The details are written into the object passed in, which is why the test reads them from its
    // own pointers.
    ASSERT_EQ(known->Reward.RewardCount(), 1);
    EXPECT_EQ(known->Reward.GetRewardNumByType("money"), 300);
    EXPECT_EQ(unknown->Reward.RewardCount(), 0);
    EXPECT_EQ(api_->Calls("function/compensateInfo")[0].Field("id"), "1");

    struct Claim {
        std::shared_ptr<CompensationInfo> info;
        bool granted;
    };
    // The order is part of the test: the second claim for the known id comes after the granted one
    // and has to be refused.
    for (const Claim& c : {Claim{known, true}, Claim{known, false}, Claim{unknown, false}}) {
        SCOPED_TRACE(c.info->Type);
        // Kept apart from the reward, because a refused claim also calls back, with null. The
        // reward alone could not tell a refusal from a missing answer.
        bool answered = false;
        std::shared_ptr<RewardDisplayInfo> shown;
        CoroutineProxy::Start(mgr.RequestCompensationReward(c.info, [&](std::shared_ptr<RewardDisplayInfo> info) {
            answered = true;
            shown = std::move(info);
        }));
        RunUntil([&] { return answered; });
        // A refusal shows as a null reward, so this one comparison covers the granted claim and
        // both refused ones.
        EXPECT_EQ(shown != nullptr, c.granted);
        if (shown) {
            EXPECT_TRUE(shown->HasRewardToDisplay());
        }
    }
    // Without a callback the claim still goes out.
    const std::size_t claims = api_->Calls("function/compensate").size();
    CoroutineProxy::Start(mgr.RequestCompensationReward(known, nullptr));
    // With no callback to wait for, the request arriving at the server is the sign that the claim
    // went out.
    RunUntil([&] { return api_->Calls("function/compensate").size() == claims + 1; });
}

}  // namespace
}  // namespace game::test
