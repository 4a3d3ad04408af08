#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/PlainSingleton.h"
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

}  // namespace
}  // namespace test
}  // namespace game
