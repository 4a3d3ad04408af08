// The scratch-card hint on the virtual clock against registered targets and windows
// opened in the window manager: without its item it ends at the finger; running, it ends
// in the first frame the item hides or a window that is not a scratch-card window is on
// top; the manager's flag marks it while it lasts.

#include "engine/GameObject.h"
#include "features/events/scratchcard/ScratchCardGuide.h"
#include "features/events/scratchcard/ScratchCardMgr.h"
#include "features/guide/tests/GuideScriptFixture.h"
#include "ui/WindowBase.h"
#include "ui/WindowManager.h"

namespace game::test {
namespace {

using scratchcard::ScratchCardMgr;

class ScratchCardGuideTest : public GuideScriptTest {
protected:
    void SetUp() override {
        GuideScriptTest::SetUp();
        UseTables({}, {GuideTargetID::ScratchCardItem});
        scratchcard::ScratchCardGuide::Register();
        scratch_ = managers_->AddComponent<ScratchCardMgr>();
        windows_ = managers_->AddComponent<UIManager>();
        Frames(1);
    }
    // A window of `id` on top of the open list.
    UIWin* OpenFake(WinID id) {
        engine::GameObject* go = engine::GameObject::Create("Win" + std::to_string(static_cast<int>(id)));
        auto* win = go->AddComponent<UIWin>();
        win->ID = id;
        windows_->AddOpenWin(win);
        return win;
    }
    // The guide running with its finger on the item.
    void StartOnItem() {
        OpenFake(WinID::UIScratchCard);
        item_ = Target(GuideTargetID::ScratchCardItem, false);
        mgr_->ActiveGuide(GuideID::ScratchCard);
        RunUntil([&] { return overlay_.Pointed(GuideTargetID::ScratchCardItem); }, 300);
        ASSERT_TRUE(scratch_->isPlayingGuide);
        Frames(3);
        ASSERT_FALSE(Idle()) << "the finger stays while the item shows";
    }

    ScratchCardMgr* scratch_ = nullptr;
    UIManager* windows_ = nullptr;
    engine::GameObject* item_ = nullptr;
};

TEST_F(ScratchCardGuideTest, WithoutItsItemTheGuideEndsAtTheFingerStep) {
    OpenFake(WinID::UIScratchCard);
    mgr_->ActiveGuide(GuideID::ScratchCard);
    EXPECT_TRUE(scratch_->isPlayingGuide);
    RunUntil([&] { return Idle(); }, 300);
    EXPECT_TRUE(overlay_.fingers.empty());
    EXPECT_FALSE(scratch_->isPlayingGuide);
}

TEST_F(ScratchCardGuideTest, TheGuideEndsOnceItsItemHides) {
    StartOnItem();
    EXPECT_EQ(overlay_.maskActive, std::vector<bool>{false}) << "no mask";
    item_->SetActive(false);
    Frames(1);
    EXPECT_FALSE(scratch_->isPlayingGuide) << "ended in the first frame";
    RunUntil([&] { return Idle(); }, 30);
    engine().RunFor(1.0);
    EXPECT_EQ(Reports(GuideID::ScratchCard), 0) << "never reported: it runs each time an item can be scratched";
}

TEST_F(ScratchCardGuideTest, TheGuideLastsOverTheWheelWindowAndEndsUnderAnyOther) {
    StartOnItem();
    OpenFake(WinID::UIScratchCardWheel);
    Frames(3);
    EXPECT_FALSE(Idle());
    OpenFake(WinID::UIMenu);
    Frames(1);
    EXPECT_FALSE(scratch_->isPlayingGuide) << "ended in the first frame";
    RunUntil([&] { return Idle(); }, 30);
}

}  // namespace
}  // namespace game::test
