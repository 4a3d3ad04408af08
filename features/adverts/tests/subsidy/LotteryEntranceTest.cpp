// The advert lottery's scene entrance against the devserver: one entrance at a time from
// its packed asset, a tap that offers the lottery only while it may trigger, and the load
// released when the entrance goes.

#include <gtest/gtest.h>

#include "core/CoroutineProxy.h"
#include "core/RaycastHelper.h"
#include "engine/assets/Prefab.h"
#include "features/adverts/AdvertisingLotteryEntrance.h"
#include "features/adverts/tests/SubsidyFixture.h"

namespace game::test {
namespace {

class LotteryEntranceTest : public SubsidyTest {
protected:
    std::vector<json> Bundles() const override {
        std::vector<json> bundles = SubsidyTest::Bundles();
        bundles.front()["assets"].push_back(
            {{"name", "LotteryEntrance"}, {"kind", "Prefab"}, {"prefab", AdvertisingLotteryEntrance::AssetPath}});
        return bundles;
    }
    void RegisterPrefabs() override {
        SubsidyTest::RegisterPrefabs();
        AdvertisingLotteryEntrance::RegisterPrefab();
    }
    // Runs CreateInstance to its end; the entrance it made, if any.
    AdvertisingLotteryEntrance* Create() {
        AdvertisingLotteryEntrance* made = nullptr;
        engine::RoutineHandle run = CoroutineProxy::Start(
            AdvertisingLotteryEntrance::CreateInstance([&made](AdvertisingLotteryEntrance* e) { made = e; }));
        RunUntil([&] { return !run.IsRunning(); });
        return made;
    }
};

TEST_F(LotteryEntranceTest, OneEntranceAtATimeAndItsLoadGoesWithIt) {
    AdvertisingLotteryEntrance* first = Create();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(AdvertisingLotteryEntrance::Request(), nullptr);
    EXPECT_FALSE(AdvertisingLotteryEntrance::IsLoading());
    EXPECT_EQ(Create(), nullptr) << "an entrance exists: none is made";
    first->DestroyEntrance();
    engine().RunFrame();
    EXPECT_EQ(AdvertisingLotteryEntrance::Request(), nullptr);
    AdvertisingLotteryEntrance* again = Create();
    ASSERT_NE(again, nullptr);
    again->DestroyEntrance();
    engine().RunFrame();
}

// The tap is the 3D button's; without a prize list the lottery may not trigger and the tap
// offers nothing.
TEST_F(LotteryEntranceTest, ATapOnTheButtonOffersNothingWhileTheLotteryMayNotTrigger) {
    SetEnergy(100);
    AdvertisingLotteryEntrance* entrance = Create();
    ASSERT_NE(entrance, nullptr);
    auto* button = entrance->gameObject().GetComponentInChildren<RaycastHelper>(true);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->OnClick()) << "the button's click is the entrance's";
    Pull({Scene(3, "lottery")});
    ASSERT_FALSE(mgr_->IsTriggerAble("lottery"));
    const std::size_t before = Paths().size();
    button->OnClick()();
    Settle();
    EXPECT_EQ(Paths().size(), before);
    EXPECT_FALSE(adverts_->IsPlayingAd());
    entrance->DestroyEntrance();
    engine().RunFrame();
}

}  // namespace
}  // namespace game::test
