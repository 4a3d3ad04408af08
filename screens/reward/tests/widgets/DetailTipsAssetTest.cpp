// The detail bubble's built asset: made through the shared load, its parts found, its
// reward row's template taken as the first item, hidden until shown; and a lucky box's
// preview, opened by a tap on its icon.

#include <string>

#include "assets/GameAssets.h"
#include "assets/tests/AssetsFixture.h"
#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/RewardData.h"
#include "screens/reward/RewardPreviewDetailTips.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/reward/RewardPreviewPrefabs.h"
#include "screens/reward/tests/widgets/FakeLuckyBoxes.h"

namespace game::test {
namespace {

// The bubble goes through the real loading path: its builder is registered, a bundle naming it is
// packed, the manifest is read, and only then is the asset component created. A test can therefore
// call Create as the game does.
class DetailTipsAssetTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        RegisterRewardPreviewPrefabs();
        // The entry takes its prefab path from the class's own constant, so the packed bundle and
        // the class keep naming the same asset.
        Pack({Bundle("assets/gainreward", {{{"name", "RewardPreviewDetailTips"},
                                            {"kind", "Prefab"},
                                            {"prefab", RewardPreviewDetailTips::AssetPath}}})});
        LoadManifest();
        engine::GameObject::Create("GameManager")->AddComponent<GameAssets>();
    }
    void TearDown() override {
        AssetsTest::TearDown();
    }
};

TEST_F(DetailTipsAssetTest, TheBuiltBubbleHasEveryPart) {
    RewardPreviewDetailTips* tips = nullptr;
    // Create hands the bubble over through the callback, which writes to a local variable. The
    // test waits for the routine to end, so that the callback cannot run after that variable is
    // gone.
    engine::RoutineHandle create =
        CoroutineProxy::Start(RewardPreviewDetailTips::Create([&](RewardPreviewDetailTips* made) { tips = made; }));
    RunUntil([&] { return !create.IsRunning(); });
    ASSERT_NE(tips, nullptr);
    EXPECT_NE(tips->TopArrow(), nullptr);
    EXPECT_NE(tips->BottomArrow(), nullptr);
    EXPECT_NE(tips->Title(), nullptr);
    ASSERT_NE(tips->SpecialItem(), nullptr);
    EXPECT_NE(tips->SpecialTips(), nullptr);
    EXPECT_NE(tips->SpecialName(), nullptr);
    ASSERT_NE(tips->RewardsRow(), nullptr);
    ASSERT_EQ(tips->RewardItems().size(), 1u);  // the row's template is its first item
    EXPECT_EQ(tips->RewardItems()[0]->gameObject().name(), "Item");
    EXPECT_FALSE(tips->IsShowing());
}

TEST_F(DetailTipsAssetTest, ATappedBoxPreviewsWhatItHolds) {
    engine::GameObject::Create("Canvas")->AddComponent<engine::ui::RectTransform>();
    auto boxes = std::make_shared<FakeLuckyBoxes>();
    // Registered before the item is set up, so that both the icon and the tap find the fake in
    // place.
    ASSERT_TRUE(Services::Provide<ILuckyBoxes>(boxes, this));
    auto box = std::make_shared<FakeLuckyBoxes::Box>();
    auto entry = [](const std::string& key, std::int64_t num, int subKey = 0) {
        auto reward = std::make_shared<RewardDetailData>();
        reward->propertyItem = {key, subKey};
        reward->minNum = reward->maxNum = num;
        return reward;
    };
    box->Reward.DetailRwardList = {entry("money", 500), entry("tili", 6)};
    box->SpecialReward = entry("pet", 1, 2);
    box->SpecialRewardTips = "3 of 100 won so far";
    // The box number is the sub key of the reward entry: "chestBox" with sub key 4 finds this box,
    // while sub key 9 finds nothing and the fake returns null.
    boxes->boxes[4] = box;

    auto* go = engine::GameObject::Create("Item");
    go->AddComponent<engine::ui::RectTransform>();
    auto* icon = engine::GameObject::Create("Icon", &go->transform());
    icon->AddComponent<engine::ui::RectTransform>();
    icon->AddComponent<engine::ui::Image>();
    // The object was made without a preview component, and Of puts one on it.
    RewardPreviewItem& item = RewardPreviewItem::Of(*go);

    // A box the centre does not know makes no bubble.
    item.SetItem(std::make_shared<RewardDetailData>(*entry("chestBox", 1, 9)));
    item.OnClickButton(false);
    // Loading takes several frames. They are run here so that a bubble on its way would have
    // arrived before the check for none.
    engine().RunFrames(10);
    EXPECT_EQ(item.DetailTips(), nullptr);

    item.SetItem(entry("chestBox", 1, 4));
    // The icon was created without a button; setting a box on the item is what adds one. Invoking
    // its click takes the same way as a player's tap.
    icon->GetComponent<engine::ui::Button>()->onClick().Invoke();
    // The tap only starts the load, so there may be no bubble at first, and then one that is not
    // showing yet. Both are waited for.
    RunUntil([&] { return item.DetailTips() && item.DetailTips()->IsShowing(); });
    RewardPreviewDetailTips& tips = *item.DetailTips();
    // The row starts with its template as the one item and grows to two, one for each entry the
    // box holds. The special reward has its own place and is not counted.
    ASSERT_EQ(tips.RewardItems().size(), 2u);
    EXPECT_EQ(tips.RewardItems()[0]->Data()->PropertyKey(), "money");
    EXPECT_EQ(tips.RewardItems()[1]->Data()->PropertyKey(), "tili");
    EXPECT_EQ(tips.SpecialItem()->Data()->PropertyKey(), "pet");
    EXPECT_EQ(tips.SpecialTips()->text(), "3 of 100 won so far");
    EXPECT_TRUE(tips.Title()->gameObject().activeSelf()) << "titled by the box";
}

}  // namespace
}  // namespace game::test
