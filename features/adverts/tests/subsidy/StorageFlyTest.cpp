// Storing an advert offer for later: the devserver keeps it, and once the slot page is
// shown its reward's icon appears in the middle of the screen and flies to the
// stored-offer entrance, then goes back to its pool.

#include <gtest/gtest.h>

#include "assets/GlobalAssets.h"
#include "core/ObjectPool.h"
#include "features/adverts/tests/SubsidyFixture.h"
#include "features/reward/PropFlyDestinationAnchor.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "ui/ImageWidgets.h"
#include "ui/WidgetPrefabs.h"

namespace game::test {
namespace {

using Destination = PushRewardInfo::PropFlyDestination;

class StorageFlyTest : public SubsidyTest {
protected:
    std::vector<json> Bundles() const override {
        auto bundles = SubsidyTest::Bundles();
        bundles.push_back({{"name", "assets/common"},
                           {"assets", json::array({{{"name", "SimplePropImageItem"},
                                                    {"kind", "Prefab"},
                                                    {"prefab", SimplePropImageItem::PrefabPath}}})}});
        return bundles;
    }
    void RegisterPrefabs() override {
        SubsidyTest::RegisterPrefabs();
        RegisterWidgetPrefabs();
    }
    void SetUp() override {
        SubsidyTest::SetUp();
        // The flight waits its turn among the game's tasks, which run while input is on.
        managers_->AddComponent<GameStateMgr>();
        managers_->AddComponent<GameStateUtils>();
        managers_->AddComponent<TaskManager>();
        EventCenter::AddListener(
            EventNames::SpriteFly, [this](const std::shared_ptr<PropFlyParam>& fly) { flights_.push_back(fly); }, this);
    }
    // Stores one offer of the scene; the outcomes the caller was told.
    void Store(const std::shared_ptr<SceneSubsidyData>& record, SceneSubsidyWay way = SceneSubsidyWay::Advertising) {
        auto handle = mgr_->StartRoutine(mgr_->TriggerStorageTypeScene(
            record, way, false, [this](bool c, bool s) { outcomes_.push_back(Outcome(c, s)); }));
        RunUntil([&] { return !handle.IsRunning(); });
    }
    std::vector<std::shared_ptr<PropFlyParam>> flights_;
};

TEST_F(StorageFlyTest, AStoredOfferFliesItsIconToTheEntranceOnceTheSlotPageShows) {
    SetEnergy(100);
    Pull({Scene(1, "minecraft")});
    auto record = mgr_->GetSceneData("minecraft");
    RunUntil([&] { return adverts_->IsAdvertisingEnable("minecraft"); });
    record->extraReportParam = "later";
    wheel_.onWheel = false;
    Store(record);
    EXPECT_EQ(outcomes_, (std::vector<std::string>{Outcome(false, false)})) << "told at once";
    ASSERT_EQ(record->storageList.size(), 1u);
    EXPECT_EQ(record->storageList.front().Param, "later");
    ASSERT_TRUE(record->storageList.front().Reward);
    EXPECT_EQ(record->storageList.front().Reward->RewardCount(), 1);
    Settle();
    EXPECT_TRUE(flights_.empty()) << "the flight waits for the slot page";

    wheel_.onWheel = true;
    RunUntil([&] { return !flights_.empty(); });
    ASSERT_EQ(flights_.size(), 1u);
    const PropFlyParam& fly = *flights_.front();
    EXPECT_EQ(fly.DestinationInfo.Destination, Destination::SceneSubsidyStorage);
    EXPECT_EQ(fly.DestinationInfo.Param, "");
    EXPECT_FALSE(fly.HoldBeforeFly);
    ASSERT_TRUE(fly.FlyGo);
    EXPECT_FALSE(fly.FlyGo->activeSelf()) << "hidden once it has appeared: the flight flies a copy";
    auto* item = fly.FlyGo->GetComponent<SimplePropImageItem>();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->lightGO(), nullptr);
    EXPECT_FALSE(item->lightGO()->activeSelf());

    // The landing hands the icon back: the pool gives the same one out again.
    ASSERT_TRUE(fly.OnFlyDone);
    fly.OnFlyDone();
    EXPECT_EQ(Global::Assets().PropImageItemPool().Retrive(), fly.FlyGo.get());
}

TEST_F(StorageFlyTest, ARefusedStoreKeepsNothingAndFliesNothing) {
    SetEnergy(100);
    Pull({Scene(1, "minecraft")});
    // A scene the server does not know refuses the store.
    Store(mgr_->GetSceneData("unknown"));
    EXPECT_EQ(outcomes_, (std::vector<std::string>{Outcome(false, false)}));
    Settle();
    EXPECT_TRUE(flights_.empty());
    EXPECT_EQ(api_->Calls("videoAD/prePop").size(), 1u);
    EXPECT_TRUE(mgr_->GetSceneData("unknown")->storageList.empty());
}

}  // namespace
}  // namespace game::test
