/*
 * Checks when scene loads take effect, which objects survive them and how competing requests are
 * settled. The fixture registers three scenes whose builders count their runs and create one root
 * each, so a test can tell a load that happened from one that was dropped. A request only becomes
 * a built scene while frames run, so the tests look both before and after RunFrame.
 */
#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/tests/EngineFixture.h"

namespace engine::test {
namespace {

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            static const char* names[] = {"Start", "Login", "Main"};
            // i is captured by value, so each builder keeps its own index: scene 1, Login, raises
            // builds[1] and creates Root1.
            SceneManager::Register(i, names[i], [this, i] {
                ++builds[i];
                GameObject::Create(std::string("Root") + std::to_string(i));
            });
        }
    }
    int builds[3] = {0, 0, 0};
};

TEST_F(SceneTest, LoadTakesEffectAtTheEndOfTheFrameAndKeepsKeptRoots) {
    SceneManager::LoadScene(0);
    engine().RunFrame();
    GameObject* kept = GameObject::Create("GameManager");
    DontDestroyOnLoad(kept);
    GameObject* child = GameObject::Create("Child", &kept->transform());
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // raw pointer would dangle.
    Ref<GameObject> root0(GameObject::Find("Root0"));
    ASSERT_TRUE(root0);
    engine().RunFrames(30);
    // Thirty frames at 60 a second make about 0.5 seconds; the bound leaves room for rounding.
    EXPECT_GT(Time::timeSinceLevelLoad(), 0.4f);

    SceneManager::LoadScene("Login");
    EXPECT_EQ(GameObject::Find("Root1"), nullptr);
    engine().RunFrame();
    EXPECT_FALSE(root0);
    EXPECT_NE(GameObject::Find("Root1"), nullptr);
    EXPECT_EQ(GameObject::Find("GameManager/Child"), child);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Login");
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
}

TEST_F(SceneTest, AsyncLoadFinishesAtLeastOneFrameLater) {
    auto op = SceneManager::LoadSceneAsync(2);
    engine().RunFrame();
    // LoadScene would have landed at the end of this first frame; the asynchronous load needs a
    // second one.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(builds[2], 0);
    engine().RunFrame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->cancelled());
    EXPECT_EQ(builds[2], 1);
}

TEST_F(SceneTest, NewestRequestWinsAndCancelsTheOlder) {
    auto first = SceneManager::LoadSceneAsync(1);
    SceneManager::LoadScene(2);  // replaces the pending asynchronous load
    // A cancelled operation counts as done straight away, before any frame runs, so isDone alone
    // does not mean that the scene was built.
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(first->cancelled());
    engine().RunFrames(3);
    EXPECT_EQ(builds[1], 0);
    EXPECT_EQ(builds[2], 1);

    auto a = SceneManager::LoadSceneAsync(0);
    auto b = SceneManager::LoadSceneAsync(1);
    engine().RunFrames(3);
    EXPECT_TRUE(a->cancelled());
    EXPECT_TRUE(b->isDone());
    EXPECT_FALSE(b->cancelled());
    EXPECT_EQ(builds[0], 0);
    EXPECT_EQ(builds[1], 1);
}

TEST_F(SceneTest, UnknownSceneFailsWithoutDisturbingAPendingLoad) {
    SceneManager::LoadScene(1);
    auto bad = SceneManager::LoadSceneAsync("Nowhere");
    // The unknown name fails at once and logs one error, and the load of scene 1 requested before
    // it still lands.
    EXPECT_TRUE(bad->isDone());
    EXPECT_TRUE(bad->failed());
    engine().RunFrame();
    EXPECT_EQ(builds[1], 1);
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(SceneTest, LoadFromARoutineWhoseHostTheLoadDestroys) {
    class Host : public Component {};
    SceneManager::LoadScene(0);
    engine().RunFrame();
    GameObject* go = GameObject::Create("Loader");
    Host* host = go->AddComponent<Host>();
    bool after = false;
    auto r = [&]() -> Routine {
        auto op = SceneManager::LoadSceneAsync(1);
        co_await op;
        after = true;  // never: the load destroys the host first
    };
    RoutineHandle h = host->StartRoutine(r());
    engine().RunFrames(4);
    EXPECT_FALSE(after);
    EXPECT_FALSE(h.IsRunning());
    // The load completes even though the routine that asked for it is gone.
    EXPECT_EQ(builds[1], 1);
}

TEST_F(SceneTest, KeptHostAwaitsTheLoad) {
    class Host : public Component {};
    GameObject* go = GameObject::Create("Controller");
    DontDestroyOnLoad(go);
    Host* host = go->AddComponent<Host>();
    int doneFrame = -1;
    auto r = [&]() -> Routine {
        co_await SceneManager::LoadSceneAsync(2);
        doneFrame = Time::frameCount();
    };
    host->StartRoutine(r());  // frame 0 asks; the load lands at the end of frame 1
    engine().RunFrames(4);
    EXPECT_EQ(doneFrame, 2);
    EXPECT_NE(GameObject::Find("Root2"), nullptr);
}

TEST_F(SceneTest, DontDestroyOnLoadNeedsARoot) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    // The child is not a root, so this call only logs, and the load destroys the child along with
    // its parent.
    DontDestroyOnLoad(child);
    SceneManager::LoadScene(0);
    Ref<GameObject> ref(child);
    engine().RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(errors_.size(), 1u);  // the warning
}

}  // namespace
}  // namespace engine::test
