// The start-up sequence: the launch link always, the features' greetings only outside
// the novice tutorial.

#include <gtest/gtest.h>

#include "state/GameStateMgr.h"
#include "state/TaskManager.h"
#include "client/DeepLinkMgr.h"
#include "client/GameStartTask.h"
#include "client/tests/game/GameFixture.h"
#include "engine/GameObject.h"

namespace game::test {
namespace {

struct Host : engine::Component {};

class GameStartTaskTest : public GameTest {
protected:
    int Mentions(std::string_view text) const {
        return static_cast<int>(std::count_if(errors_.begin(), errors_.end(),
                                              [&](const std::string& e) { return e.find(text) != std::string::npos; }));
    }
    void RunSequence() {
        DeepLinkMgr::Reset();
        int launches = 0;
        DeepLinkMgr::Instance().LaunchDataSource = [&launches] {
            ++launches;
            return std::string();
        };
        auto* go = engine::GameObject::Create("GameController");
        go->AddComponent<GameStateMgr>();
        go->AddComponent<TaskManager>();
        auto handle = go->AddComponent<Host>()->StartRoutine(GameStartTask::Run());
        RunUntil([&] { return !handle.IsRunning(); });
        launchReads_ = launches;
        engine::Destroy(go);
        engine().RunFrame();
        DeepLinkMgr::Reset();
    }
    int launchReads_ = 0;
};

TEST_F(GameStartTaskTest, NoviceTutorialGetsOnlyTheLaunchLink) {
    Global::gameStatus = GameStatus::Playing;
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

}  // namespace
}  // namespace game::test
