/*
 * Drives an engine frame by frame and checks which callbacks components get, in what order, and
 * what becomes of objects that are disabled, copied, searched for or destroyed. Recorder writes
 * each callback as text into the vector that g_log points at, which the fixture sets to its own
 * log. A test builds objects, calls Take() to collect or drop the entries so far, runs frames and
 * compares the next Take() with the exact sequence expected. g_log must be set before a Recorder
 * gets its first callback and stay set until the last one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/tests/EngineFixture.h"

namespace engine::test {
namespace {

// Not owned: it points at the running test's log and is null between tests.
std::vector<std::string>* g_log = nullptr;

// Records every callback as "name:Hook".
class Recorder : public Component {
public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Runs after the note, so what the callback causes is logged behind this component's own
        // Update, as in "a:Update", "b:Awake".
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnLowMemory() override { Note("LowMemory"); }

    // Empty unless a test sets it. It is handed the recorder itself, so a lambda can reach the
    // component and its object without capturing them.
    std::function<void(Recorder&)> onUpdate;

private:
    // Uses g_log unchecked, so a Recorder may only get callbacks between the fixture's SetUp and
    // the end of its base TearDown.
    void Note(const char* hook) { g_log->push_back(id_ + ":" + hook); }
    std::string id_;
};

// Only Update: must not land in the other per-frame lists.
class UpdateOnly : public Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log = &log;
        Time::set_fixedDeltaTime(1.0f / 60);  // one fixed step per frame
    }
    void TearDown() override {
        // The base goes first, while g_log is still set, so hooks that run during its teardown
        // still have a log to write to.
        EngineTest::TearDown();
        g_log = nullptr;
    }
    // Leaves the log empty, so each call returns just the entries since the one before. Called as
    // a bare statement it drops the noise of the setup.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, OrderOverAFrameAndALife) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(Take(), (Log{"a:Awake", "a:OnEnable"}));  // synchronously, inside AddComponent

    engine().RunFrame();  // the fixed step comes before Start, so it is skipped
    EXPECT_EQ(Take(), (Log{"a:Start", "a:Update", "a:LateUpdate"}));
    engine().RunFrame();
    EXPECT_EQ(Take(), (Log{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));

    Destroy(go);
    EXPECT_EQ(Take(), Log{});  // deferred
    // A marked object still gets one whole frame; OnDisable and OnDestroy come after its
    // LateUpdate.
    engine().RunFrame();
    EXPECT_EQ(Take(), (Log{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    engine().RunFrame();
    EXPECT_EQ(Take(), Log{});
}

// Awake waits for the first activation and runs once: switching off and on again gives only
// OnDisable and OnEnable. Start still waits for the next frame, however often the object was
// toggled before it.
TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    engine().RunFrame();
    EXPECT_EQ(Take(), Log{});
    go->SetActive(true);
    EXPECT_EQ(Take(), (Log{"a:Awake", "a:OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Log{"a:OnDisable", "a:OnEnable"}));
    engine().RunFrame();
    EXPECT_EQ(Take(), (Log{"a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ParentActivityGovernsChildren) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->AddComponent<Recorder>("c");
    Take();
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    // The child is already inactive through its parent, so this changes only its own flag and
    // calls no hook. It then keeps the child off when the parent returns, which is why the log
    // holds a single OnDisable.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Take(), Log{"c:OnDisable"});
    child->SetActive(true);
    EXPECT_EQ(Take(), Log{"c:OnEnable"});
}

// Start is not lost by being disabled in the first frame; it comes in the first frame that finds
// the component enabled. That frame has no FixedUpdate, because the fixed step precedes Start.
TEST_F(LifecycleTest, DisabledComponentIsSkippedAndStartsWhenEnabled) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>("a");
    r->set_enabled(false);
    Take();
    engine().RunFrame();
    EXPECT_EQ(Take(), Log{});
    r->set_enabled(true);
    EXPECT_EQ(Take(), Log{"a:OnEnable"});
    engine().RunFrame();
    EXPECT_EQ(Take(), (Log{"a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject* go = GameObject::Create("A");
    auto* a = go->AddComponent<Recorder>("a");
    engine().RunFrame();
    Take();
    a->onUpdate = [](Recorder& self) {
        // Acts once: without the reset the second frame would add another Recorder.
        self.onUpdate = nullptr;
        self.gameObject().AddComponent<Recorder>("b");
    };
    engine().RunFrame();
    // Awake and OnEnable of b run inside a's Update, but b gets neither Update nor LateUpdate in
    // this frame.
    EXPECT_EQ(Take(), (Log{"a:FixedUpdate", "a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"}));
    engine().RunFrame();
    // Start of b comes before every Update of the frame, yet after the fixed step, so b has no
    // FixedUpdate here while a has one.
    EXPECT_EQ(Take(), (Log{"a:FixedUpdate", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyInsideOwnUpdateFinishesTheFrame) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<Recorder>("a");
    b->AddComponent<Recorder>("b");
    // Tells after the frame whether the object still exists, which the raw pointer cannot.
    Ref<GameObject> ref(a);
    engine().RunFrame();
    Take();
    ra->onUpdate = [](Recorder& self) { Destroy(&self.gameObject()); };
    engine().RunFrame();
    // The object marked in its own Update still gets LateUpdate, and its end comes only after b's
    // LateUpdate too.
    EXPECT_EQ(Take(), (Log{"a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate",
                           "b:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(GameObject::Find("B"), b);
}

// Destroying the parent takes the child and the child's component along, so all three refs turn
// null in the same frame. Until that frame runs, the refs hold and the path still finds the child.
TEST_F(LifecycleTest, DestroyIsDeferredAndRefsTurnNull) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    auto* comp = child->AddComponent<Recorder>("c");
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> compRef(comp);
    Destroy(parent);
    Destroy(parent);  // twice is harmless
    EXPECT_TRUE(parentRef);
    EXPECT_EQ(GameObject::Find("P/C"), child);
    engine().RunFrame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>("a");
    Destroy(r);
    Destroy(&go->transform());  // refused: a transform goes with its object
    engine().RunFrame();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // Although marked before its first frame, the component still gets Start, Update and
    // LateUpdate before it goes.
    EXPECT_EQ(Take(), (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    // The single error is the refusal to destroy the transform.
    EXPECT_EQ(errors_.size(), 1u);
}

// At 1/60 s a frame, 0.5 s is 30 frames: the object is still there after the 29th and gone at the
// end of the 30th.
TEST_F(LifecycleTest, DestroyWithDelayUsesGameTime) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5);
    engine().RunFrames(29);  // 29/60 s
    EXPECT_TRUE(ref);
    engine().RunFrame();
    EXPECT_FALSE(ref);
}

// The second Destroy is called while the frame is already destroying objects. One RunFrame must be
// enough for both, so objects marked during that work are handled in it and not left for the next
// frame.
TEST_F(LifecycleTest, OnDestroyMayDestroyOthersInTheSameFrame) {
    class Chain : public Component {
    public:
        GameObject* next = nullptr;
        void OnDestroy() override {
            if (next) Destroy(next);
        }
    };
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->AddComponent<Chain>()->next = b;
    Ref<GameObject> refB(b);
    Destroy(a);
    engine().RunFrame();
    EXPECT_FALSE(refB);
}

// A hook of an object going with others may reach into them: a window's disable hook
// into a manager's model, with the manager first among the roots, as at quit.
class Watcher : public Component {
public:
    Ref<Component> watched;
    // Belongs to the test and must be set before the first hook runs. Each watcher adds two
    // entries: whether the watched component was alive in OnDisable, then in OnDestroy.
    std::vector<bool>* seen = nullptr;
    void OnDisable() override { seen->push_back(static_cast<bool>(watched)); }
    void OnDestroy() override { seen->push_back(static_cast<bool>(watched)); }
};

// The manager is created, and in the first case also marked, before the window. Freeing objects
// one by one would therefore leave the window's hooks with a null ref; both entries must be true
// in both cases.
TEST_F(LifecycleTest, ObjectsGoingTogetherRunEveryHookBeforeAnyIsFreed) {
    struct Case {
        const char* name;
        bool byFrame;  // destroyed in one frame, or with the engine
    };
    for (const Case& c : {Case{"one frame", true}, Case{"the engine's end", false}}) {
        SCOPED_TRACE(c.name);
        // The watcher is destroyed within the same round, so its pointer to this vector does not
        // outlive it.
        std::vector<bool> seen;
        GameObject* manager = GameObject::Create("Manager");
        auto* model = manager->AddComponent<UpdateOnly>();
        GameObject* window = GameObject::Create("Window");
        auto* watcher = window->AddComponent<Watcher>();
        watcher->watched = Ref<Component>(model);
        watcher->seen = &seen;
        if (c.byFrame) {
            Destroy(manager);
            Destroy(window);
            engine().RunFrame();
        } else {
            // Ends the engine and all its objects at once, with no frame in between, so the hooks
            // have run when this returns.
            engine_.reset();
        }
        EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    }
    engine_ = std::make_unique<Engine>();  // for the fixture's end
}

// At the engine's end a window's disable hook may still tell a manager of another root
// (a banner giving the guide back its spin button): every object is disabled before any
// is destroyed.
TEST_F(LifecycleTest, AtTheEngineEndEveryObjectIsDisabledBeforeAnyIsDestroyed) {
    GameObject::Create("Manager")->AddComponent<Recorder>("manager");
    GameObject::Create("Window")->AddComponent<Recorder>("window");
    engine().RunFrame();
    Take();
    engine_.reset();
    // Two passes, each in the order the roots were created: first every OnDisable, then every
    // OnDestroy.
    EXPECT_EQ(Take(), (Log{"manager:OnDisable", "window:OnDisable", "manager:OnDestroy", "window:OnDestroy"}));
    engine_ = std::make_unique<Engine>();  // for the fixture's end
}

// The note is written before the throw, so a:Update is in the log. The exception costs only the
// rest of that one callback: b still gets its Update, and a itself stays enabled and gets
// LateUpdate.
TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>("a")->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    go->AddComponent<Recorder>("b");
    engine().RunFrame();
    EXPECT_EQ(Take(), (Log{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start", "a:Update",
                           "b:Update", "a:LateUpdate", "b:LateUpdate"}));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("boom"), std::string::npos);
}

// The component on the inactive object was never awoken, so none of these events reach it. Pause,
// focus and low memory arrive at once, outside a frame.
TEST_F(LifecycleTest, ApplicationEventsReachAwokenComponents) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>("a");
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    off->AddComponent<Recorder>("never");
    Take();
    engine().SetPaused(true);
    engine().SetPaused(false);
    engine().SetFocused(false);
    engine().RaiseLowMemory();
    Application::Quit();
    // Quit is only a request: the current frame runs to its end and then sends Quit. The log shows
    // one Update for the five frames asked for, so nothing is ticked after that.
    engine().RunFrames(5);
    EXPECT_EQ(Take(), (Log{"a:Pause", "a:Resume", "a:Blur", "a:LowMemory", "a:Start", "a:Update", "a:LateUpdate",
                           "a:Quit"}));
    EXPECT_TRUE(engine().quitting());
}

TEST_F(LifecycleTest, OnlyOverriddenHooksAreTicked) {
    GameObject* go = GameObject::Create("A");
    auto* u = go->AddComponent<UpdateOnly>();
    engine().RunFrames(3);
    // The first frame runs Start and Update alike, so three frames give three updates.
    EXPECT_EQ(u->updates, 3);
}

TEST_F(LifecycleTest, InstantiateCopiesTheTreeAndRemapsReferences) {
    class Pointer : public Component {
    public:
        Transform* target = nullptr;
        int value = 0;
        // Looks up the copy of the object that target sits on, then takes that copy's transform.
        // It reads target unchecked, so target must be set before the component is copied.
        void RemapReferences(const CloneMap& map) override { target = &map.Map(&target->gameObject())->transform(); }
    };
    GameObject* tmpl = GameObject::CreateTemplate("Tmpl");
    GameObject* child = GameObject::Create("Child", &tmpl->transform());
    child->transform().set_localPosition({1, 2, 3});
    auto* p = tmpl->AddComponent<Pointer>();
    p->target = &child->transform();
    p->value = 7;
    tmpl->AddComponent<Recorder>("t");
    engine().RunFrame();
    EXPECT_EQ(Take(), Log{});  // templates never run
    EXPECT_EQ(GameObject::Find("Tmpl"), nullptr);

    GameObject* parent = GameObject::Create("Parent");
    parent->transform().set_localPosition({10, 0, 0});
    // The copy is live, unlike its template: Awake and OnEnable run before Instantiate returns. It
    // keeps the template's name, hence the path Parent/Tmpl/Child below.
    GameObject* copy = Instantiate(*tmpl, &parent->transform());
    EXPECT_EQ(Take(), (Log{"t:Awake", "t:OnEnable"}));
    EXPECT_EQ(GameObject::Find("Parent/Tmpl/Child"), &copy->transform().GetChild(0)->gameObject());
    auto* cp = copy->GetComponent<Pointer>();
    EXPECT_EQ(cp->value, 7);
    // Without the remapping this would still point into the template.
    EXPECT_EQ(cp->target, copy->transform().GetChild(0));
    // The parent's (10, 0, 0) plus the child's local (1, 2, 3).
    EXPECT_EQ(copy->transform().GetChild(0)->position(), (Vector3{11, 2, 3}));
    EXPECT_EQ(p->target, &child->transform());  // the original is untouched
}

// Holds what cannot be copied, and has no copy of its own.
class Unique : public Component {
public:
    // A unique_ptr member deletes the implicit copy constructor, which is what makes this
    // component impossible to copy.
    std::unique_ptr<int> value = std::make_unique<int>(1);
};

TEST_F(LifecycleTest, ACopyThatLeavesAComponentOutIsReported) {
    AllowIncompleteCopies();
    std::vector<std::string> told;
    // Gets the original object and the component left out; the cast checks that it is the expected
    // one, and any other type would show as "?".
    auto note = [&](const GameObject& original, const Component& component) {
        told.push_back(original.name() + "/" + (dynamic_cast<const Unique*>(&component) ? "Unique" : "?"));
    };
    engine().incompleteCopy += decltype(engine().incompleteCopy)::Listener(note);
    GameObject* tmpl = GameObject::CreateTemplate("Card");
    GameObject* head = GameObject::Create("Head", &tmpl->transform());
    head->AddComponent<Unique>();
    head->AddComponent<UpdateOnly>();
    // Drops errors from the setup, so the count below covers Instantiate alone.
    errors_.clear();

    GameObject* copy = Instantiate(*tmpl);
    GameObject& copiedHead = copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(copiedHead.GetComponent<Unique>(), nullptr);
    EXPECT_NE(copiedHead.GetComponent<UpdateOnly>(), nullptr) << "the rest of the object is copied";
    EXPECT_EQ(told, std::vector<std::string>{"Head/Unique"});
    ASSERT_EQ(errors_.size(), 1u);
    // The whole message is compared, type name and namespaces included, so renaming or moving
    // Unique changes the expected text.
    EXPECT_EQ(errors_[0],
              "Instantiate: a component of 'Head' cannot be copied and was left out (engine::test::(anonymous "
              "namespace)::Unique)");
}

// A bare name matches at any depth, a path starts at a root with or without a leading slash, and
// inactive objects are not found either way. An empty query gives null.
TEST_F(LifecycleTest, FindByNameAndPath) {
    GameObject* canvas = GameObject::Create("GameCanvas");
    GameObject* cam = GameObject::Create("UI Camera", &canvas->transform());
    GameObject* hidden = GameObject::Create("Hidden", &canvas->transform());
    hidden->SetActive(false);
    struct Case {
        const char* query;
        GameObject* expected;
    } cases[] = {
        {"GameCanvas", canvas},       {"UI Camera", cam},  {"GameCanvas/UI Camera", cam},
        {"/GameCanvas/UI Camera", cam}, {"Hidden", nullptr}, {"GameCanvas/Hidden", nullptr},
        {"Missing", nullptr},          {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;
    // Transform::Find sees inactive children.
    EXPECT_EQ(canvas->transform().Find("Hidden"), &hidden->transform());
}

TEST_F(LifecycleTest, GetComponentVariants) {
    GameObject* root = GameObject::Create("R");
    GameObject* mid = GameObject::Create("M", &root->transform());
    GameObject* leaf = GameObject::Create("L", &mid->transform());
    auto* deep = leaf->AddComponent<UpdateOnly>();
    // Turns off the middle object only, which makes the leaf inactive in the hierarchy. Searches
    // then miss its component unless they are passed true to include inactive objects.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<UpdateOnly>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<UpdateOnly>(true), deep);
    // The search upwards starts at the object itself, so the leaf's own transform is found before
    // its parent's.
    EXPECT_EQ(leaf->GetComponentInParent<Transform>(), &leaf->transform());
    EXPECT_EQ(GameObject::FindObjectOfType<UpdateOnly>(true), deep);
    EXPECT_EQ(GameObject::FindObjectOfType<UpdateOnly>(), nullptr);
}

}  // namespace
}  // namespace engine::test
