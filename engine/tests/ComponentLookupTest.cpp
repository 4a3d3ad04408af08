/*
 * Checks that component lookups by class or interface give what a dynamic_cast would, on one
 * object, up and down a hierarchy, on copies and after destruction. The small classes below cover
 * the awkward cases: a base and its derived class, interfaces on either side of the Component
 * part, and two classes of one name in different files. Several lookups are repeated, since an
 * answer is worked out the first time and read back later, and both ways must agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tests/ComponentLookupTwin.h"
#include "engine/tests/EngineFixture.h"

namespace engine::test {
namespace {

class Base : public Component {
public:
    virtual std::string Kind() const { return "base"; }
};
class Derived : public Base {
public:
    std::string Kind() const override { return "derived"; }
};
class Other : public Component {};

// Interfaces that are not components, one of them ahead of the Component part so that
// reaching it moves the pointer backwards.
class IFirst {
public:
    virtual ~IFirst() = default;
    virtual int First() const = 0;
};
class ISecond {
public:
    virtual ~ISecond() = default;
    virtual int Second() const = 0;
};
// With Component between the two interfaces, one object has three different addresses. A lookup
// that handed out the Component address for an interface would call the wrong function, which the
// results 1 and 2 would reveal.
class Both : public IFirst, public Component, public ISecond {
public:
    int First() const override { return 1; }
    int Second() const override { return 2; }
};
// Returns 20 where Both returns 2, so a result tells which of the two was found.
class SecondOnly : public Component, public ISecond {
public:
    int Second() const override { return 20; }
};

// Has the same qualified name as the class in ComponentLookupTwin.cpp, yet is another type. The
// value 1 here against 2 there tells them apart.
class Twin : public Component {
public:
    int side = 1;
};

// Looks its siblings up as it is destroyed.
class DestroyProbe : public Component {
public:
    void OnDestroy() override {
        // Lookups made while the object is being taken down, when some siblings are already gone
        // and others are not.
        seenBase = gameObject().GetComponent<Base>();
        seenBases = gameObject().GetComponents<Base>().size();
        seenOther = gameObject().GetComponent<Other>();
    }
    // Static, so that the results outlive the probe. What these pointers point to may be gone by
    // the time the test reads them, so compare them with null and don't follow them.
    static inline const Base* seenBase = nullptr;
    static inline std::size_t seenBases = 0;
    static inline const Other* seenOther = nullptr;
};

class ComponentLookupTest : public EngineTest {};

// Every lookup twice: the first works its answer out, the second reads it back.
TEST_F(ComponentLookupTest, LookupsAnswerAsDynamicCastDoes) {
    GameObject* go = GameObject::Create("G");
    auto* base = go->AddComponent<Base>();
    auto* both = go->AddComponent<Both>();
    auto* derived = go->AddComponent<Derived>();
    auto* second = go->AddComponent<SecondOnly>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(go->GetComponent<Base>(), base);
        EXPECT_EQ(go->GetComponent<Derived>(), derived);
        EXPECT_EQ(go->GetComponent<Other>(), nullptr);
        // Every object has a Transform, and it comes ahead of the added components, so it is the
        // first match for the common base. It also makes the count below 5: four added and the
        // Transform.
        EXPECT_EQ(go->GetComponent<Component>(), &go->transform());
        EXPECT_EQ(go->GetComponent<Transform>(), &go->transform());
        // A derived object matches its base, and results keep the order of adding.
        EXPECT_EQ(go->GetComponents<Base>(), (std::vector<Base*>{base, derived}));
        EXPECT_EQ(go->GetComponents<Component>().size(), 5u);

        IFirst* first = go->GetComponent<IFirst>();
        // The cast starts from the Component part, as a lookup has to, and serves as the reference
        // answer. It must hold before the pointer is used on the next line.
        ASSERT_EQ(first, dynamic_cast<IFirst*>(static_cast<Component*>(both)));
        EXPECT_EQ(first->First(), 1);
        EXPECT_EQ(go->GetComponents<ISecond>(),
                  (std::vector<ISecond*>{static_cast<ISecond*>(both), static_cast<ISecond*>(second)}));
        EXPECT_EQ(go->GetComponents<ISecond>()[1]->Second(), 20);
        // The same class from its other base, and the lookups through the interface.
        EXPECT_EQ(go->GetComponent<Both>(), both);
        EXPECT_EQ(ComponentCast<ISecond>(static_cast<const Component*>(both)), static_cast<const ISecond*>(both));
        // An unrelated class gives null, also when the cast is asked directly.
        EXPECT_EQ(ComponentCast<Base>(static_cast<Component*>(both)), nullptr);
        EXPECT_EQ(go->GetComponent<Derived>()->Kind(), "derived");
    }
}

TEST_F(ComponentLookupTest, ChildrenParentsAndInactiveObjects) {
    GameObject* root = GameObject::Create("R");
    GameObject* a = GameObject::Create("A", &root->transform());
    GameObject* a1 = GameObject::Create("A1", &a->transform());
    GameObject* b = GameObject::Create("B", &root->transform());
    // The tree is R with children A and B, and A1 below A. A itself carries no added component, so
    // searches have to pass through it.
    auto* rootBase = root->AddComponent<Derived>();
    auto* a1Base = a1->AddComponent<Base>();
    auto* a1Second = a1->AddComponent<SecondOnly>();
    auto* bBase = b->AddComponent<Base>();
    auto* bBoth = b->AddComponent<Both>();

    // This object first, then the children depth-first.
    EXPECT_EQ(root->GetComponentsInChildren<Base>(), (std::vector<Base*>{rootBase, a1Base, bBase}));
    EXPECT_EQ(root->GetComponentsInChildren<ISecond>(),
              (std::vector<ISecond*>{static_cast<ISecond*>(a1Second), static_cast<ISecond*>(bBoth)}));
    EXPECT_EQ(a->GetComponentInChildren<ISecond>(), static_cast<ISecond*>(a1Second));
    // Nothing fits on A1 or A, so the search climbs to the root.
    EXPECT_EQ(a1->GetComponentInParent<Derived>(), rootBase);
    EXPECT_EQ(a1->GetComponentInParent<IFirst>(), nullptr);
    // The search upwards starts with the object itself.
    EXPECT_EQ(b->GetComponentInParent<IFirst>(), static_cast<IFirst*>(bBoth));

    a->SetActive(false);
    // A is inactive, which hides A1 below it as well, though A1's own switch was not touched.
    // Passing true brings it back in its old place in the order.
    EXPECT_EQ(root->GetComponentsInChildren<Base>(), (std::vector<Base*>{rootBase, bBase}));
    EXPECT_EQ(root->GetComponentsInChildren<Base>(true), (std::vector<Base*>{rootBase, a1Base, bBase}));
    // The object the search starts from is itself inactive, so its whole branch is skipped.
    EXPECT_EQ(a->GetComponentInChildren<ISecond>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<ISecond>(true), static_cast<ISecond*>(a1Second));
    // Templates are searched though they are never active.
    GameObject* prefab = GameObject::CreateTemplate("P");
    GameObject::Create("C", &prefab->transform())->AddComponent<Both>();
    EXPECT_EQ(prefab->GetComponentsInChildren<IFirst>().size(), 1u);
}

TEST_F(ComponentLookupTest, CopiesAreFoundAsTheirOriginals) {
    GameObject* prefab = GameObject::CreateTemplate("P");
    prefab->AddComponent<Both>();
    GameObject::Create("C", &prefab->transform())->AddComponent<Derived>();
    GameObject* copy = Instantiate(*prefab);
    Both* both = copy->GetComponent<Both>();
    ASSERT_NE(both, nullptr);
    // The copy must find its own component; an answer remembered for the template must not be
    // handed to it.
    EXPECT_NE(both, prefab->GetComponent<Both>());
    EXPECT_EQ(copy->GetComponent<IFirst>(), static_cast<IFirst*>(both));
    EXPECT_EQ(copy->GetComponent<ISecond>()->Second(), 2);
    Base* childBase = copy->GetComponentInChildren<Base>();
    ASSERT_NE(childBase, nullptr);
    EXPECT_EQ(childBase->Kind(), "derived");
    // The child found belongs to the copy's hierarchy and not to the template's.
    EXPECT_EQ(&childBase->gameObject(), &copy->transform().Find("C")->gameObject());
}

TEST_F(ComponentLookupTest, DestroyedComponentsAreNotFound) {
    GameObject* go = GameObject::Create("G");
    go->AddComponent<Derived>();
    // Added between the other two on purpose, as components are destroyed in the order of adding.
    go->AddComponent<DestroyProbe>();
    go->AddComponent<Other>();
    Destroy(go);
    engine().RunFrame();
    // Destroyed in order: the probe sees the component before it gone, the one after not yet.
    EXPECT_EQ(DestroyProbe::seenBase, nullptr);
    EXPECT_EQ(DestroyProbe::seenBases, 0u);
    // The one result that differs from its initial value, so it also proves that OnDestroy() ran.
    EXPECT_NE(DestroyProbe::seenOther, nullptr);

    GameObject* kept = GameObject::Create("K");
    auto* first = kept->AddComponent<Base>();
    auto* second = kept->AddComponent<Derived>();
    Destroy(first);
    // This lookup succeeds and may be remembered. After the frame the same question must move on
    // to the Derived component.
    EXPECT_EQ(kept->GetComponent<Base>(), first) << "destroyed at the end of the frame";
    engine().RunFrame();
    EXPECT_EQ(kept->GetComponent<Base>(), second);
    EXPECT_EQ(kept->GetComponents<Base>(), std::vector<Base*>{second});
}

// Classes of the same name local to two files are two classes.
TEST_F(ComponentLookupTest, SameNamedLocalClassesStayApart) {
    GameObject* mine = GameObject::Create("Mine");
    GameObject* theirs = GameObject::Create("Theirs");
    auto* twin = mine->AddComponent<Twin>();
    AddOtherTwin(*theirs);
    // The second round asks again once both types have been looked up on both objects. If answers
    // were kept by class name, one Twin would now be found as the other.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(mine->GetComponent<Twin>(), twin);
        EXPECT_EQ(theirs->GetComponent<Twin>(), nullptr);
        EXPECT_EQ(OtherTwinSide(*theirs), 2);
        // 0 means not found. A mix-up of the two classes would read this file's Twin instead.
        EXPECT_EQ(OtherTwinSide(*mine), 0);
    }
}

}  // namespace
}  // namespace engine::test
