/*
 * Checks how a camera maps world points to pixels and back, and which camera counts as the main
 * one. The fixture sets a 1000 by 500 screen and makes one untagged camera, which comes first in
 * the scene. The projection tests lean on that screen size, the main camera tests on that order.
 * Depth travels in the z of a screen point, which is what lets a pixel be turned back into a world
 * point.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/tests/EngineFixture.h"

namespace engine::test {
namespace {

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-2f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-2f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

class CameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The expected pixels count on this size, which gives the aspect of 2.
        Screen::SetResolution(1000, 500);
        cam = GameObject::Create("Camera")->AddComponent<Camera>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The resolution is static and would carry over into the next test.
        Screen::Reset();
    }
    Camera* cam = nullptr;
};

TEST_F(CameraTest, ProjectsThroughOrthographicAndPerspectiveViews) {
    struct Case {
        const char* what;
        bool ortho;
        Vector3 world, screen;
    } cases[] = {
        // Orthographic, size 5: 10 units high, 20 wide at aspect 2.
        {"ortho centre", true, {0, 0, 7}, {500, 250, 7}},
        {"ortho corner", true, {10, 5, 3}, {1000, 500, 3}},
        {"ortho left", true, {-5, 0, 1}, {250, 250, 1}},
        // Perspective, 90 degrees: half the view is as high as it is deep.
        {"perspective centre", false, {0, 0, 10}, {500, 250, 10}},
        {"perspective top right", false, {20, 10, 10}, {1000, 500, 10}},
        {"perspective farther is nearer the centre", false, {20, 10, 20}, {750, 375, 20}},
    };
    // Orthographic: x = -5 of a half width of 10 lies a quarter of the way across, at 250.
    // Perspective at depth 20: the view is 20 high and 40 wide to each side, so (20, 10) lands
    // halfway from the centre to the corner, at (750, 375).
    for (const Case& c : cases) {
        cam->set_orthographic(c.ortho);
        cam->set_orthographicSize(5);
        cam->set_fieldOfView(90);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, c.what);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, c.what);
    }
}

TEST_F(CameraTest, FollowsItsTransformAndViewport) {
    cam->transform().set_position({0, 10, 0});
    cam->transform().set_eulerAngles({90, 0, 0});  // looking down
    cam->set_orthographic(true);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {500, 250, 10}, "below");
    // The camera's up is now world +z. The size is left at its default of 5, so a point 5 ahead
    // lies on the top edge.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {500, 500, 10}, "ahead is up");

    cam->set_rect({0.5f, 0, 0.5f, 1});  // the right half of the screen
    EXPECT_EQ(cam->pixelRect(), (Rect{500, 0, 500, 500}));
    // Taken from the camera's own 500 by 500 pixels, not from the screen's 1000 by 500.
    EXPECT_FLOAT_EQ(cam->aspect(), 1);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {750, 250, 10}, "viewport centre");
    Ray r = cam->ScreenPointToRay({750, 250, 0});
    ExpectNear(r.direction, {0, -1, 0}, "down");
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCamera) {
    // The fixture's camera is enabled but has no tag, which is not enough to be the main one.
    EXPECT_EQ(Camera::main(), nullptr);
    auto* other = GameObject::Create("Main")->AddComponent<Camera>();
    other->gameObject().set_tag("MainCamera");
    EXPECT_EQ(Camera::main(), other);
    other->set_enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Disabled cameras are left out, untagged ones are not.
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{cam});
    cam->set_clearFlags(CameraClearFlags::SolidColor);
    cam->set_backgroundColor(Color::black());
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::SolidColor);
}

// The main camera is remembered between changes of the scene: each change below is one
// the answer must follow.
TEST_F(CameraTest, MainFollowsEveryChangeOfTheScene) {
    auto* main = GameObject::Create("Main")->AddComponent<Camera>();
    main->gameObject().set_tag("MainCamera");
    // Also fills the remembered answer, as do the checks between the later changes, so each change
    // meets an answer that has just become wrong.
    ASSERT_EQ(Camera::main(), main);
    main->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "its object deactivated";
    main->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), main);

    GameObject* parent = GameObject::Create("Rig");
    parent->SetActive(false);
    main->transform().SetParent(&parent->transform());
    EXPECT_EQ(Camera::main(), nullptr) << "moved under an inactive object";
    parent->SetActive(true);
    EXPECT_EQ(Camera::main(), main);

    cam->gameObject().set_tag("MainCamera");
    EXPECT_EQ(Camera::main(), cam) << "an earlier camera tagged: the scene's first is the main one";
    cam->set_enabled(false);
    cam->set_enabled(true);
    // Order of enabling would put this camera last; its place in the scene keeps it first.
    EXPECT_EQ(Camera::main(), cam) << "enabled again after the other: still the scene's first";
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{cam, main}));
    cam->gameObject().set_tag("Untagged");
    EXPECT_EQ(Camera::main(), main) << "untagged again";

    Destroy(&main->gameObject());
    // Destroy() takes effect at the end of a frame, so one has to run.
    engine().RunFrames(1);
    EXPECT_EQ(Camera::main(), nullptr) << "destroyed";
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{cam});
}

}  // namespace
}  // namespace engine::test
