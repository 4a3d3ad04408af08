/*
 * Exercises the singleton bases: managers that are components and take their class's slot when
 * created, and plain objects made at first use and handed out shared or by reference. The sample
 * types record their hooks in statics, which outlive a test and are set back before each one.
 * Destroying an object takes effect only in a frame, so several cases run one before they look
 * again. The closing cases tie the slots to the process reset and a manager's end to the service
 * registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/PlainSingleton.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"

namespace game {

// Managers live in namespace game; their log tag drops it.
class SampleCenterMgr : public ComponentSingleton<SampleCenterMgr> {
public:
    // Static, so the calls can still be read after the component that made them is destroyed.
    static inline std::vector<std::string> s_calls;

    void ClearDataAndStatus() override { s_calls.push_back("ClearDataAndStatus"); }
    void OnAwake() override { s_calls.push_back("OnAwake"); }
    void OnDestroyed() override { s_calls.push_back("OnDestroyed"); }
};

// Has a slot of its own, which stays empty while the other manager's is filled.
class OtherMgr : public ComponentSingleton<OtherMgr> {};

// With the default handout the caller shares ownership, so an object taken before Reset lives on
// for its holder.
struct DaySigns : PlainSingleton<DaySigns> {
    int marks = 0;
};

class ISampleService {
public:
    static constexpr std::string_view ServiceName = "ISampleService";
    static ISampleService& Null();
    virtual ~ISampleService() = default;
    virtual int Answer() = 0;
};
class NullSampleService final : public ISampleService {
public:
    // Answers 0, so the 7 of the real provider below cannot be mistaken for it.
    int Answer() override { return 0; }
};
ISampleService& ISampleService::Null() {
    static NullSampleService null;
    return null;
}
ISLAND_SERVICE(ISampleService);

// Handed out by reference, which keeps nothing alive: a reference taken before Reset must not be
// used after it.
struct Tally : PlainSingleton<Tally, Handout::Reference> {
    int count = 0;
};

// Settings read by a maker of their own; a bad source refuses, and the slot stays empty.
struct Loaded : PlainSingleton<Loaded, Handout::Reference> {
    static inline int makes = 0;
    static inline bool refuse = false;
    static std::unique_ptr<Loaded> Make() {
        // Counted before the refusal, so failed attempts count as well.
        ++makes;
        if (refuse) throw std::invalid_argument("refused");
        auto loaded = std::make_unique<Loaded>();
        // Differs from the member's default, so a test can tell an object built by this maker from
        // one built without it.
        loaded->source = "made";
        return loaded;
    }
    std::string source = "default";
};

// A manager no scene makes: the first Instance() makes it on an object of its own.
class MadeMgr : public ComponentSingleton<MadeMgr, Made::OnFirstUse> {
public:
    static constexpr const char* ObjectName = "MadeMgr";
    static inline int awakes = 0;
    void OnAwake() override { ++awakes; }
    // At logout it goes with its object, and the next use makes a fresh one.
    void Leave() {
        // The slot is emptied first because Destroy waits for a frame. Otherwise an Instance()
        // call in that same frame would hand out the manager that is going.
        LeaveSlot();
        engine::Destroy(&gameObject());
    }
};

// One per process: a second stays asleep and goes.
class OnlyMgr : public ComponentSingleton<OnlyMgr, Made::ByScene, Second::Leaves> {
public:
    // Shared by both instances, so a hook run on the refused second would show up in the counts.
    static inline int awakes = 0, destroys = 0;
    void OnAwake() override { ++awakes; }
    void OnDestroyed() override { ++destroys; }
};

// A panel its creator makes on a hidden object, before it wakes.
class HiddenPanel : public ComponentSingleton<HiddenPanel> {
public:
    static inline int awakes = 0;
    static HiddenPanel* Make(engine::GameObject& hidden) {
        auto* panel = hidden.AddComponent<HiddenPanel>();
        // The object is inactive and the panel has not woken, so the slot is filled by hand;
        // Instance() then finds the panel while it is still hidden.
        Register(panel);
        return panel;
    }
    void OnAwake() override { ++awakes; }
};

namespace test {
namespace {

class SingletonTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // These are set back after the base set-up, in case its reset ends something that still
        // writes to them.
        SampleCenterMgr::s_calls.clear();
        Loaded::makes = 0;
        // A test that stopped early could leave this true, and every later use of Loaded would
        // then throw.
        Loaded::refuse = false;
        MadeMgr::awakes = 0;
        OnlyMgr::awakes = OnlyMgr::destroys = 0;
        HiddenPanel::awakes = 0;
    }
};

// A manager that registered as itself, but not through a token.
class ProvidingMgr : public ComponentSingleton<ProvidingMgr>, public ISampleService {
public:
    // Names itself as the owner, which is what lets its destruction find and withdraw the entry.
    void OnAwake() override { Services::Provide<ISampleService>(*this, this); }
    int Answer() override { return 7; }
};

TEST_F(SingletonTest, InstanceBeforeAnyComponentIsNone) {
    EXPECT_EQ(SampleCenterMgr::Instance(), nullptr);
    EXPECT_TRUE(engine::GameObject::Roots().empty());  // reading made nothing
}

TEST_F(SingletonTest, RegistersAtCreationClearingBeforeAwake) {
    auto* go = engine::GameObject::Create("GameManager");
    auto* mgr = go->AddComponent<SampleCenterMgr>();
    // AddComponent has filled the slot and run the hooks by the time it returns; no frame is
    // needed.
    EXPECT_EQ(SampleCenterMgr::Instance(), mgr);
    EXPECT_EQ(SampleCenterMgr::s_calls, (std::vector<std::string>{"ClearDataAndStatus", "OnAwake"}));
    EXPECT_EQ(OtherMgr::Instance(), nullptr);  // one slot per manager class
    EXPECT_EQ(mgr->LogTag(), "SampleCenterMgr");
}

TEST_F(SingletonTest, NewestComponentWinsAndTheOlderStaysAlive) {
    auto* go = engine::GameObject::Create("GameManager");
    auto* first = go->AddComponent<SampleCenterMgr>();
    auto* second = engine::GameObject::Create("Other")->AddComponent<SampleCenterMgr>();
    EXPECT_EQ(SampleCenterMgr::Instance(), second);
    engine::Ref<SampleCenterMgr> older(first);
    // A destruction asked for earlier would be carried out in this frame, so the older one
    // surviving it shows that it was only displaced from the slot.
    engine().RunFrame();
    EXPECT_TRUE(older);
}

TEST_F(SingletonTest, DestroyedComponentReportsNoneUntilANewOne) {
    auto* go = engine::GameObject::Create("GameManager");
    go->AddComponent<SampleCenterMgr>();
    engine::Destroy(go);
    engine().RunFrame();
    EXPECT_EQ(SampleCenterMgr::Instance(), nullptr);
    EXPECT_EQ(SampleCenterMgr::s_calls.back(), "OnDestroyed");

    auto* again = engine::GameObject::Create("GameManager")->AddComponent<SampleCenterMgr>();
    EXPECT_EQ(SampleCenterMgr::Instance(), again);
}

TEST_F(SingletonTest, PlainSingletonIsCreatedOnceAndResetForgetsIt) {
    auto first = DaySigns::Instance();
    first->marks = 3;
    EXPECT_EQ(DaySigns::Instance(), first);

    DaySigns::Reset();
    auto fresh = DaySigns::Instance();
    // `first` still holds the old object, so its address cannot have been reused and the
    // comparison means something.
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->marks, 0);
    EXPECT_EQ(first->marks, 3);  // a holder keeps its object
}

TEST_F(SingletonTest, AReferenceSingletonHandsOutTheOneObjectUntilReset) {
    Tally& first = Tally::Instance();
    first.count = 2;
    EXPECT_EQ(&Tally::Instance(), &first);
    EXPECT_TRUE(Tally::HasInstance());
    Tally::Reset();
    EXPECT_FALSE(Tally::HasInstance());
    // Checks the content and not the address: once the old object is freed, a new one may land in
    // the same place.
    EXPECT_EQ(Tally::Instance().count, 0);
}

TEST_F(SingletonTest, AMakerOfItsOwnRunsOnceAndARefusalLeavesTheSlotEmpty) {
    EXPECT_EQ(Loaded::Instance().source, "made");
    Loaded::Instance();
    EXPECT_EQ(Loaded::makes, 1);

    Loaded::Reset();
    Loaded::refuse = true;
    // The maker's exception reaches the caller and nothing is stored, so the next use tries again.
    EXPECT_THROW(Loaded::Instance(), std::invalid_argument);
    EXPECT_FALSE(Loaded::HasInstance());
    EXPECT_THROW(Loaded::Instance(), std::invalid_argument) << "refused at each use until replaced";

    auto given = std::make_shared<Loaded>();
    given->source = "given";
    // The slot shares the given object instead of copying it, hence the equal addresses. Replacing
    // with null empties the slot.
    Loaded::Replace(given);
    EXPECT_EQ(&Loaded::Instance(), given.get());
    EXPECT_EQ(Loaded::makes, 3) << "one make, two refusals, none for the given one";
    Loaded::Replace(nullptr);
    EXPECT_FALSE(Loaded::HasInstance());
}

TEST_F(SingletonTest, AManagerMadeOnFirstUseHasAnObjectOfItsOwnUntilItLeaves) {
    EXPECT_FALSE(MadeMgr::HasInstance());
    EXPECT_EQ(MadeMgr::Existing(), nullptr) << "reading makes none";
    MadeMgr& first = MadeMgr::Instance();
    EXPECT_EQ(first.gameObject().name(), "MadeMgr");
    EXPECT_EQ(&MadeMgr::Instance(), &first);
    EXPECT_EQ(MadeMgr::awakes, 1);

    first.Leave();
    EXPECT_FALSE(MadeMgr::HasInstance()) << "gone at once, before its object";
    MadeMgr& fresh = MadeMgr::Instance();
    // The first manager is still in memory until the next frame, so the two addresses are bound to
    // differ.
    EXPECT_NE(&fresh, &first);
    EXPECT_EQ(MadeMgr::awakes, 2);
    engine().RunFrame();
    // The old object went in that frame, and its end must not clear a slot that now belongs to its
    // successor.
    EXPECT_EQ(MadeMgr::Existing(), &fresh);
}

TEST_F(SingletonTest, ASecondOfAManagerThatLeavesNeverWakesAndTheFirstStays) {
    auto* first = engine::GameObject::Create("GameManager")->AddComponent<OnlyMgr>();
    auto* second = engine::GameObject::Create("Other")->AddComponent<OnlyMgr>();
    EXPECT_EQ(OnlyMgr::Instance(), first);
    // Marked for destruction within AddComponent, and so before it could wake: the count of awakes
    // stays at 1.
    EXPECT_TRUE(second->IsDestroyPending());
    EXPECT_EQ(OnlyMgr::awakes, 1);
    engine().RunFrame();
    EXPECT_EQ(OnlyMgr::destroys, 0) << "the second never woke, so it has no shutdown";
    EXPECT_EQ(OnlyMgr::Instance(), first);
}

TEST_F(SingletonTest, APanelRegisteredByItsCreatorWakesWhenShown) {
    engine::GameObject* hidden = engine::GameObject::Create("Panel");
    hidden->SetActive(false);
    HiddenPanel* panel = HiddenPanel::Make(*hidden);
    EXPECT_EQ(HiddenPanel::Instance(), panel);
    EXPECT_EQ(HiddenPanel::awakes, 0);
    hidden->SetActive(true);
    // Activating wakes the panel at once, without a frame, and leaves the slot as its creator set
    // it.
    EXPECT_EQ(HiddenPanel::awakes, 1);
    EXPECT_EQ(HiddenPanel::Instance(), panel);
}

// One reset reaches both bases, whichever singletons were used.
TEST_F(SingletonTest, TheProcessResetForgetsEverySingleton) {
    // Fills one slot of each kind: shared, by reference, with its own maker, a component on an
    // object, a manager made at first use, and a panel that never woke.
    DaySigns::Instance()->marks = 4;
    Tally::Instance().count = 5;
    Loaded::Instance();
    engine::GameObject::Create("GameManager")->AddComponent<SampleCenterMgr>();
    MadeMgr::Instance();
    engine::GameObject* hidden = engine::GameObject::Create("Panel");
    hidden->SetActive(false);
    HiddenPanel::Make(*hidden);
    ASSERT_NE(SampleCenterMgr::Instance(), nullptr);
    ProcessState::ResetAll();
    EXPECT_EQ(SampleCenterMgr::Instance(), nullptr);
    EXPECT_FALSE(MadeMgr::HasInstance());
    EXPECT_EQ(HiddenPanel::Instance(), nullptr) << "registered before it woke, and forgotten all the same";
    EXPECT_FALSE(DaySigns::HasInstance());
    EXPECT_FALSE(Tally::HasInstance());
    EXPECT_FALSE(Loaded::HasInstance());
    // A fresh object, as 4 would mean the old one was still in the slot.
    EXPECT_EQ(DaySigns::Instance()->marks, 0);
}

TEST_F(SingletonTest, AManagersDestructionWithdrawsWhatItProvided) {
    auto* go = engine::GameObject::Create("GameManager");
    go->AddComponent<ProvidingMgr>();
    ASSERT_EQ(Services::Get<ISampleService>().Answer(), 7);
    engine::Destroy(go);
    engine().RunFrame();
    EXPECT_FALSE(Services::Has<ISampleService>());
    // The next one is not refused.
    engine::GameObject::Create("GameManager")->AddComponent<ProvidingMgr>();
    // Had the first entry been left behind, this second manager would be refused and its interface
    // listed in Refused.
    EXPECT_TRUE(Services::Has<ISampleService>());
    EXPECT_TRUE(Services::Refused().empty());
}

}  // namespace
}  // namespace test
}  // namespace game
