// The spend-and-draw window's reward: once the draw has played, the reward window it opens
// takes the player's claim.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Press.h"
#include "features/reward/RewardDisplayInfo.h"
#include "screens/activity/ConsumePrefabs.h"
#include "screens/activity/UIActivityConsume.h"
#include "screens/activity/tests/windows/ActivityWindowsFixture.h"
#include "ui/GameCanvas.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/PrefabWindowTest.h"

namespace game::test {
namespace {

// Opens the spend-and-draw window on a real main canvas, because the claim is pressed by screen
// position and needs something laid out to hit. OpenConsume supplies the window, the test feeds it
// a result, and PressClaim works on the reward window that follows.
class ConsumeDrawRewardTest : public ActivityWindowsTest {
protected:
    void SetUp() override {
        ActivityWindowsTest::SetUp();
        activity::RegisterConsumePrefabs();
        canvas_ = MakeMainGameCanvas();
        root_ = canvas_->GetComponent<GameCanvas>();
    }
    void TearDown() override {
        // The windows go before the canvas that holds them. A window that is already gone leaves
        // an empty reference here and is skipped. The frame run below comes before the base
        // teardown, while the engine is still usable.
        for (const engine::Ref<engine::GameObject>& go : made_)
            if (go) engine::Destroy(go.get());
        engine::Destroy(canvas_);
        engine().RunFrame();
        ActivityWindowsTest::TearDown();
    }
    activity::UIActivityConsume& OpenConsume() {
        auto& win = OpenActiveCopy<activity::UIActivityConsume>(made_, activity::UIActivityConsume::AssetPath, {}, {});
        win.transform().SetParent(&root_->Popup->transform(), false);
        Frames(10);
        return win;
    }
    // A finger's press at the reward window's claim: whether it reached it.
    bool PressClaim() {
        // Without a reward window or its claim object this returns false, so the caller's
        // expectation fails instead of a null being dereferenced.
        UIWin* reward = ui_->GetWinInstance(WinID::UIActivityReward);
        engine::GameObject* claim = reward ? engine::ObjectAt(reward->transform(), "Claim") : nullptr;
        if (!claim) return false;
        const engine::Vector2 at = engine::ui::ScreenCenterOf(*claim);
        const engine::ui::PressReach reach = engine::ui::PressDown(at);
        const bool reached = reach.Reaches(*claim);
        EXPECT_TRUE(reached) << "the press lands on " << (reach.hit ? reach.hit->name() : "nothing");
        // Press and release fall in different frames, as with a real finger. The two frames after
        // the release give the click time to take effect before the caller checks the windows.
        Frames(1);
        engine::ui::PressUp(at);
        Frames(2);
        return reached;
    }

    std::vector<engine::Ref<engine::GameObject>> made_;
    engine::GameObject* canvas_ = nullptr;
    GameCanvas* root_ = nullptr;
};

TEST_F(ConsumeDrawRewardTest, TheRewardWindowTakesTheClaimOnceTheDrawHasPlayed) {
    // Both rounds share one fixture, so the second also shows that a draw can follow an earlier
    // one.
    for (int items : {1, 2}) {
        SCOPED_TRACE(items);
        activity::UIActivityConsume& win = OpenConsume();
        json list = json::array();
        for (int i = 0; i < items; ++i) list.push_back({{"type", i ? "tili" : "money"}, {"num", 10 + i}});
        // One flag goes with each reward entry. With two items the list is 10 money and 11 tili,
        // and the flags are two falses.
        win.OnRequest(RewardDisplayInfo::Make(json{{"reward", list}}), std::vector<bool>(static_cast<std::size_t>(items), false));
        Frames(1);
        EXPECT_FALSE(states_->InputEnabled().Value()) << "held while the draw plays";
        // Waiting for the window rather than for a fixed time keeps the test independent of how
        // long the draw plays.
        RunUntil([&] { return ui_->IsWinShowing(WinID::UIActivityReward); });
        Frames(2);
        // The input must be free again before the claim is pressed; on failure the message names
        // the channels still holding it.
        EXPECT_TRUE(states_->InputEnabled().Value()) << "held by " << states_->InputEnabled().GetChangedChannels();
        EXPECT_TRUE(PressClaim());
        EXPECT_FALSE(ui_->IsWinOpened(WinID::UIActivityReward));
        EXPECT_FALSE(win.IsPresenting());
        // The window is closed before the next round opens its own copy.
        win.CloseWithoutParam();
        Frames(2);
    }
}

}  // namespace
}  // namespace game::test
