#include <gtest/gtest.h>

#include "engine/Physics.h"
#include "engine/Screen.h"
#include "engine/tests/EngineFixture.h"

namespace engine::test {
namespace {

class PhysicsTest : public EngineTest {
protected:
    void TearDown() override {
        Physics::Reset();
        EngineTest::TearDown();
    }
    BoxCollider* Box(const char* name, Vector3 at, Vector3 size = {1, 1, 1}) {
        GameObject* go = GameObject::Create(name);
        go->transform().set_position(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->set_size(size);
        return box;
    }
};

TEST_F(PhysicsTest, TheNearestBoxAlongTheRayIsHit) {
    Box("Far", {0, 0, 10});
    BoxCollider* near = Box("Near", {0, 0, 5});
    Box("Aside", {3, 0, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.gameObject()->name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_EQ(hit.point, (Vector3{0, 0, 4.5f}));
    EXPECT_EQ(hit.normal, (Vector3{0, 0, -1}));
    EXPECT_EQ(Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}).size(), 2u);

    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 4));  // beyond the reach
    near->set_enabled(false);
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Far");
    near->gameObject().SetActive(false);
    near->set_enabled(true);
    EXPECT_EQ(Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}).size(), 1u);
}

TEST_F(PhysicsTest, BoxesTurnAndScaleWithTheirObjectsAndLayersFilter) {
    BoxCollider* b = Box("Turned", {0, 0, 10}, {4, 1, 1});
    b->transform().set_eulerAngles({0, 90, 0});  // the long side now lies along z
    b->transform().set_localScale({1, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 8, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({{0, 0.9f, 0}, {0, 0, 1}}, hit));  // within the doubled height
    EXPECT_FALSE(Physics::Raycast({{0, 1.1f, 0}, {0, 0, 1}}, hit));
    EXPECT_FALSE(Physics::Raycast({{0, 0, 10}, {0, 0, 1}}, hit)) << "starting inside does not hit";

    b->gameObject().set_layer(8);
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit, Physics::kInfinity, 1 << 0));
    EXPECT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit, Physics::kInfinity, 1 << 8));
    b->set_isTrigger(true);
    Physics::set_queriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
}

TEST_F(PhysicsTest, ARayFromACameraThroughAScreenPointPicksTheObjectThere) {
    Screen::Reset();
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->transform().set_position({0, 0, -10});
    Box("Island", {0, 0, 0}, {2, 2, 2});
    Box("Ship", {4, 4, 0});
    const Vector3 shipOnScreen = cam->WorldToScreenPoint({4, 4, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(shipOnScreen), hit, 100));
    EXPECT_EQ(hit.gameObject()->name(), "Ship");
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay({540, 960, 0}), hit, 100));
    EXPECT_EQ(hit.gameObject()->name(), "Island");
    EXPECT_FALSE(Physics::Raycast(cam->ScreenPointToRay({10, 10, 0}), hit, 100));
}

}  // namespace
}  // namespace engine::test
