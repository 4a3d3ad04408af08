// The shared stage reward bubble: loaded once, placed at the box tapped last, released
// with the bubble; and the stage order.

#include <algorithm>
#include <vector>

#include "assets/GameAssets.h"
#include "assets/tests/AssetsFixture.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "ui/StageRewardBubble.h"
#include "ui/TapShowItem.h"
#include "ui/tests/UiLayerReset.h"

namespace game::test {
namespace {

// Drives the shared reward bubble through its static Show, OnTapEmpty and Hide, and checks where
// it hangs, how it scales and how many references its asset holds. The fixture registers a small
// prefab under the bubble's path, packs a bundle for it and adds GameAssets; Show then runs as a
// routine on an empty host component. The bubble and its showing index are reached through
// statics, so the tests need no object of their own. The last test sorts plain stage records and
// uses no fixture.
class Host : public engine::Component {};

class StageRewardBubbleTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        engine::assets::PrefabRegistry::Register(StageRewardBubble::AssetPath, [](engine::GameObject& root, const json&) {
            root.AddComponent<engine::ui::RectTransform>();
            root.AddComponent<TapShowItem>();
            root.AddComponent<StageRewardBubble>();
            // The Item child under Rewards is the object that the first test expects back from
            // rewardItemPrefab().
            engine::GameObject* rewards = engine::GameObject::Create("Rewards", &root.transform());
            engine::GameObject::Create("Item", &rewards->transform());
        });
        Pack({Bundle("assets/ui", {{{"name", "StageRewardBubble"}, {"kind", "Prefab"}, {"prefab", "UI/StageRewardBubble"}}})});
        LoadManifest();
        engine::GameObject::Create("GameManager")->AddComponent<GameAssets>();
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    void TearDown() override {
        AssetsTest::TearDown();
    }
    engine::GameObject* Box(const std::string& name) {
        engine::GameObject* box = engine::GameObject::Create(name);
        box->AddComponent<engine::ui::RectTransform>();
        return box;
    }
    // Starts Show on the host and runs the engine until the routine ends. By then the bubble is
    // placed, but its pop-in may still be at scale 0, so a test that wants the final scale has to
    // run on for a while.
    void ShowAt(engine::GameObject* box, int index) {
        engine::RoutineHandle h = host->StartRoutine(StageRewardBubble::Show(&box->transform(), index));
        RunUntil([&] { return !h.IsRunning(); });
    }
    // A path with no request counts as 0, so an asset not yet loaded and one already released read
    // the same.
    static int References() {
        auto it = GameAssets::Requests().find(StageRewardBubble::AssetPath);
        return it == GameAssets::Requests().end() ? 0 : it->second->referencedCount();
    }
    Host* host = nullptr;
};

TEST_F(StageRewardBubbleTest, TheBubbleMovesToTheBoxTappedLastAndPopsUpThere) {
    engine::GameObject* first = Box("Box1");
    engine::GameObject* second = Box("Box2");
    ShowAt(first, 0);
    engine().RunFor(0.5);  // the pop-in
    StageRewardBubble* bubble = StageRewardBubble::Instance();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->transform().parent(), &first->transform());
    EXPECT_EQ(bubble->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(bubble->transform().localScale(), (engine::Vector3{1.3f, 1.3f, 1.3f}));
    EXPECT_TRUE(StageRewardBubble::IsShowing());
    EXPECT_EQ(StageRewardBubble::showingIndex(), 0);
    EXPECT_EQ(bubble->rewardItemPrefab()->name(), "Item");

    // Showing at a second box moves the living bubble instead of loading another: the parent goes
    // from Box1 to Box2 and the index from 0 to 1, while the reference count stays at 1.
    ShowAt(second, 1);
    EXPECT_EQ(bubble->transform().localScale(), (engine::Vector3{0, 0, 0}));  // popping up anew
    engine().RunFor(0.5);
    EXPECT_EQ(bubble->transform().localScale(), (engine::Vector3{1.3f, 1.3f, 1.3f}));
    EXPECT_EQ(StageRewardBubble::Instance(), bubble);  // one bubble, one load
    EXPECT_EQ(References(), 1);
    EXPECT_EQ(bubble->transform().parent(), &second->transform());
    EXPECT_TRUE(StageRewardBubble::IsShowing());
    EXPECT_EQ(StageRewardBubble::showingIndex(), 1);

    StageRewardBubble::OnTapEmpty();
    EXPECT_EQ(StageRewardBubble::showingIndex(), StageRewardBubble::NoShowingIndex);
}

// Hide has to cope with there being no instance, and it must not load one just to hide it.
TEST_F(StageRewardBubbleTest, HideBeforeAnyBubbleOnlyResetsTheIndex) {
    StageRewardBubble::Hide();
    EXPECT_EQ(StageRewardBubble::showingIndex(), StageRewardBubble::NoShowingIndex);
    EXPECT_FALSE(StageRewardBubble::IsShowing());
    EXPECT_EQ(StageRewardBubble::Instance(), nullptr);
    EXPECT_EQ(References(), 0);
}

TEST_F(StageRewardBubbleTest, ADestroyedBubbleReleasesItsAssetAndIsLoadedAgain) {
    engine::GameObject* box = Box("Box");
    ShowAt(box, 2);
    EXPECT_EQ(References(), 1);
    engine::Destroy(box);  // the bubble goes with its box
    engine().RunFrame();
    EXPECT_EQ(StageRewardBubble::Instance(), nullptr);
    EXPECT_EQ(References(), 0);
    // A count of 1 here, not 2, shows that the new load starts from a released asset and does not
    // add to the old reference.
    ShowAt(Box("Other"), 3);
    ASSERT_NE(StageRewardBubble::Instance(), nullptr);
    EXPECT_EQ(References(), 1);
}

// The one comparer serves both as the predicate of std::sort and through Compare, whose result is
// negative when the first id is smaller, as for stages 1 and 3.
TEST(StageRewardItemDataTest, StagesSortById) {
    std::vector<StageRewardItemData> stages{{3, 30, false}, {1, 10, true}, {2, 20, false}};
    std::sort(stages.begin(), stages.end(), StageRewardItemDataCompare::Instance);
    EXPECT_EQ(stages[0].StageId, 1);
    EXPECT_EQ(stages[1].StageId, 2);
    EXPECT_EQ(stages[2].StageId, 3);
    EXPECT_LT(StageRewardItemDataCompare::Instance.Compare(stages[0], stages[2]), 0);
    stages[0].UpdateClaimStatus(false);
    EXPECT_FALSE(stages[0].HasClaim);
}

}  // namespace
}  // namespace game::test
