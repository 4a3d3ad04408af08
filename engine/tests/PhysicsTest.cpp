/*
 * Runs raycasts, rigid body steps and contact reports against a small scene built inside a test
 * engine. The ray tests place boxes and query them at once, without running a frame. The body
 * tests attach small script components and run frames, reading back what those scripts counted or
 * recorded. Query settings are static, so the fixture resets them after a test.
 */
#include <gtest/gtest.h>

#include "engine/Physics.h"
#include "engine/Screen.h"
#include "engine/Time.h"

#include <string>
#include <vector>
#include "engine/tests/EngineFixture.h"

namespace engine::test {
namespace {

class PhysicsTest : public EngineTest {
protected:
    // Physics settings such as queriesHitTriggers are static and outlive the test's objects, so
    // they are reset here before the engine fixture's own teardown.
    void TearDown() override {
        Physics::Reset();
        EngineTest::TearDown();
    }
    // Makes a named object with a box centred on `at`. With the default size a face lies half a
    // unit from the centre, which is where the expected distances come from.
    BoxCollider* Box(const char* name, Vector3 at, Vector3 size = {1, 1, 1}) {
        GameObject* go = GameObject::Create(name);
        go->transform().set_position(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->set_size(size);
        return box;
    }
};

// The ray runs along z from the origin. Near spans z 4.5 to 5.5 and Far 9.5 to 10.5, so the hit is
// at 4.5 although Far was created first. Aside spans x 2.5 to 3.5 and is missed, which leaves two
// hits for RaycastAll.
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
    // The object is switched off before its collider is switched on again: an enabled collider on
    // an inactive object must still be passed over, leaving Far as the one hit.
    near->gameObject().SetActive(false);
    near->set_enabled(true);
    EXPECT_EQ(Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}).size(), 1u);
}

TEST_F(PhysicsTest, BoxesTurnAndScaleWithTheirObjectsAndLayersFilter) {
    BoxCollider* b = Box("Turned", {0, 0, 10}, {4, 1, 1});
    // The size of 4 along x becomes 4 along z, so the box spans z 8 to 12 and the ray from the
    // origin meets it at 8.
    b->transform().set_eulerAngles({0, 90, 0});  // the long side now lies along z
    // Height 1 times scale 2 gives a half height of 1: the ray at 0.9 hits and the one at 1.1
    // misses.
    b->transform().set_localScale({1, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 8, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({{0, 0.9f, 0}, {0, 0, 1}}, hit));  // within the doubled height
    EXPECT_FALSE(Physics::Raycast({{0, 1.1f, 0}, {0, 0, 1}}, hit));
    EXPECT_FALSE(Physics::Raycast({{0, 0, 10}, {0, 0, 1}}, hit)) << "starting inside does not hit";

    // The last argument is a bit mask of layers: 1 << 0 leaves out layer 8, 1 << 8 picks it.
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
    // Projecting the ship's centre and casting back through that point checks that the two camera
    // conversions undo each other.
    const Vector3 shipOnScreen = cam->WorldToScreenPoint({4, 4, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(shipOnScreen), hit, 100));
    EXPECT_EQ(hit.gameObject()->name(), "Ship");
    // Expected to be the middle of the screen as Screen::Reset leaves it, so the ray runs straight
    // down z to the origin.
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay({540, 960, 0}), hit, 100));
    EXPECT_EQ(hit.gameObject()->name(), "Island");
    EXPECT_FALSE(Physics::Raycast(cam->ScreenPointToRay({10, 10, 0}), hit, 100));
}


// Adds a constant force in every fixed step, as a thrown object's script does.
class Pusher : public Component {
public:
    Vector3 force;
    Vector3 startVelocity;
    int steps = 0;
    // A body is simulated from the step after it is enabled, a script from its Start:
    // the run is counted from here.
    void Start() override {
        // Setting velocity and position here discards whatever the body did before its script
        // started.
        gameObject().GetComponent<Rigidbody>()->velocity = startVelocity;
        transform().set_position({});
    }
    void FixedUpdate() override {
        gameObject().GetComponent<Rigidbody>()->AddForce(force);
        ++steps;
    }
};

// Keeps the tag of the other side for each contact that begins, so the length of `tags` counts
// reports.
class ContactRecorder : public Component, public ContactListener {
public:
    std::vector<std::string> tags;
    void OnContactEnter(const Contact& contact) override { tags.push_back(contact.otherTag); }
};

TEST_F(PhysicsTest, BodiesMoveInTheFixedStepByForceGravityAndVelocity) {
    const float dt = Time::fixedDeltaTime();
    struct Case {
        const char* what;
        bool gravity, kinematic;
        Vector3 force, startVelocity;
        float mass;
        Vector3 velocityAfter;  // after 10 steps
    };
    // Expected velocity is force / mass * dt * 10 steps: force 2 gives 20 * dt at mass 1 and 5 *
    // dt at mass 4. Gravity of 9.81 gives 98.1 * dt downwards.
    const Case cases[] = {
        {"a force added each step accelerates", false, false, {2, 0, 0}, {}, 1, {20 * dt, 0, 0}},
        {"mass divides the force", false, false, {2, 0, 0}, {}, 4, {5 * dt, 0, 0}},
        {"gravity pulls down", true, false, {}, {}, 1, {0, -98.1f * dt, 0}},
        {"velocity alone keeps the body moving", false, false, {}, {0, 0, 3}, 1, {0, 0, 3}},
        {"a kinematic body stays", true, true, {2, 0, 0}, {0, 0, 3}, 1, {0, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = GameObject::Create("Body");
        auto* body = go->AddComponent<Rigidbody>();
        body->useGravity = c.gravity;
        body->isKinematic = c.kinematic;
        body->mass = c.mass;
        auto* pusher = go->AddComponent<Pusher>();
        pusher->force = c.force;
        pusher->startVelocity = c.startVelocity;
        while (pusher->steps < 10) engine().RunFrame();
        // A frame may hold more than one fixed step, and an eleventh would spoil the expected
        // velocities.
        ASSERT_EQ(pusher->steps, 10);
        EXPECT_NEAR(body->velocity.x, c.velocityAfter.x, 1e-4f);
        EXPECT_NEAR(body->velocity.y, c.velocityAfter.y, 1e-4f);
        EXPECT_NEAR(body->velocity.z, c.velocityAfter.z, 1e-4f);
        EXPECT_EQ(body->pendingForce(), Vector3{}) << "forces last one step";
        // The velocity of 3 is kept but must not move the body.
        if (c.kinematic) {
            EXPECT_EQ(go->transform().position(), Vector3{});
        }
        // The extra frame lets the destroy go through before the next case creates its body.
        Destroy(go);
        engine().RunFrame();
    }
}

// Shell's front face starts at z 0.5 and Island's near face is at 2.5, so at speed 10 they meet
// after 0.2 seconds. After 0.35 seconds the shell is near z 3.5, still overlapping, since it
// leaves only past z 4.
TEST_F(PhysicsTest, AMovingBodyTellsBothSidesOnceWhenItStartsTouchingATaggedCollider) {
    GameObject* shell = GameObject::Create("Shell");
    auto* body = shell->AddComponent<Rigidbody>();
    body->useGravity = false;
    shell->AddComponent<BoxCollider>();
    auto* shellHeard = shell->AddComponent<ContactRecorder>();
    BoxCollider* island = Box("Island", {0, 0, 3});
    island->gameObject().set_tag("Island");
    auto* islandHeard = island->gameObject().AddComponent<ContactRecorder>();
    body->velocity = {0, 0, 10};
    engine().RunFor(0.25);  // overlapping from z 2
    ASSERT_EQ(shellHeard->tags, (std::vector<std::string>{"Island"}));
    // Each side hears the other's tag, and the shell was never given one.
    EXPECT_EQ(islandHeard->tags, (std::vector<std::string>{"Untagged"}));
    engine().RunFor(0.1);
    EXPECT_EQ(shellHeard->tags.size(), 1u) << "still touching: no second report";

    island->set_enabled(false);
    // The shell is parked right on the disabled island, so enabling it later starts a contact
    // without any movement.
    body->velocity = {};
    shell->transform().set_position({0, 0, 3});
    engine().RunFrames(2);
    EXPECT_EQ(shellHeard->tags.size(), 1u) << "a disabled collider is not touched";
    island->set_enabled(true);
    engine().RunFrames(2);
    EXPECT_EQ(shellHeard->tags.size(), 2u) << "touching anew after a separation";
}

}  // namespace
}  // namespace engine::test
