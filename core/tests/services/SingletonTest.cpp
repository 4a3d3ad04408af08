#include <gtest/gtest.h>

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
    static inline std::vector<std::string> s_calls;

    void ClearDataAndStatus() override { s_calls.push_back("ClearDataAndStatus"); }
    void OnAwake() override { s_calls.push_back("OnAwake"); }
    void OnDestroyed() override { s_calls.push_back("OnDestroyed"); }
};

class OtherMgr : public ComponentSingleton<OtherMgr> {};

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
    int Answer() override { return 0; }
};
ISampleService& ISampleService::Null() {
    static NullSampleService null;
    return null;
}
ISLAND_SERVICE(ISampleService);

struct Tally : PlainSingleton<Tally, Handout::Reference> {
    int count = 0;
};

namespace test {
namespace {

class SingletonTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        SampleCenterMgr::s_calls.clear();
        DaySigns::Reset();
    }
};

// A manager that registered as itself, but not through a token.
class ProvidingMgr : public ComponentSingleton<ProvidingMgr>, public ISampleService {
public:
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
    EXPECT_EQ(Tally::Instance().count, 0);
}

// One reset reaches both bases, whichever singletons were used.
TEST_F(SingletonTest, TheProcessResetForgetsEverySingleton) {
    DaySigns::Instance()->marks = 4;
    Tally::Instance().count = 5;
    engine::GameObject::Create("GameManager")->AddComponent<SampleCenterMgr>();
    ASSERT_NE(SampleCenterMgr::Instance(), nullptr);
    ProcessState::ResetAll();
    EXPECT_EQ(SampleCenterMgr::Instance(), nullptr);
    EXPECT_FALSE(DaySigns::HasInstance());
    EXPECT_FALSE(Tally::HasInstance());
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
    EXPECT_TRUE(Services::Has<ISampleService>());
    EXPECT_TRUE(Services::Refused().empty());
}

}  // namespace
}  // namespace test
}  // namespace game
