/*
 * Checks the life of pooled copies of a template: made on demand, handed out, taken back under a
 * container object, and destroyed when the pool is full or torn down. Pools come in a manual form,
 * where each copy is returned by itself, and an automatic form, where one call returns everything
 * that is out. Destruction, warm-up and waiting for a copy to become inactive depend on the
 * engine's frames, so the tests run frames before looking at the outcome.
 */
#include "core/ObjectPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace game::test {
namespace {

class ObjectPoolTest : public ServicesTest {
protected:
    // The base fixture is set up first, before the scene manager and game objects are used. Scene
    // 0 is registered with a function that builds nothing, so the scene tests can load it and find
    // only what the pool itself makes.
    void SetUp() override {
        ServicesTest::SetUp();
        engine::SceneManager::Register(0, "Main", [] {});
        template_ = engine::GameObject::CreateTemplate("RewardIcon");
    }
    engine::GameObject* template_ = nullptr;
};

TEST_F(ObjectPoolTest, RecycledCopyIsHandedOutAgain) {
    // The number limits how many idle copies are kept, and the flag selects the automatic form. A
    // fourth argument, used further down, makes the pool last across scenes.
    ObjectPool pool(template_, 2, false);
    bool isNew = false;
    engine::GameObject* first = pool.Retrive(isNew);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(first->name(), "RewardIcon");
    EXPECT_EQ(first->transform().parent(), nullptr);  // a new copy lands at the root

    pool.Recycle(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &pool.pool()->transform());
    EXPECT_EQ(pool.pool()->transform().parent()->gameObject().name(), "ObjectPool");

    engine::GameObject* again = pool.Retrive(isNew);
    EXPECT_EQ(again, first);
    EXPECT_FALSE(isNew);
    EXPECT_TRUE(again->activeSelf());
    // Counts copies made, not copies handed out: two calls to Retrive were served by one copy.
    EXPECT_EQ(pool.instantiatedCount(), 1);
}

TEST_F(ObjectPoolTest, FullPoolDestroysWhatComesBackAfterTheCallbackSawIt) {
    ObjectPool pool(template_, 2, false);
    int recycled = 0;
    pool.OnRecycle = [&](engine::GameObject*) { ++recycled; };
    // These references turn false once their object is destroyed, so they can be tested after the
    // frame, when a raw pointer would dangle.
    std::vector<engine::Ref<engine::GameObject>> copies;
    for (int i = 0; i < 3; ++i) copies.push_back(pool.Retrive());
    // With a limit of 2, the first two copies become idle and the third is destroyed. OnRecycle
    // runs for all three, so the callback also sees the copy that is not kept.
    for (auto& go : copies) pool.Recycle(go.get());
    EXPECT_EQ(recycled, 3);
    EXPECT_EQ(pool.idleCount(), 2u);
    engine().RunFrame();
    EXPECT_TRUE(copies[0] && copies[1]);
    EXPECT_FALSE(copies[2]);
}

TEST_F(ObjectPoolTest, RecyclingTwiceDoesNotHandOutOneCopyTwice) {
    ObjectPool pool(template_, 5, false);
    auto* go = pool.Retrive();
    pool.Recycle(go);
    // The second call must not add the copy to the idle ones again, or the two Retrive calls below
    // would give the same object to two callers.
    pool.Recycle(go);
    EXPECT_EQ(pool.idleCount(), 1u);
    EXPECT_EQ(pool.Retrive(), go);
    EXPECT_NE(pool.Retrive(), go);
}

TEST_F(ObjectPoolTest, AutomaticPoolTakesEverythingBackInOrder) {
    ObjectPool pool(template_, 5, true);
    std::vector<engine::GameObject*> handedOut, retrieved, recycled;
    pool.OnRetrive = [&](engine::GameObject* go) { retrieved.push_back(go); };
    pool.OnRecycle = [&](engine::GameObject* go) { recycled.push_back(go); };
    for (int i = 0; i < 3; ++i) handedOut.push_back(pool.Retrive());
    pool.Recycle();
    // Both callbacks see the copies in the order they were handed out, and the automatic Recycle
    // keeps that order too.
    EXPECT_EQ(retrieved, handedOut);
    EXPECT_EQ(recycled, handedOut);
    EXPECT_EQ(pool.idleCount(), 3u);
    pool.Recycle();  // nothing is out any more
    EXPECT_EQ(recycled.size(), 3u);
}

TEST_F(ObjectPoolTest, WrongRecyclingFormIsLoggedAndChangesNothing) {
    ObjectPool automatic(template_, 5, true);
    auto* go = automatic.Retrive();
    automatic.Recycle(go);
    // Both ways of returning a single copy are refused on an automatic pool, each with one log
    // line, so the count is 2 and the copy stays out.
    automatic.RecycleOnDeactive(go);
    EXPECT_EQ(Logged("This pool is Auto Recycle. Call ObjectPool.Recycle()."), 2);
    EXPECT_EQ(automatic.idleCount(), 0u);

    ObjectPool manual(template_, 5, false);
    manual.Retrive();
    manual.Recycle();
    EXPECT_EQ(Logged("[ObjectPool] This pool is not Auto Recycle"), 1);
    EXPECT_EQ(manual.idleCount(), 0u);
}

TEST_F(ObjectPoolTest, WarmUpMakesOneCopyPerFrameUpToTheSize) {
    ObjectPool pool(template_, 3, false);
    // Starting the routine runs it up to its first wait at once, so one copy is idle before any
    // frame has passed.
    auto handle = pool.poolInstance().StartRoutine(pool.Instantiate(5));
    EXPECT_EQ(pool.idleCount(), 1u);
    engine().RunFrame();  // between frames, the coming frame is the next one
    EXPECT_EQ(pool.idleCount(), 2u);
    engine().RunFrame();
    EXPECT_EQ(pool.idleCount(), 3u);
    // Five copies were asked for but the pool holds 3. The additional frames give the routine time
    // to go past that limit if it did not stop there.
    engine().RunFrames(3);
    EXPECT_EQ(pool.idleCount(), 3u);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(pool.Retrive()->transform().parent() == nullptr);  // handed out from the container
}

TEST_F(ObjectPoolTest, WarmUpCountsCopiesRetriveMade) {
    ObjectPool pool(template_, 10, false);
    pool.Retrive();
    pool.Retrive();
    // The requested 3 is a total that includes the two copies already out, so the warm-up makes
    // only one more and that one is idle.
    auto handle = pool.poolInstance().StartRoutine(pool.Instantiate(3));
    engine().RunFrames(3);
    EXPECT_EQ(pool.instantiatedCount(), 3);
    EXPECT_EQ(pool.idleCount(), 1u);
}

TEST_F(ObjectPoolTest, RecycleOnDeactiveWaitsAtLeastOneFrame) {
    ObjectPool pool(template_, 5, false);
    auto* early = pool.Retrive();
    auto* late = pool.Retrive();
    early->SetActive(false);
    // This copy is already inactive, yet it is not taken back within the call: the idle count is
    // still 0 until a frame has run.
    pool.RecycleOnDeactive(early);
    pool.RecycleOnDeactive(late);
    EXPECT_EQ(pool.idleCount(), 0u);
    engine().RunFrame();  // the wait resumes in the coming frame
    EXPECT_EQ(pool.idleCount(), 1u);
    engine().RunFrames(2);
    // The second copy is still active, so its wait goes on however many frames pass.
    EXPECT_EQ(pool.idleCount(), 1u);
    late->SetActive(false);
    engine().RunFrame();
    EXPECT_EQ(pool.idleCount(), 2u);
}

TEST_F(ObjectPoolTest, SceneChangeTakesTheIdleCopiesAndRetriveMakesNewOnes) {
    ObjectPool pool(template_, 5, false);
    auto* go = pool.Retrive();
    pool.Recycle(go);
    // The scene change destroys the host, the container and the idle copy, while the pool object
    // itself lives on. The next Retrive must notice that its idle copy is gone and make a new one
    // instead of handing out a dead object.
    engine::SceneManager::LoadScene(0);
    engine().RunFrame();
    EXPECT_EQ(engine::GameObject::Find("ObjectPool"), nullptr);
    bool isNew = false;
    auto* fresh = pool.Retrive(isNew);
    EXPECT_TRUE(isNew);
    pool.Recycle(fresh);
    EXPECT_NE(engine::GameObject::Find("ObjectPool"), nullptr);  // a new host and container
    EXPECT_EQ(pool.idleCount(), 1u);
}

TEST_F(ObjectPoolTest, PersistentPoolKeepsItsCopiesAcrossScenes) {
    ObjectPool pool(template_, 5, false, true);
    auto* go = pool.Retrive();
    pool.Recycle(go);
    engine::SceneManager::LoadScene(0);
    engine().RunFrame();
    // Starts as true so that the check below proves Retrive wrote false, and did not just leave
    // the variable alone.
    bool isNew = true;
    EXPECT_EQ(pool.Retrive(isNew), go);
    EXPECT_FALSE(isNew);
    EXPECT_NE(engine::GameObject::Find("UndestoryObjectPool"), nullptr);
}

TEST_F(ObjectPoolTest, DestroyTakesEverythingTheOwnerMade) {
    auto* pool = new ObjectPool(template_, 5, true);
    engine::Ref<engine::GameObject> idle = pool->Retrive();
    engine::Ref<engine::GameObject> out = pool->Retrive();
    pool->Recycle();
    // Leaves one copy out and one idle, so Destroy is tested on both kinds as well as on the
    // container.
    engine::Ref<engine::GameObject> stillOut = pool->Retrive();
    engine::Ref<engine::GameObject> container = pool->pool();
    pool->Destroy();
    delete pool;
    engine().RunFrame();
    EXPECT_FALSE(idle);
    EXPECT_FALSE(out);
    EXPECT_FALSE(stillOut);
    EXPECT_FALSE(container);
}

TEST_F(ObjectPoolTest, APoolGoneBeforeItsWaitEndsStopsTheWait) {
    // The pool ends when this lambda returns, while the copy is still active and its wait is
    // pending. The copy itself outlives the pool.
    auto* go = [&] {
        ObjectPool pool(template_, 5, false);
        auto* copy = pool.Retrive();
        pool.RecycleOnDeactive(copy);
        return copy;
    }();
    // Meets the condition the wait was looking for, so a wait still running would now try to
    // recycle into the destroyed pool.
    go->SetActive(false);
    engine().RunFrames(2);  // the wait must not touch the pool that is gone
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
}  // namespace game::test
