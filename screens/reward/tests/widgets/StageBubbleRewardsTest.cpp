// The stage reward bubble of the shared widgets lists a stage's rewards through the
// reward manager's preview service.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assets/GameAssets.h"
#include "assets/tests/AssetsFixture.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardMgr.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/reward/RewardWidgets.h"
#include "ui/StageRewardBubble.h"
#include "ui/TapShowItem.h"

namespace game::test {
namespace {

// An empty component that exists only so the test has something to start a coroutine on.
class Host : public engine::Component {};

// Minimum and maximum are the same number, so the entry stands for a fixed amount and not a range.
RewardDetailPtr Entry(const std::string& key, std::int64_t num) {
    auto entry = std::make_shared<RewardDetailData>();
    entry->propertyItem = {key, 0};
    entry->minNum = entry->maxNum = num;
    return entry;
}

// Sets up the asset and reward services the bubble depends on, then drives the bubble through its
// public Show coroutine. The bubble is reached through a static Instance(), so the fixture keeps
// no pointer to it.
class StageBubbleRewardsTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // The builder stands in for the prefab file and makes the bubble's object tree with a
        // single reward item. It has to be registered before the first Show, which loads the
        // bubble by its asset path.
        engine::assets::PrefabRegistry::Register(StageRewardBubble::AssetPath, [](engine::GameObject& root, const json&) {
            root.AddComponent<engine::ui::RectTransform>();
            root.AddComponent<TapShowItem>();
            engine::GameObject* rewards = engine::GameObject::Create("Rewards", &root.transform());
            engine::GameObject* item = engine::GameObject::Create("Item", &rewards->transform());
            engine::GameObject::Create("Icon", &item->transform())->AddComponent<engine::ui::Image>();
            engine::GameObject::Create("Num", &item->transform())->AddComponent<engine::ui::Text>();
            // Added last, so the reward row and the TapShowItem are already in place however early
            // the bubble looks for them.
            root.AddComponent<StageRewardBubble>();
        });
        // The bundle has to be packed before LoadManifest, so that the manifest being read already
        // lists the bubble prefab.
        Pack({Bundle("assets/ui", {{{"name", "StageRewardBubble"}, {"kind", "Prefab"}, {"prefab", "UI/StageRewardBubble"}}})});
        LoadManifest();
        engine::GameObject::Create("GameManager")->AddComponent<GameAssets>();
        ProvideRewardWidgets(engine::GameObject::Create("RewardMgr")->AddComponent<RewardMgr>());
        host_ = engine::GameObject::Create("Host")->AddComponent<Host>();
        box_ = engine::GameObject::Create("Box");
        box_->AddComponent<engine::ui::RectTransform>();
    }
    void TearDown() override {
        AssetsTest::TearDown();
    }
    // Runs Show to its end before returning, so the caller can inspect the bubble on the next
    // line. A null reward is passed on as it is.
    void ShowAt(std::shared_ptr<const RewardData> reward, int index) {
        engine::RoutineHandle h = host_->StartRoutine(StageRewardBubble::Show(&box_->transform(), std::move(reward), index));
        RunUntil([&] { return !h.IsRunning(); });
    }
    // The keys of the items on show, in order, and how many items there are.
    static std::vector<std::string> Shown(int* total) {
        std::vector<std::string> keys;
        // Instance() is used without a check, so call this only after a bubble has been shown.
        engine::Transform* row = StageRewardBubble::Instance()->rewardParent();
        *total = row->childCount();
        for (int i = 0; i < row->childCount(); ++i) {
            engine::GameObject& item = row->GetChild(i)->gameObject();
            auto* preview = item.GetComponent<RewardPreviewItem>();
            // Hidden items are left over from a larger stage and are skipped here, though they do
            // count in the total. After three rewards and then one, the result is one key with a
            // total of 3.
            if (item.activeSelf() && preview && preview->Data()) keys.push_back(preview->Data()->PropertyKey());
        }
        return keys;
    }

    Host* host_ = nullptr;
    engine::GameObject* box_ = nullptr;
};

}  // namespace

TEST_F(StageBubbleRewardsTest, TheBubbleListsTheStagesRewards) {
    int total = 0;
    ShowAt(std::make_shared<RewardData>(std::vector<RewardDetailPtr>{Entry("money", 100), Entry("tili", 5),
                                                                     Entry("diamond", 2)}),
           1);
    // An ASSERT, so that the test stops here if there is no bubble; Shown would otherwise go
    // through a null pointer.
    ASSERT_NE(StageRewardBubble::Instance(), nullptr);
    EXPECT_EQ(StageRewardBubble::showingIndex(), 1);
    EXPECT_EQ(Shown(&total), (std::vector<std::string>{"money", "tili", "diamond"}));
    EXPECT_EQ(total, 3);

    // A smaller stage reuses the items and hides the rest; no reward hides them all.
    ShowAt(std::make_shared<RewardData>(std::vector<RewardDetailPtr>{Entry("star", 1)}), 2);
    EXPECT_EQ(Shown(&total), std::vector<std::string>{"star"});
    // The total staying at 3 while one key is listed shows that the two spare items were hidden,
    // not destroyed.
    EXPECT_EQ(total, 3);
    ShowAt(nullptr, 3);
    EXPECT_EQ(Shown(&total), std::vector<std::string>{});
    EXPECT_EQ(total, 3);
}

}  // namespace game::test
