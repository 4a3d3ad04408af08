// The energy bottle of the no-energy offer against the devserver: made once the server
// opens the offer and the slot page shows, gone when the offer closes, back when it opens
// again; one creation at a time.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "features/adverts/tests/SubsidyFixture.h"
#include "state/Button3D.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"

namespace game::test {
namespace {

// Each test drives the "tili" offer through the fixture's mgr_ and then reads the outcome from two
// sides: the bottle objects under the main scene, and the static Task() and Request() of the
// entrance, which tell a queued creation from a load that is held. OpenTili has to come before
// CloseTili, because the closing claim works on the record that the opening pull brought. Setting
// wheel_.onWheel to false before opening keeps the creation task in the queue.
class EnergyBottleTest : public SubsidyTest {
protected:
    void SetUp() override {
        SubsidyTest::SetUp();
        SetConfig("AdEntranceSwitchByAdStatus", "0");
        managers_->AddComponent<GameStateMgr>();
        tasks_ = managers_->AddComponent<TaskManager>();
    }

    static std::vector<AdvertisingEnergyBottleEntrance*> Bottles() {
        std::vector<AdvertisingEnergyBottleEntrance*> out;
        engine::GameObject* root = engine::GameObject::Find(AdvertisingEnergyBottleEntrance::MainSceneName);
        if (!root) return out;
        // Only direct children are looked at, so a bottle attached deeper in the hierarchy would
        // not be counted.
        for (int i = 0; i < root->transform().childCount(); ++i)
            if (auto* bottle = root->transform().GetChild(i)->gameObject().GetComponent<AdvertisingEnergyBottleEntrance>())
                out.push_back(bottle);
        return out;
    }
    void OpenTili() {
        // Energy 5 lies under the threshold of 10 that the pull sends. A failed ASSERT in this
        // helper leaves only the helper, not the calling test.
        SetEnergy(5);
        Pull({Scene(1, "tili", {{"cfg", {{"param", "10"}}}})});
        ASSERT_TRUE(mgr_->IsTriggerAble("tili"));
    }
    // The no-energy reward that lifts energy above the threshold closes the offer.
    void CloseTili() {
        // 11 is the first value above the threshold of 10, and it must be set before the claim,
        // whose effect compares the two.
        SetEnergy(11);
        ReportShow("tili");
        Claim("tili");
        Settle(3);
        ASSERT_FALSE(mgr_->IsTriggerAble("tili"));
    }

    TaskManager* tasks_ = nullptr;
};

TEST_F(EnergyBottleTest, ComesUnderTheMainSceneOnceTheOfferOpensAndShows) {
    Global::MainScene();
    OpenTili();
    ASSERT_EQ(Bottles().size(), 1u);
    AdvertisingEnergyBottleEntrance* bottle = Bottles().front();
    EXPECT_EQ(AdvertisingEnergyBottleEntrance::Task(), nullptr) << "the task has run";
    EXPECT_NE(AdvertisingEnergyBottleEntrance::Request(), nullptr);
    auto* animator = bottle->_bottleGo->GetComponent<engine::anim::Animator>();
    ASSERT_NE(animator, nullptr);
    bottle->gameObject().GetComponentInChildren<Button3D>()->HandlePointerDown();
    Settle(1);
    EXPECT_EQ(animator->currentStateName(), AdvertisingEnergyBottleEntrance::ANI_CLICK);

    // More refreshes while it stands make no second bottle.
    EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
    // Time must pass before counting, or a second creation still under way would be missed.
    Settle(5);
    EXPECT_EQ(Bottles().size(), 1u);
}

TEST_F(EnergyBottleTest, WaitsForTheSlotPage) {
    wheel_.onWheel = false;
    OpenTili();
    EXPECT_TRUE(Bottles().empty());
    ASSERT_NE(AdvertisingEnergyBottleEntrance::Task(), nullptr);
    EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
    EXPECT_EQ(tasks_->QueuedCount(), 1u) << "one creation task";
    wheel_.onWheel = true;
    Settle(5);
    EXPECT_EQ(Bottles().size(), 1u);
}

TEST_F(EnergyBottleTest, ALogoutForgetsAQueuedBottle) {
    wheel_.onWheel = false;
    OpenTili();
    ASSERT_NE(AdvertisingEnergyBottleEntrance::Task(), nullptr);
    // Task() and Request() are static and outlive both components, so destroying these must also
    // clear what was queued.
    engine::Destroy(mgr_);
    engine::Destroy(tasks_);
    Settle(1);
    EXPECT_EQ(AdvertisingEnergyBottleEntrance::Task(), nullptr) << "the next login may queue its own";
    EXPECT_EQ(AdvertisingEnergyBottleEntrance::Request(), nullptr);
}

TEST_F(EnergyBottleTest, GoesWhenTheOfferClosesAndComesBackWhenItOpensAgain) {
    OpenTili();
    ASSERT_EQ(Bottles().size(), 1u);
    CloseTili();
    EXPECT_TRUE(Bottles().empty());
    EXPECT_EQ(AdvertisingEnergyBottleEntrance::Request(), nullptr);
    EXPECT_EQ(AdvertisingEnergyBottleEntrance::Task(), nullptr);

    SetEnergy(3);
    // No new pull is made: 3 is under 10, and the record already held is enough to ask the server
    // again.
    mgr_->TryTriggerNoEnergyScene();
    Settle();
    ASSERT_TRUE(mgr_->IsTriggerAble("tili"));
    EXPECT_EQ(Bottles().size(), 1u) << "a reopened offer shows the bottle again";
}

TEST_F(EnergyBottleTest, AFailedLoadLeavesTheWayOpen) {
    // The prefab must be gone before the offer opens, because opening starts the load. OpenTili
    // still asserts an open offer, so the missing bottle comes from the load and not from a gate.
    engine::assets::PrefabRegistry::Unregister(AdvertisingEnergyBottleEntrance::AssetPath);
    OpenTili();
    EXPECT_TRUE(Bottles().empty());
    EXPECT_EQ(AdvertisingEnergyBottleEntrance::Request(), nullptr);
    EXPECT_EQ(AdvertisingEnergyBottleEntrance::Task(), nullptr);
}

}  // namespace
}  // namespace game::test
