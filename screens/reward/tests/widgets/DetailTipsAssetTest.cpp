// The detail bubble's built asset: made through the shared load, its parts found, its
// reward row's template taken as the first item, hidden until shown.

#include <string>

#include "assets/GameAssets.h"
#include "assets/tests/AssetsFixture.h"
#include "core/CoroutineProxy.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardPreviewDetailTips.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/reward/RewardPreviewPrefabs.h"

namespace game::test {
namespace {

class DetailTipsAssetTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        RewardPreviewDetailTips::ResetForTests();
        RegisterRewardPreviewPrefabs();
        Pack({Bundle("assets/gainreward", {{{"name", "RewardPreviewDetailTips"},
                                            {"kind", "Prefab"},
                                            {"prefab", RewardPreviewDetailTips::AssetPath}}})});
        LoadManifest();
        engine::GameObject::Create("GameManager")->AddComponent<GameAssets>();
    }
    void TearDown() override {
        RewardPreviewDetailTips::ResetForTests();
        AssetsTest::TearDown();
    }
};

TEST_F(DetailTipsAssetTest, TheBuiltBubbleHasEveryPart) {
    RewardPreviewDetailTips* tips = nullptr;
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

}  // namespace
}  // namespace game::test
