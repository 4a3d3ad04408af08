/*
 * Checks a proxy that stands in for a prefab instance until its asset is loaded. Activity, parent,
 * position and angles are set on the proxy at once and read back from the instance after the load.
 * The fixture packs one prefab into a bundle and loads the manifest, so that path loads while
 * another path fails. A load begins with SetActive(true) or with WaitforForLoad run as a routine,
 * and the tests then step frames until it ends. The count in the shared request table shows
 * whether the proxy still holds the asset.
 */
#include <gtest/gtest.h>

#include "assets/SceneObjectProxy.h"
#include "assets/tests/AssetsFixture.h"
#include "core/CoroutineProxy.h"

namespace game::test {
namespace {

using engine::Vector3;

constexpr const char* kShow = "Island/IslandShowEffect";

class SceneObjectProxyTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        engine::assets::PrefabRegistry::Register("Island/IslandShowEffect", [this](engine::GameObject& root, const nlohmann::json&) {
            ++built;
            engine::GameObject::Create("Glow", &root.transform());
        });
        Pack({Bundle("assets/island", {{{"name", "IslandShowEffect"}, {"kind", "Prefab"}, {"prefab", kShow}}})});
        LoadManifest();
    }
    void TearDown() override {
        // Stops routines that a test left running before the base fixture's own teardown.
        CoroutineProxy::StopAll();
        AssetsTest::TearDown();
    }
    static int Held(const std::string& path) {
        // A path with no entry in the table counts as 0, the same as an entry nobody references.
        auto it = GameAssets::Requests().find(path);
        return it == GameAssets::Requests().end() ? 0 : it->second->referencedCount();
    }
    int built = 0;
};

TEST_F(SceneObjectProxyTest, LoadsOnceWhenFirstMadeActive) {
    SceneObjectProxy proxy(kShow);
    proxy.SetActive(false);
    for (int i = 0; i < 5; ++i) engine().RunFrame();
    EXPECT_EQ(Held(kShow), 0);  // never active: nothing loaded

    // Four calls before the load ends must take one reference, not one per SetActive(true). The
    // last call wins, so the instance appears inactive.
    proxy.SetActive(true);
    proxy.SetActive(false);
    proxy.SetActive(true);
    proxy.SetActive(false);  // the instance is made inactive
    EXPECT_EQ(Held(kShow), 1);
    RunUntil([&] { return proxy.sceneObject() != nullptr; });
    EXPECT_FALSE(proxy.sceneObject()->activeSelf());
    EXPECT_FALSE(proxy.activeSelf());
    proxy.SetActive(true);
    EXPECT_TRUE(proxy.sceneObject()->activeSelf());
    EXPECT_EQ(Held(kShow), 1);

    // Destroy gives the reference back and drops the instance, but the proxy stays usable: the
    // next SetActive(true) starts a new load.
    proxy.Destroy();
    EXPECT_EQ(Held(kShow), 0);
    EXPECT_EQ(proxy.sceneObject(), nullptr);
    proxy.SetActive(true);  // loads again
    RunUntil([&] { return proxy.sceneObject() != nullptr; });
    proxy.Destroy();
}

TEST_F(SceneObjectProxyTest, ParentPositionAndAnglesApplyWhenMade) {
    engine::GameObject* parent = engine::GameObject::Create("Island");
    parent->transform().set_position({10, 0, 0});

    SceneObjectProxy local(kShow);
    // The parent stands at x = 10, so the local {1, 2, 3} ends up at world {11, 2, 3}. The order
    // of set_position and SetParent decides this, as the second proxy below shows.
    local.set_position({1, 2, 3});  // before: local to the parent
    local.SetParent(&parent->transform(), false);
    local.set_eulerAngles({0, 90, 0});
    engine::RoutineHandle h = CoroutineProxy::Start(local.WaitforForLoad());
    RunUntil([&] { return !h.IsRunning(); });
    ASSERT_NE(local.sceneObject(), nullptr);
    EXPECT_EQ(local.sceneObject()->transform().parent(), &parent->transform());
    EXPECT_EQ(local.sceneObject()->transform().position(), (Vector3{11, 2, 3}));
    EXPECT_NEAR(local.sceneObject()->transform().eulerAngles().y, 90, 1e-3);

    SceneObjectProxy world(kShow);
    world.SetParent(&parent->transform(), false);
    world.set_position({1, 2, 3});  // after: world coordinates
    h = CoroutineProxy::Start(world.WaitforForLoad());
    RunUntil([&] { return !h.IsRunning(); });
    EXPECT_EQ(world.sceneObject()->transform().position(), (Vector3{1, 2, 3}));
    local.Destroy();
    world.Destroy();
}

TEST_F(SceneObjectProxyTest, AFailedLoadLogsAndLeavesNoInstance) {
    // This path is not in the packed bundle. The routine must still end, or a caller waiting on it
    // would hang. The proxy keeps the activity it was asked for, and the two requests log one line
    // between them.
    SceneObjectProxy proxy("Island/IslandHideEffect");
    proxy.SetActive(true);
    engine::RoutineHandle h = CoroutineProxy::Start(proxy.WaitforForLoad());
    RunUntil([&] { return !h.IsRunning(); });
    EXPECT_EQ(proxy.sceneObject(), nullptr);
    EXPECT_TRUE(proxy.activeSelf());
    EXPECT_EQ(Lines("Load assets failed. Path:Island/IslandHideEffect"), 1);
    proxy.Destroy();
}

}  // namespace
}  // namespace game::test
