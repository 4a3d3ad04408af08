// The mining guide: its line, then the drag from the prop area to the block until the
// player digs; leaving the mining window during the drag ends it without its last line.

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/GameObject.h"
#include "features/events/mining/MinecraftGuide.h"
#include "features/guide/tests/GuideScriptFixture.h"
#include "ui/WindowBase.h"
#include "ui/WindowManager.h"

namespace game::test {
namespace {

class MinecraftGuideTest : public GuideScriptTest {
protected:
    void SetUp() override {
        GuideScriptTest::SetUp();
        UseTables({mining::MinecraftGuide::FirstDialog, mining::MinecraftGuide::LastDialog}, {});
        ui_ = managers_->AddComponent<UIManager>();
        mining::MinecraftGuide::Register();
        window_ = engine::GameObject::Create("UIMinecraft")->AddComponent<UIWin>();
        window_->ID = WinID::UIMinecraft;
        // The guide speaks only while this window is listed as open, so every test starts from
        // here and takes it off when needed.
        ui_->AddOpenWin(window_);
        prop_ = engine::GameObject::Create("Props");
        block_ = engine::GameObject::Create("Block");
    }
    void TearDown() override {
        // Covers the window even when a test has already taken it off the open list.
        for (engine::GameObject* go : {&window_->gameObject(), prop_, block_}) engine::Destroy(go);
        GuideScriptTest::TearDown();
    }
    void Activate(std::vector<std::any> keyPoints) { mgr_->ActiveGuide(GuideID::Minecraft, keyPoints); }
    // Counts repeats, so a line said twice fails an expectation of 1.
    int Said(int id) const { return static_cast<int>(std::count(overlay_.dialogs.begin(), overlay_.dialogs.end(), id)); }

    UIManager* ui_ = nullptr;
    UIWin* window_ = nullptr;
    engine::GameObject* prop_ = nullptr;
    engine::GameObject* block_ = nullptr;
};

TEST_F(MinecraftGuideTest, LeavingTheMiningWindowDuringTheDragEndsItWithoutTheLastLine) {
    Activate({&prop_->transform(), &block_->transform()});
    Frames(10);
    ASSERT_FALSE(Idle());
    EXPECT_EQ(Said(mining::MinecraftGuide::FirstDialog), 1);
    // Guards the back() below, which is undefined on an empty vector.
    ASSERT_FALSE(overlay_.maskActive.empty());
    EXPECT_FALSE(overlay_.maskActive.back()) << "the drag runs outside the mask";
    Frames(30);
    EXPECT_FALSE(Idle()) << "no dig yet";
    // Removed only after the first line and during the drag; the script must then finish by
    // itself, as no dig ever comes.
    ui_->RemoveOpenWin(window_);
    RunUntil([&] { return Idle(); }, 60);
    EXPECT_EQ(Said(mining::MinecraftGuide::LastDialog), 0);
}

TEST_F(MinecraftGuideTest, WithoutBothKeyPointsOnlyTheFirstLine) {
    // The second key point holds an int instead of a transform, so there is no block to drag to
    // and the script ends after its first line.
    Activate({&prop_->transform(), std::any(3)});
    RunUntil([&] { return Idle(); }, 60);
    EXPECT_EQ(Said(mining::MinecraftGuide::FirstDialog), 1);
    EXPECT_EQ(Said(mining::MinecraftGuide::LastDialog), 0);
}

TEST_F(MinecraftGuideTest, NothingOffTheMiningWindow) {
    // Closed before the guide starts, so even the first line stays unsaid.
    ui_->RemoveOpenWin(window_);
    Activate({&prop_->transform(), &block_->transform()});
    RunUntil([&] { return Idle(); }, 60);
    EXPECT_TRUE(overlay_.dialogs.empty());
}

}  // namespace
}  // namespace game::test
