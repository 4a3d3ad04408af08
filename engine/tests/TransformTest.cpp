/*
 * Checks how local values, world values and the hierarchy depend on each other: composing through
 * a parent, reparenting with either kind of value kept, sibling order, a refused cycle and the
 * enable callbacks. Expected positions are worked out by hand from parents with simple offsets,
 * turns and scales.
 */
#include <gtest/gtest.h>

#include "engine/tests/EngineFixture.h"

namespace engine::test {
namespace {

// Rotations go through float arithmetic and don't come out exact, hence the tolerance; `what`
// tells which check failed inside a loop.
void ExpectNear(Vector3 a, Vector3 b, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

using TransformTest = EngineTest;

TEST_F(TransformTest, WorldValuesComposeDownTheHierarchy) {
    GameObject* p = GameObject::Create("P");
    p->transform().set_localPosition({10, 0, 0});
    p->transform().set_localEulerAngles({0, 90, 0});
    p->transform().set_localScale({2, 2, 2});
    GameObject* c = GameObject::Create("C", &p->transform());
    c->transform().set_localPosition({0, 0, 1});
    // Yaw 90 turns +z into +x; the parent's scale doubles it.
    ExpectNear(c->transform().position(), {12, 0, 0});
    ExpectNear(c->transform().lossyScale(), {2, 2, 2});
    ExpectNear(p->transform().TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(p->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A vector takes scale and rotation but no position, giving length 2; a direction takes the
    // rotation alone and keeps length 1.
    ExpectNear(p->transform().TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(p->transform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(p->transform().localToWorldMatrix().MultiplyPoint3x4({0, 0, 1}), {12, 0, 0});

    // Back through the parent: less its position this is (0, 5, 0), the yaw leaves y alone, and
    // the scale of 2 halves it to 2.5.
    c->transform().set_position({10, 5, 0});
    ExpectNear(c->transform().localPosition(), {0, 2.5f, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    GameObject* p = GameObject::Create("P");
    p->transform().set_localPosition({5, 0, 0});
    p->transform().set_localScale({2, 2, 2});
    struct Case {
        bool worldPositionStays;
        // With the world position kept, local x is (1 - 5) / 2 = -2; with the local one kept,
        // world x is 5 + 2 * 1 = 7.
        Vector3 local, world;
    } cases[] = {{true, {-2, 0.5f, 0}, {1, 1, 0}}, {false, {1, 1, 0}, {7, 2, 0}}};
    for (const Case& k : cases) {
        GameObject* c = GameObject::Create("C");
        c->transform().set_localPosition({1, 1, 0});
        c->transform().SetParent(&p->transform(), k.worldPositionStays);
        ExpectNear(c->transform().localPosition(), k.local, "local");
        ExpectNear(c->transform().position(), k.world, "world");
        if (k.worldPositionStays) ExpectNear(c->transform().localScale(), {0.5f, 0.5f, 0.5f}, "scale");
    }
}

TEST_F(TransformTest, SiblingOrderAndRoots) {
    GameObject* p = GameObject::Create("P");
    GameObject* a = GameObject::Create("A", &p->transform());
    GameObject* b = GameObject::Create("B", &p->transform());
    GameObject* c = GameObject::Create("C", &p->transform());
    // The order becomes C, A, B, and moving A last then makes it C, B, A.
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(p->transform().GetChild(0), &c->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    a->transform().SetAsLastSibling();
    EXPECT_EQ(p->transform().GetChild(2), &a->transform());
    b->transform().SetParent(nullptr);
    EXPECT_EQ(p->transform().childCount(), 2);
    EXPECT_EQ(GameObject::Roots().back(), b);
    // Roots have sibling indices as well: P is 0, and B, just detached, joins at the end as 1.
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
}

TEST_F(TransformTest, RefusesACycle) {
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C", &p->transform());
    // P would become its own ancestor; the call leaves it a root and records one error.
    p->transform().SetParent(&c->transform());
    EXPECT_EQ(p->transform().parent(), nullptr);
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisables) {
    class Flag : public Component {
    public:
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* c = GameObject::Create("C");
    auto* f = c->AddComponent<Flag>();
    c->transform().SetParent(&off->transform());
    EXPECT_EQ(f->disables, 1);
    c->transform().SetParent(nullptr);
    // The first enable came when the component was added to the active C, the second on leaving
    // the inactive parent.
    EXPECT_EQ(f->enables, 2);
}

}  // namespace
}  // namespace engine::test
