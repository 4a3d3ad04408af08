// The gain icon window: opened only for a multiple above 1, its text and start, and the
// drop that falls onto the target, runs the caller's action and closes the window.

#include <any>
#include <string>
#include <vector>

#include "assets/tests/AssetsFixture.h"
#include "assets/tests/PlayedSounds.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/island/scene/RaidPieces.h"
#include "features/slot/BetData.h"
#include "screens/slot/SlotPrefabs.h"
#include "screens/slot/UIBetGainAnim.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "ui/Popup.h"
#include "ui/WindowManager.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/UiLayerReset.h"

namespace game::slot::test {
namespace {

using game::test::AssetsTest;
using game::test::Bundle;

// Packs the window's prefab into a bundle and opens it through a real window manager, so opening
// takes some time and the tests have to wait for it.
class BetGainAnimTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // The prefab's builder is registered before the manifest that refers to it is loaded.
        RegisterSlotPrefabs();
        Pack({Bundle("assets/bet", {{{"name", "UI_BetGainAnim"}, {"kind", "Prefab"}, {"prefab", UIBetGainAnim::AssetPath}}})});
        LoadManifest();
        manager_ = game::test::MakeWindowManager();
        game::test::AddGameStates(*engine::GameObject::Create("GameController"));
    }
    void TearDown() override {
        Services::RemoveAllFor(this);
        AssetsTest::TearDown();
    }
    // Open returns before the window is up, so this polls with a limit. The result is null if no
    // window came, which callers check before using it.
    UIBetGainAnim* OpenedWindow() {
        UIBetGainAnim::Open();
        RunUntil([&] {
            auto* win = manager_->GetWinInstance<UIBetGainAnim>(WinID::UIBetGainAnim);
            return win && win->IsOpened();
        }, 200);
        return manager_->GetWinInstance<UIBetGainAnim>(WinID::UIBetGainAnim);
    }
    bool IsOpen() const {
        auto* win = manager_->GetWinInstance(WinID::UIBetGainAnim);
        return win && win->IsOpened();
    }

    UIManager* manager_ = nullptr;
    game::test::PlayedSounds sounds_;
};

TEST_F(BetGainAnimTest, AMultipleOfOneOpensNothing) {
    for (int multiple : {0, 1}) {
        BetData::SetMultiple(multiple);
        UIBetGainAnim::Open();
        // Gives a window that was wrongly requested the time to appear; checking right after Open
        // would prove nothing.
        engine().RunFor(0.5);
        EXPECT_EQ(manager_->GetWinInstance(WinID::UIBetGainAnim), nullptr) << multiple;
    }
}

TEST_F(BetGainAnimTest, AWindowOpenedAtMultipleOneClosesAtOnce) {
    BetData::SetMultiple(1);
    int closed = 0;
    engine::RoutineHandle open =
        CoroutineProxy::Start(manager_->OpenWin(WinID::UIBetGainAnim, [&](const WinClosed<>&) { ++closed; }));
    RunUntil([&] { return !open.IsRunning(); }, 200);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(IsOpen());
}

TEST_F(BetGainAnimTest, TheIconShowsTheMultipleAndFallsOntoTheTarget) {
    BetData::SetMultiple(3);
    UIBetGainAnim* win = OpenedWindow();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->_txtMultiple->text(), "3");
    const float height = dynamic_cast<engine::ui::RectTransform&>(win->transform()).rect().height;
    // The icon starts centred, 170 below the top edge: a window 1920 high puts it at y = 960 - 170
    // = 790.
    EXPECT_EQ(win->_transIcon->anchoredPosition(), (engine::Vector2{0, height / 2 - 170}));
    EXPECT_EQ(win->transform().GetSiblingIndex(), 0);

    int landed = 0;
    engine::Vector2 atLanding;
    // The drop takes a world position, so the local point is converted; the icon should end at
    // that same local point.
    const engine::Vector3 target = win->transform().TransformPoint({200, -600, 0});
    EventCenter::Invoke(EventNames::BetGainDrop, UIBetDropParam{target, [&] {
                            ++landed;
                            // Read inside the callback, at the moment of landing, because the
                            // window closes straight afterwards.
                            atLanding = win->_transIcon->anchoredPosition();
                        }});
    EXPECT_EQ(sounds_.played(), std::vector<std::string>{"BetGain.mp3"});
    const engine::Vector2 start{0, height / 2 - 170};
    // Halfway across, a quarter of the way down.
    engine().RunFor(UIBetGainAnim::DropSeconds / 2);
    const engine::Vector2 mid = win->_transIcon->anchoredPosition();
    EXPECT_GT(mid.x, start.x);
    EXPECT_LT(mid.x, 200);
    EXPECT_LT(mid.x - start.x, 200 - start.x);
    EXPECT_GT((start.y - mid.y) / (start.y + 600), 0);
    // Compares shares of the way, not distances: from y = 790 the full drop is 1390, and the share
    // covered must be smaller than the share across.
    EXPECT_LT((start.y - mid.y) / (start.y + 600), (mid.x - start.x) / (200 - start.x));  // falling: y lags x
    // One and a half times the drop's length in total, so the landing is certainly past.
    engine().RunFor(UIBetGainAnim::DropSeconds);
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(atLanding.x, 200, 1e-3);
    EXPECT_NEAR(atLanding.y, -600, 1e-3);
    EXPECT_FALSE(IsOpen());
}

// The attack's money waits for the icon to land before it counts the bet's extra up;
// without the window nothing would call back, so it counts at once.
TEST_F(BetGainAnimTest, TheAttackMoneyCountsTheBetExtraWhenTheIconHasLanded) {
    auto* money = engine::GameObject::Create("DropMoney")->AddComponent<StealMoney>();
    money->SetMoney(100);
    money->PlayBet(200);
    // Without a window the 200 is added to the 100 at once.
    EXPECT_EQ(money->money(), 300) << "no window open";

    BetData::SetMultiple(3);
    ASSERT_NE(OpenedWindow(), nullptr);
    // Back to 100, so that the second 300 can come from the landing alone.
    money->SetMoney(100);
    money->PlayBet(200);
    EXPECT_EQ(money->money(), 100) << "the icon is still falling";
    // The extra tenth of a second carries the run past the landing.
    engine().RunFor(UIBetGainAnim::DropSeconds + 0.1);
    EXPECT_EQ(money->money(), 300);
    EXPECT_FALSE(IsOpen());
}

}  // namespace
}  // namespace game::slot::test
