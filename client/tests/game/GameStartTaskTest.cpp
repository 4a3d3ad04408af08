// The start-up sequence: the launch link always, the features' greetings only outside
// the novice tutorial.

#include <gtest/gtest.h>

#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/TaskManager.h"
#include "client/DeepLinkMgr.h"
#include "client/GameStartTask.h"
#include "client/tests/game/GameFixture.h"
#include "engine/GameObject.h"
#include "platform/AndroidActivity.h"
#include "core/Services.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/championship/ActDataIslanChampion.h"
#include "features/activity/championship/IslandChampionshipMgr.h"
#include "features/shop/ProductMgr.h"
#include "state/tests/WheelPage.h"
#include "ui/tests/TestGuide.h"
#include "interface.pb.h"
#include "table.pb.h"

namespace game::test {
namespace {

// Carries no behaviour; it exists because a routine has to be started on some component.
struct Host : engine::Component {};

class GameStartTaskTest : public GameTest {
protected:
    // Counts captured error lines that contain the text. The tests recognise a greeting step by
    // the error line naming its interface call, and a count rather than a flag also shows that the
    // step ran once and not twice.
    int Mentions(std::string_view text) const {
        return static_cast<int>(std::count_if(errors_.begin(), errors_.end(),
                                              [&](const std::string& e) { return e.find(text) != std::string::npos; }));
    }
    // Runs the whole start-up routine on a fresh object with a headless activity in place, then
    // leaves the number of launch-data reads in launchReads_. The activity must be current before
    // the routine starts, since its recorded calls are what gets counted.
    void RunSequence() {
        auto activity = std::make_shared<platform::AndroidActivityHeadless>();
        platform::AndroidActivityHeadless::SetCurrent(activity);
        auto* go = engine::GameObject::Create("GameController");
        go->AddComponent<GameStateMgr>();
        go->AddComponent<TaskManager>();
        auto handle = go->AddComponent<Host>()->StartRoutine(GameStartTask::Run());
        RunUntil([&] { return !handle.IsRunning(); });
        launchReads_ = static_cast<int>(std::count_if(activity->Calls().begin(), activity->Calls().end(),
                                                      [](const auto& call) { return call.method == DeepLinkMgr::LaunchDataMethod; }));
        // Takes the headless activity out again, because the current activity is a static setting
        // that would otherwise reach the next test.
        platform::AndroidActivityHeadless::SetCurrent(nullptr);
        engine::Destroy(go);
        engine().RunFrame();
    }
    int launchReads_ = 0;
};

TEST_F(GameStartTaskTest, NoviceTutorialGetsOnlyTheLaunchLink) {
    Global::gameStatus = GameStatus::Playing;
    // Step 1 puts the player inside the novice tutorial; the next test leaves the step alone and
    // gets the greetings.
    Global::userData->set_GuideStep(1);
    RunSequence();
    EXPECT_EQ(launchReads_, 1);
    EXPECT_EQ(Mentions("IStartupPacks.AutoShowBigPack"), 0);
    EXPECT_EQ(Mentions("IEarningOnline.ActiveEntranceGuide"), 0);
}

TEST_F(GameStartTaskTest, OutsideTheTutorialEveryStepRuns) {
    Global::gameStatus = GameStatus::Playing;
    RunSequence();
    EXPECT_EQ(launchReads_, 1);
    EXPECT_EQ(Mentions("IStartupPacks.AutoShowBigPack"), 1);
    EXPECT_EQ(Mentions("IEarningOnline.ActiveEntranceGuide"), 1);
}

// The bag's offer is built from its activity and priced from the catalogue: at play it
// still waits for both.
TEST_F(GameStartTaskTest, TheSuperGiftBagWaitsForTheActivityListAndTheCatalogue) {
    WheelPage page;
    Services::Provide<INavigation>(page, &page);
    auto* go = engine::GameObject::Create("GameController");
    go->AddComponent<GameStateMgr>();
    EXPECT_FALSE(GameStartTask::SuperGiftBagReady()) << "no activity list, no catalogue";
    auto* activities = go->AddComponent<activity::ActivityCenterMgr>();
    // An empty response is enough: what counts is that a list has arrived, not what it holds.
    activities->ApplyList(pb::GetActivityDataRsp());
    EXPECT_FALSE(GameStartTask::SuperGiftBagReady()) << "no catalogue";
    EXPECT_FALSE(GameStartTask::ChampionshipRewardReady()) << "no championship manager";
    auto* products = go->AddComponent<ProductMgr>();
    // The catalogue needs two parts, the price configuration and the shop table. They are given
    // one at a time, so the check between them shows that prices alone do not make the bag ready.
    products->OnPriceConfig(std::make_shared<pb::PayPriceConfigAry>());
    EXPECT_FALSE(GameStartTask::SuperGiftBagReady()) << "the prices without the shop table";
    products->ParseShopItemCfg(std::make_shared<pb::ProductInfoConfigAry>());
    EXPECT_TRUE(GameStartTask::SuperGiftBagReady());
    engine::Destroy(go);
    // The frame lets the destruction finish, so the check below sees the managers gone.
    engine().RunFrame();
    EXPECT_FALSE(GameStartTask::SuperGiftBagReady()) << "the managers gone with the login";
    // The page is a local of this test, so it has to leave the service registry before it goes out
    // of scope.
    Services::RemoveAllFor(&page);
}

// An optional guide on screen holds back neither greeting; a forced one holds back the
// championship's reward, and the bag is left to the task queue, which waits out forced
// guides itself.
TEST_F(GameStartTaskTest, OnlyAForcedGuideHoldsBackTheChampionshipReward) {
    TestGuide guide;
    WheelPage page;
    Services::Provide<INavigation>(page, &page);
    Services::Provide<IGuide>(guide, &guide);
    auto* go = engine::GameObject::Create("GameController");
    auto* states = go->AddComponent<GameStateMgr>();
    // The list and both halves of the catalogue are supplied up front, so in the table below the
    // guide is the one thing that varies.
    go->AddComponent<activity::ActivityCenterMgr>()->ApplyList(pb::GetActivityDataRsp());
    auto* products = go->AddComponent<ProductMgr>();
    products->OnPriceConfig(std::make_shared<pb::PayPriceConfigAry>());
    products->ParseShopItemCfg(std::make_shared<pb::ProductInfoConfigAry>());
    auto* champion = go->AddComponent<activity::IslandChampionshipMgr>();
    champion->StartInitData(std::make_shared<activity::ActDataIslanChampion>(pb::ActData()));
    // Setting up the championship data takes frames, and those frames also run the states' start,
    // which turns the content off. That is why the content is switched on after this wait and not
    // before it.
    RunUntil([&] { return champion->Inited(); });
    states->ContentEnabled().SetValue(true, GameStateChannel::Game);

    struct Case {
        bool optional, forced;
        bool championship, bag;
    };
    // The rows read optional, forced, then the expected championship and bag. With {false, true,
    // false, true} a forced guide is showing: the reward must wait while the bag still counts as
    // ready.
    for (const Case& c : {Case{false, false, true, true}, Case{true, false, true, true},
                          Case{false, true, false, true}}) {
        guide.guiding = c.optional;
        guide.forced = c.forced;
        EXPECT_EQ(GameStartTask::ChampionshipRewardReady(), c.championship) << c.optional << c.forced;
        EXPECT_EQ(GameStartTask::SuperGiftBagReady(), c.bag) << c.optional << c.forced;
    }
    engine::Destroy(go);
    engine().RunFrame();
    // Both fakes are locals, so they are unregistered before they go out of scope.
    Services::RemoveAllFor(&guide);
    Services::RemoveAllFor(&page);
}

// The reward is entered through the championship's activity record, which the list
// brings: with the manager set up, at play, the task waits for the list and is not used
// up meanwhile.
TEST_F(GameStartTaskTest, TheChampionshipRewardWaitsForTheActivityList) {
    WheelPage page;
    Services::Provide<INavigation>(page, &page);
    auto* go = engine::GameObject::Create("GameController");
    auto* states = go->AddComponent<GameStateMgr>();
    go->AddComponent<TaskManager>();
    // Everything the reward needs except the activity list is put in place, so the list alone
    // decides when the queued task may run.
    auto* champion = go->AddComponent<activity::IslandChampionshipMgr>();
    champion->StartInitData(std::make_shared<activity::ActDataIslanChampion>(pb::ActData()));
    RunUntil([&] { return champion->Inited(); });
    // The frames ran the states' start, which holds the content off until the game starts.
    states->ContentEnabled().SetValue(true, GameStateChannel::Game);
    constexpr const char* task = "ChampionshipReward";  // this test's own name for the queued step
    int runs = 0;
    // The real readiness check is passed as the task's condition, while the action merely counts.
    // A run count of 1 at the end therefore means the condition held the task back and then let it
    // through once.
    GameTask::Create([&] { ++runs; }, &GameStartTask::ChampionshipRewardReady, TaskPriority::GameStart)
        ->SetTaskName(task)
        ->Invoke();
    // Several frames give the queue repeated chances to run the task too early or to drop it.
    for (int i = 0; i < 3; ++i) engine().RunFrame();
    EXPECT_EQ(runs, 0) << "no activity list";
    EXPECT_TRUE(TaskManager::Instance()->IsTaskInvoke(task)) << "still queued";
    go->AddComponent<activity::ActivityCenterMgr>()->ApplyList(pb::GetActivityDataRsp());
    // One frame after the list arrives is enough for the queue to test the condition again and run
    // the task.
    engine().RunFrame();
    EXPECT_EQ(runs, 1);
    // Having run, the task has left the queue, so it cannot run a second time.
    EXPECT_FALSE(TaskManager::Instance()->IsTaskInvoke(task));
    engine::Destroy(go);
    engine().RunFrame();
    Services::RemoveAllFor(&page);
}

}  // namespace
}  // namespace game::test
