// The game controller: the resume rule by time away, logout into a new controller with
// an empty event bus and fresh records, repeated logout cycles without leaks, and the
// loading-phase handlers that act once per controller.

#include <gtest/gtest.h>

#include "assets/GameAssets.h"
#include "assets/SafeAreaAdaptiver.h"
#include "client/Features.h"
#include "client/tests/game/GameFixture.h"
#include "core/ConfigCenterMgr.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/tests/EventCounter.h"
#include "core/tests/TestEventNames.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum.pb.h"
#include "features/slot/WheelButtonMgr.h"
#include "sdk/core/KTLogger.h"
#include "state/BackInfo.h"
#include "state/GameTask.h"
#include "state/TaskManager.h"

#include <nlohmann/json.hpp>

#include <atomic>

namespace game::test {
namespace {

// Drives real controllers through pause, resume and logout, with the login scene, the relogin and
// the logout callback replaced by hooks that count. A Logout event makes the controller call the
// scene hook, which creates the next controller, so whole login cycles run inside one test. Time
// away is played on the virtual clock without running frames. The tests then compare the counters,
// the event bus, the asset requests and the scene's root objects before and after.
class GameControllerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The return code is read at the time of each request, so a test can have one refresh
        // refused and the next accepted by changing updateRet_ in between.
        api_->HandleForm("game/update/", [this](const devserver::GameCall&) {
            return nlohmann::ordered_json{{"ret", updateRet_.load()}};
        });
        GameController::LoginHooks hooks;
        hooks.ChangeToLoginScene = [this]() -> engine::Routine { return EnterLoginScene(); };
        hooks.ReloginByLastLoginType = [this] { ++relogins_; };
        hooks.OnLogOut = [this] { ++logOuts_; };
        // Installed before any test creates a controller, so a logout or relogin in a test goes to
        // the counters.
        GameController::InstallHooks(std::move(hooks));
    }
    void TearDown() override {
        // Controllers() returns a list of its own, so destroying objects does not disturb the
        // loop. The frame after it lets the destruction finish before the base fixture is taken
        // down.
        for (GameController* c : Controllers()) engine::Destroy(&c->gameObject());
        engine().RunFrame();
        GameTest::TearDown();
    }

    // Loading the login scene creates its controller.
    GameController* CreateController() {
        auto* go = engine::GameObject::Create("GameController");
        auto* controller = go->AddComponent<GameController>();
        engine().RunFrame();  // Start: listeners
        return controller;
    }
    // Stands in for the scene change: it counts the entry, makes the new controller and ends one
    // frame later. Tests wait on loginScenes_ to know how many logouts have got this far.
    engine::Routine EnterLoginScene() {
        ++loginScenes_;
        CreateController();
        co_await engine::NextFrame{};
    }
    // Looks at root objects alone, which is where CreateController puts its controllers. Two
    // entries would mean an old controller outlived its logout.
    static std::vector<GameController*> Controllers() {
        std::vector<GameController*> out;
        for (engine::GameObject* go : engine::GameObject::Roots())
            if (auto* c = go->GetComponent<GameController>()) out.push_back(c);
        return out;
    }

    // Moves the clock without running a frame, so nothing in the game acts during the time away.
    // The cast to a reference throws if the engine is not running on the virtual clock.
    void Advance(double seconds) { dynamic_cast<engine::VirtualClock&>(engine().clock()).Advance(seconds); }

    std::size_t UpdateCalls() const { return api_->Calls("game/update/").size(); }

    int relogins_ = 0, logOuts_ = 0, loginScenes_ = 0;
    std::atomic<int> updateRet_{0};
};

// Seconds away and the game's status, with the number of relogins and of refresh requests the
// resume has to cause.
struct ResumeCase {
    double away;
    GameStatus status;
    int relogins;
    std::size_t updates;
};

class ResumeRule : public GameControllerTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeRule, RelogsOrRefreshesByTimeAway) {
    const ResumeCase& c = GetParam();
    GameController* controller = CreateController();
    SignIn();
    Global::gameStatus = c.status;
    // The pause stamps the time, the clock moves, and the resume measures the difference. The
    // frames after it let a refresh request reach the api.
    controller->OnApplicationPause(true);
    Advance(c.away);
    controller->OnApplicationPause(false);
    for (int i = 0; i < 5; ++i) engine().RunFrame();
    EXPECT_EQ(relogins_, c.relogins);
    EXPECT_EQ(UpdateCalls(), c.updates);

}

// The rows sit on both sides of the two limits. At 180 seconds nothing happens, from 181 to 1799
// the game refreshes, and from 1800 it logs in again without a refresh. A status of Loading or
// Login stops both, even after 5000 seconds.
INSTANTIATE_TEST_SUITE_P(Seconds, ResumeRule,
                         ::testing::Values(ResumeCase{180, GameStatus::Playing, 0, 0},
                                           ResumeCase{181, GameStatus::Playing, 0, 1},
                                           ResumeCase{1799, GameStatus::Playing, 0, 1},
                                           ResumeCase{1800, GameStatus::Playing, 1, 0},
                                           ResumeCase{5000, GameStatus::Loading, 0, 0},
                                           ResumeCase{5000, GameStatus::Login, 0, 0}));

TEST_F(GameControllerTest, RefreshAppliesOnlyASuccessfulReply) {
    GameController* controller = CreateController();
    SignIn();
    Global::gameStatus = GameStatus::Playing;
    // Counts the event sent when a refresh has been applied. Running UpdateGame directly as a
    // routine gives the test an end to wait for, so a count of 0 means the refusal was handled and
    // not that the reply was still on its way.
    EventCounter updated(EventNames::GameUpdated);
    updateRet_ = 100018;
    auto failed = controller->StartRoutine(controller->UpdateGame());
    RunUntil([&] { return !failed.IsRunning(); });
    EXPECT_EQ(updated.count, 0) << "a refused refresh changes nothing";
    updateRet_ = 0;
    auto done = controller->StartRoutine(controller->UpdateGame());
    RunUntil([&] { return !done.IsRunning(); });
    EXPECT_EQ(updated.count, 1);
}

TEST_F(GameControllerTest, ResumeWithoutPauseMeasuresFromCreation) {
    GameController* controller = CreateController();
    Global::gameStatus = GameStatus::Playing;
    // No pause came before this resume, so the time away is taken from the controller's creation;
    // 1800 seconds are just enough for a relogin.
    Advance(1800);
    controller->OnApplicationPause(false);
    EXPECT_EQ(relogins_, 1);
}

TEST_F(GameControllerTest, NoviceGuideBlocksRelogin) {
    GameController* controller = CreateController();
    Global::gameStatus = GameStatus::Playing;
    // An unfinished guide step is the one thing in the way: 4000 seconds are well past the relogin
    // limit of 1800.
    Global::userData->set_GuideStep(1);
    Advance(4000);
    controller->OnApplicationPause(false);
    EXPECT_EQ(relogins_, 0);
}

TEST_F(GameControllerTest, AttachesTheBuiltManagersInOrder) {
    CreateController();
    ASSERT_NE(ConfigCenterMgr::Instance(), nullptr);
    const auto& list = GameController::Managers();
    // The list must have an entry before front() is read. The first place matters, since the
    // managers are attached in the order of this list.
    ASSERT_FALSE(list.empty());
    EXPECT_STREQ(list.front().name, "ConfigCenterMgr");
}

TEST_F(GameControllerTest, LogoutCreatesANewControllerWithEmptyBusAndFreshGlobal) {
    CreateController();
    auto oldUser = Global::userData;
    // Listens through the shared bus before the logout. It is not removed by the test, so a count
    // of 0 later can come just from the bus having been cleared.
    EventCounter strays(TestEventNames::ProbeEvent);

    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    // Waits for all three signs together: one controller left, the scene entered and the logout
    // hook called. Checking at the first of them could look at a half-finished logout.
    RunUntil([&] { return Controllers().size() == 1 && loginScenes_ == 1 && logOuts_ == 1; });
    engine().RunFrame();

    EXPECT_EQ(Controllers().size(), 1u);
    EXPECT_NE(Global::userData, oldUser) << "the new controller renews the records";
    EventCenter::Invoke(TestEventNames::ProbeEvent);
    EXPECT_EQ(strays.count, 0) << "the new controller clears the bus";
}

// A manager lets go of its asset when the controller's object goes, which is after the
// logout's clean-up: its request must not stay into the next login all the same.
TEST_F(GameControllerTest, ALogoutLeavesNoRequestOfItsManagersBehind) {
    // Holds a request and unloads it in OnDestroy, the latest point at which a component can let
    // go.
    struct Manager : engine::Component {
        std::shared_ptr<GameAssetRequest> request;
        void OnDestroy() override {
            if (request) request->Unload();
        }
    };
    GameController* controller = CreateController();
    const std::string path = "Manager/Asset";
    controller->gameObject().AddComponent<Manager>()->request = GameAssets::LoadAsync<engine::assets::Prefab>(path);
    engine().RunFrame();
    // Shows that the request is really registered; without it the count of 0 at the end would
    // prove nothing.
    ASSERT_EQ(GameAssets::Requests().count(path), 1u);

    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    RunUntil([&] { return Controllers().size() == 1 && logOuts_ == 1; });
    // The old controller's object must be gone and its OnDestroy must have run, so the count is
    // read two frames after the logout.
    engine().RunFrames(2);
    EXPECT_EQ(GameAssets::Requests().count(path), 0u);
}

TEST_F(GameControllerTest, TenLogoutCyclesLeaveOneControllerAndOneListenerSet) {
    CreateController();
    const std::size_t bundlesBefore = engine::assets::AssetBundle::GetAllLoadedAssetBundles().size();
    // Hosts made on first use (routine hosts, the main scene root) stay; after the first
    // cycle the count of scene objects must not grow.
    std::size_t rootsAfterFirst = 0;
    for (int cycle = 1; cycle <= 10; ++cycle) {
        EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
        // Cycles are counted from 1 so that the number equals loginScenes_, which grows by one for
        // each logout.
        RunUntil([&] { return loginScenes_ == cycle && Controllers().size() == 1; });
        engine().RunFrame();
        if (cycle == 1) rootsAfterFirst = engine::GameObject::Roots().size();
    }
    EXPECT_EQ(Controllers().size(), 1u);
    EXPECT_EQ(engine::GameObject::Roots().size(), rootsAfterFirst) << "no scene object left behind";
    EXPECT_EQ(engine::assets::AssetBundle::GetAllLoadedAssetBundles().size(), bundlesBefore);
    // One "Logout" starts exactly one logout: no listener of an earlier controller is left.
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    // Ten cycles plus this one make 11. The five further frames give a second logout, started by a
    // leftover listener, time to show as 12.
    RunUntil([&] { return loginScenes_ == 11; });
    for (int i = 0; i < 5; ++i) engine().RunFrame();
    EXPECT_EQ(loginScenes_, 11);
    EXPECT_EQ(logOuts_, 11);
}

TEST_F(GameControllerTest, KeptObjectsStillHearTheirEventsAfterALogoutCycle) {
    engine::Screen::SetResolution(1125, 2436);
    // The bottom inset of 102 on a height of 2436 gives a lower anchor of 102 / 2436, about
    // 0.0419, which is the value expected after the logouts.
    engine::Screen::set_safeArea({0, 102, 1125, 2246});
    SafeAreaAdaptiver::Initialize();
    // A kept canvas with an adapted panel and a localised label, made before the login.
    engine::GameObject* kept = engine::GameObject::Create("KeptCanvas");
    engine::DontDestroyOnLoad(kept);
    // The canvas is inactive while it is put together, so the adapter and the label start once
    // their rect and text exist beside them.
    kept->SetActive(false);
    engine::GameObject* panel = engine::GameObject::Create("Panel", &kept->transform());
    auto* rect = panel->AddComponent<engine::ui::RectTransform>();
    panel->AddComponent<SafeAreaAdaptiver>();
    engine::GameObject* labelObject = engine::GameObject::Create("Label", &kept->transform());
    labelObject->AddComponent<engine::ui::RectTransform>();
    auto* text = labelObject->AddComponent<engine::ui::Text>();
    labelObject->AddComponent<Language>();
    kept->SetActive(true);

    CreateController();
    // Two cycles, because a listener could survive the first clearing of the bus and still be
    // missing after the second.
    for (int cycle = 1; cycle <= 2; ++cycle) {
        EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
        RunUntil([&] { return loginScenes_ == cycle && Controllers().size() == 1; });
        engine().RunFrame();
    }

    // Moves the anchor away from its adapted value on purpose. If the adapter no longer heard the
    // event, the anchor would stay at 0.5 and not return to about 0.0419.
    rect->set_anchorMin({0.5f, 0.5f});
    EventCenter::Invoke(EventNames::RefreshSafeArea);
    EXPECT_NEAR(rect->anchorMin().y, 102.0f / 2436.0f, 1e-4) << "the adapter listens again";
    // A newly made font, so the label cannot already hold it and the comparison shows that the
    // event was acted on.
    Language::s_loadedFont = std::make_shared<engine::assets::Font>("ReloadedFont");
    EventCenter::Invoke(EventNames::FontReloaded);
    EXPECT_EQ(text->font(), Language::s_loadedFont) << "the label listens again";

    // Gone objects do not come back as listeners at the next clear.
    engine::Destroy(kept);
    // The frame completes the destruction before the bus is cleared. The two events after it have
    // no expectation of their own; the test is that they run without reaching the destroyed
    // canvas.
    engine().RunFrame();
    EventCenter::RemoveAll();
    EventCenter::Invoke(EventNames::RefreshSafeArea);
    EventCenter::Invoke(EventNames::FontReloaded);
}

TEST_F(GameControllerTest, PhaseHandlersActOncePerController) {
    CreateController();
    // A value set by the test, so a phase handler that overwrote it without a table would be
    // noticed.
    Global::MaxEnergy = 5000;
    // Phase 2 loads the property limits; without a table MaxEnergy stays.
    EventCenter::Invoke(EventNames::PreGameStartLoadingPhase2);
    EventCenter::Invoke(EventNames::PreGameStartLoadingPhase2);
    for (int i = 0; i < 5; ++i) engine().RunFrame();
    EXPECT_EQ(Global::MaxEnergy, 5000);
    EventCenter::Invoke(EventNames::GameStart);
    // The counter is made after the first GameStart, so it hears the second alone. A count of 0
    // means that the one-time handler was already gone.
    EventCounter buyActive(EventNames::UIMainBuyActive);
    EventCenter::Invoke(EventNames::GameStart);
    EXPECT_EQ(buyActive.count, 0) << "the game-start handler removed itself";
}

// The line a resume writes: the task queue's state, the kept auto-play and the camera.
TEST_F(GameControllerTest, KeyGameStateNamesTheQueueAndTheKeptAutoPlay) {
    GameController* controller = CreateController();
    ASSERT_NE(TaskManager::Instance(), nullptr);
    ASSERT_NE(slot::WheelButtonMgr::Instance(), nullptr);
    slot::WheelButtonMgr::Instance()->SetKeepAutoPlay(true);
    // Held in the queue behind a condition that never holds.
    GameTask::Create([] {}, [] { return false; }, 7)->SetTaskName("Waiting")->Invoke();
    pivotra::KTLogger::Reset();
    KTDebug::EnableDebugLog(true);
    // Cleared last, after the logger has been reset and debug output switched on, so the line
    // found below was written by the call that follows.
    logs_.clear();
    controller->LogKeyGameState();
    const auto line = std::find_if(logs_.begin(), logs_.end(),
                                   [](const std::string& l) { return l.find("[LogKeyGameState]") != std::string::npos; });
    ASSERT_NE(line, logs_.end());
    EXPECT_NE(line->find("total tasks count:1"), std::string::npos) << *line;
    EXPECT_NE(line->find("priority=7, predicate=False"), std::string::npos) << *line;
    EXPECT_NE(line->find("KeepAutoPlay = True"), std::string::npos) << *line;
    EXPECT_NE(line->find("Camera.Status = None"), std::string::npos) << *line;
}

TEST_F(GameControllerTest, AtRestItSleepsAndTheBackKeyActsInTheFrameItGoesDown) {
    GameController* controller = CreateController();
    // Stores the frame number of each back action, so the test can tell when it happened as well
    // as how often.
    std::vector<std::int64_t> backs;
    EventCenter::Invoke(EventNames::OpenWindow,
                        BackInfo{"Window", false, [&] { backs.push_back(engine::Time::frameCount()); }});
    engine().RunFrames(3);
    EXPECT_TRUE(engine::IsAsleep(*controller));
    // A pointer's press wakes it too; the key is what acts.
    engine::Input::InjectPointerDown({10, 10});
    engine::Input::InjectPointerUp({10, 10});
    engine().RunFrames(3);
    EXPECT_TRUE(backs.empty());
    EXPECT_TRUE(engine::IsAsleep(*controller));
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    // The number is read before the frame runs and has to equal the one the callback stores. A
    // controller that woke but acted a frame later would store a different number.
    const std::int64_t pressed = engine::Time::frameCount();
    engine().RunFrame();
    EXPECT_EQ(backs, std::vector<std::int64_t>{pressed});
    engine::Input::InjectKeyUp(engine::KeyCode::Escape);
    engine().RunFrames(3);
    // Releasing the key and running on adds no second action, and the controller has gone back to
    // sleep.
    EXPECT_EQ(backs.size(), 1u);
    EXPECT_TRUE(engine::IsAsleep(*controller));
}

}  // namespace
}  // namespace game::test
