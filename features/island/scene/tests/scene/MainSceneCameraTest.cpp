// The main scene's camera rig as the login loads it: the rig joins the scene's "Camera"
// object and shakes the camera it shows with the shaker the scene put beside it.

#include <gtest/gtest.h>

#include "assets/Shaker.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "features/island/scene/IslandLoader.h"
#include "features/island/scene/tests/scene/SceneFixture.h"
#include "state/GameCamera.h"

namespace game::test {
namespace {

// Loads the scene through MainSceneLoader, then drives one shake through GameCamera and reads the
// result in two places: the Shaker component on the rig's node and the local pose of the camera
// that CameraComponent returns. SetUp awaits Initialize, so the test body starts with the load
// routine finished. The pose at rest is the yardstick for both the jitter and the return.
class MainSceneCameraTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Pack({Bundle("assets/common", {PrefabEntry("MainScene", MainSceneLoader::MainScenePath)})}, false);
        loader_ = engine::GameObject::Create("Background")->AddComponent<MainSceneLoader>();
        Await(loader_->StartRoutine(loader_->Initialize()));
    }
    MainSceneLoader* loader_ = nullptr;
};

TEST_F(MainSceneCameraTest, AHitShakesTheShownCameraAndPutsItBack) {
    ASSERT_NE(loader_->go(), nullptr);
    engine::Transform* rigNode = loader_->go()->transform().Find(IslandScenePrefabs::CameraRigName);
    ASSERT_NE(rigNode, nullptr);
    auto* shaker = rigNode->gameObject().GetComponent<Shaker>();
    ASSERT_NE(shaker, nullptr) << "the scene's rig carries its shaker";
    EXPECT_FALSE(shaker->IsShaking()) << "idle until a hit";

    GameCamera* rig = Global::Camera();
    ASSERT_NE(rig, nullptr);
    // Rig movement still playing would change the pose between this record and the final
    // comparison, so the rest values wait for it to end.
    RunUntil([rig] { return !rig->IsPlaying(); });
    engine::Camera* shown = rig->CameraComponent();
    ASSERT_NE(shown, nullptr);
    engine::Transform& cam = shown->transform();
    const engine::Vector3 rest = cam.localPosition();
    const engine::Quaternion restRotation = cam.localRotation();

    // The handle is kept and not awaited yet, so the checks below can look at the middle of the
    // shake.
    engine::RoutineHandle shake = rig->StartRoutine(rig->Shake(0.4f));
    engine().RunFrames(3);
    EXPECT_TRUE(rig->IsShaking());
    EXPECT_TRUE(shaker->IsShaking());
    EXPECT_NE(cam.localPosition(), rest) << "the camera jitters during the shake";
    Await(shake);
    EXPECT_FALSE(rig->IsShaking());
    EXPECT_FALSE(shaker->IsShaking());
    // Compared without a tolerance: a small leftover offset would add up over repeated shakes.
    EXPECT_EQ(cam.localPosition(), rest);
    EXPECT_EQ(cam.localRotation(), restRotation);
}

}  // namespace
}  // namespace game::test
