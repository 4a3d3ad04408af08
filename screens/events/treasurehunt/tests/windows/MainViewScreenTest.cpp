// The main view opened as the event's entrance opens it, over the spin page on the game
// canvas: it holds the screen while it shows, a press beside its controls or on the spin
// button under it landing on the view's own back, and it still does on opening what it
// did before it held the screen, the guide it queues for itself included.

#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/events/treasurehunt/UITreasureProgress.h"
#include "screens/events/treasurehunt/tests/TreasureHuntWindowsFixture.h"
#include "state/Global.h"
#include "state/TaskManager.h"
#include "ui/Popup.h"
#include "ui/UICarouselInformation.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/PopupPresses.h"

namespace game::test {
namespace {

using namespace treasurehunt;

class MainViewScreenTest : public TreasureHuntWindowsTest {
protected:
    void SetUp() override {
        TreasureHuntWindowsTest::SetUp();
        managers_->AddComponent<PopupMgr>();
        canvas_ = MakeMainGameCanvas();
        spin_ = MakeSpinButtonBeneath(spins_);
    }
    void TearDown() override {
        if (canvas_) engine::Destroy(canvas_.get());
        engine().RunFrame();
        TreasureHuntWindowsTest::TearDown();
    }

    engine::Ref<engine::GameObject> canvas_;
    engine::GameObject* spin_ = nullptr;
    int spins_ = 0;
};

TEST_F(MainViewScreenTest, OpenedFromTheEntranceItHoldsTheScreenAndStillFillsItself) {
    // The first opening: the event's introduction is still to come.
    std::int64_t done = 0;
    for (GuideID id : {GuideID::LunaTreasureHuntFirstGetCard, GuideID::LunaTreasureHuntFirstUpgradeBet})
        done |= std::int64_t{1} << (static_cast<int>(id) - 1);
    GuideMgr::Instance().InitGuideFinishData(done);
    LanguageController::Instance()->LanguageDict()["Activity.Tips.CountDown"] = "Ends in {0}";
    StartHunt(LunaEvent(DefaultLunaStages(), {3}));
    Run(UITreasureHuntMainView::Show(), 60 * 20);
    ASSERT_TRUE(ui_->IsWinShowing(WinID::UITreasureHuntMainView));
    auto* view = ui_->GetWinInstance<UITreasureHuntMainView>(WinID::UITreasureHuntMainView);
    ASSERT_NE(view, nullptr);
    // The game is playing: the view may be left.
    GameStateMgr::Instance()->ContentEnabled().SetValue(true, GameStateChannel::Game);
    engine().RunFor(1.5);
    // It is no modal popup and leaves the content on: the game's task queue goes on, and
    // the introduction the opening queued for the shown screen has left it.
    EXPECT_FALSE(PopupMgr::IsPopupActive());
    EXPECT_TRUE(GameStateMgr::Instance()->ContentEnabled().Value());
    ASSERT_NE(TaskManager::Instance(), nullptr);
    EXPECT_EQ(TaskManager::Instance()->QueuedCount(), 0u) << TaskManager::Instance()->GetKeyStatusText();

    // What the opening starts runs on the shown view: the countdown and the bar; and the
    // card summary the view loaded while it was made, hidden, is in place.
    auto* timeLeft = view->transform().Find("Container/Content/Machine/TimeLeft");
    ASSERT_NE(timeLeft, nullptr);
    EXPECT_EQ(timeLeft->gameObject().GetComponent<engine::ui::Text>()->text().rfind("Ends in ", 0), 0u);
    ASSERT_NE(view->Progress(), nullptr);
    EXPECT_FALSE(view->Progress()->ProgressText().empty());
    EXPECT_NE(view->CardGroupTips(), nullptr);

    std::vector<engine::Vector2> presses = ScreenEdges();
    presses.push_back(engine::ui::ScreenCenterOf(*spin_));
    for (engine::Vector2 at : presses) {
        EXPECT_EQ(PressEscaping(view->gameObject(), at), "") << "a press at " << at.x << "," << at.y;
        engine::ui::ClickAt(at);
    }
    EXPECT_EQ(spins_, 0);
    EXPECT_TRUE(view->IsOpened());

    // Left by its back button: the spin button takes the next press.
    engine::Transform* back = view->transform().Find("Container/BottomUI/BtnBack");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(engine::ui::ClickAt(engine::ui::ScreenCenterOf(back->gameObject())));
    RunUntil([&] { return !ui_->IsWinShowing(WinID::UITreasureHuntMainView); }, 60 * 10);
    engine().RunFor(1.0);
    EXPECT_FALSE(PopupMgr::IsPopupActive());
    EXPECT_TRUE(engine::ui::ClickAt(engine::ui::ScreenCenterOf(*spin_)));
    EXPECT_EQ(spins_, 1);
}

}  // namespace
}  // namespace game::test
