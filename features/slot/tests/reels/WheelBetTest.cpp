// The bet selector with usable multiples 1, 2, 3 and 5: stepping up, the guard at the
// top, a saved multiple above the top, a single usable multiple, the drop on an energy
// shortage, a gain that only announces, and taps refused while the wheel is busy.

#include "engine/Clock.h"
#include "engine/ui/EventSystem.h"
#include "features/slot/IBetTips.h"
#include "features/slot/WheelBetController.h"
#include "features/slot/tests/reels/WheelFixture.h"

namespace game::slot::test {
namespace {

// The texts the bet changes ask to show.
class RecordingBetTips final : public IBetTips {
public:
    void ShowText(const std::string& text) override { last = text; }
    std::string last;
};

class WheelBetTest : public WheelTest {
protected:
    // Sets up energy, usable multiples and current multiple before the controller is added, so
    // that it starts from finished bet data. With these tests' numbers a multiple is usable when
    // it does not exceed the energy: 4 gives 1, 2 and 3.
    void Make(std::int32_t energy, std::int32_t multiple) {
        Services::Provide<IBetTips>(tips, this);
        SetEnergy(energy);
        InitBets(energy);
        BetData::SetMultiple(multiple);
        engine::GameObject* go = Ui("Bet");
        engine::GameObject* btn = Ui("BetBtn", go);
        btn->AddComponent<engine::ui::Image>();
        btn->AddComponent<LongPressButton>();
        UiText("BetNum", btn);
        engine::GameObject* indicator = Ui("MultipleIndicator", go);
        UiText("Text", Ui("Multiple", indicator));
        UiText("tips", Ui("BetNewLevelTip", indicator));
        controller = go->AddComponent<WheelBetController>();
        engine().RunFor(0.5);
        // Drops whatever was announced during the setup, so the tests see only the changes they
        // cause themselves.
        multiples.clear();
    }
    void Tap() { EXPECT_TRUE(engine::ui::Click("Canvas/Bet/BetBtn")); }
    // Moves the clocks on without frames running the tasks or the wheel.
    void Wait(double seconds) { engine().RunFor(seconds); }
    // Says whether the latest tip is the one for the top multiple, as 1 or 0. It is not a running
    // count.
    int Tips() const { return tips.last == "UIBet.Tip.MaxMutiple" ? 1 : 0; }
    void TearDown() override {
        // The provided object is a member of this fixture, so it is withdrawn before the fixture
        // goes away.
        Services::Remove<IBetTips>();
        WheelTest::TearDown();
    }

    WheelBetController* controller = nullptr;
    RecordingBetTips tips;
};

TEST_F(WheelBetTest, TapsStepUpAndAQuickTapAtTheTopDoesNotWrap) {
    Make(40, 2);
    EXPECT_EQ(controller->Button()->BetText()->text(), "*2");
    Tap();
    EXPECT_EQ(BetData::Multiple(), 3);
    EXPECT_EQ(controller->Button()->BetText()->text(), "*3");
    Wait(0.5);
    Tap();
    EXPECT_EQ(BetData::Multiple(), 5);
    Wait(1.0);
    Tap();  // within 1.5 s of reaching 5
    EXPECT_EQ(BetData::Multiple(), 5);
    EXPECT_EQ(Tips(), 1);
    // Now 2.0 s have passed since 5 was reached, so the tap wraps to 1. The refused tap came only
    // 1.0 s ago, which shows that it did not start the 1.5 s guard afresh.
    Wait(1.0);
    Tap();
    EXPECT_EQ(BetData::Multiple(), 1);
    EXPECT_EQ(multiples, (std::vector<std::int32_t>{3, 5, 1}));
    EXPECT_EQ(BetData::SavedMultiple(), 1);
}

TEST_F(WheelBetTest, ASavedMultipleAboveTheTopStepsDown) {
    Make(4, 3);  // usable 1, 2, 3
    // The saved 5 lies above the usable top of 3. The tap then goes down from 3 to 2, where an
    // ordinary tap at the top would wrap to 1.
    BetData::SetSavedMultiple(5);
    Tap();
    EXPECT_EQ(BetData::Multiple(), 2);
}

TEST_F(WheelBetTest, WithOnlyOneUsableEveryTapShowsTheTopTip) {
    Make(1, 1);
    for (int i = 0; i < 3; ++i) {
        // Longer than the 1.5 s guard, so the tip must come from having a single usable multiple
        // and not from tapping too soon.
        Wait(2.0);
        tips.last.clear();
        Tap();
        EXPECT_EQ(Tips(), 1) << i;
        EXPECT_EQ(BetData::Multiple(), 1);
    }
    EXPECT_TRUE(multiples.empty());
}

TEST_F(WheelBetTest, AShortageDropsTheBetToWhatTheEnergyCovers) {
    Make(40, 5);
    SetEnergy(2);
    // With energy 2 the best usable multiple is 2, so the bet falls from 5 straight to 2 with one
    // announcement, not one for each step between.
    EventCenter::Invoke(EventNames::WheelEngryNotEnough);
    EXPECT_EQ(multiples, std::vector<std::int32_t>{2});
    EXPECT_EQ(BetData::Multiple(), 2);
    EXPECT_EQ(controller->Button()->BetText()->text(), "*2");
    EXPECT_FALSE(controller->HasShowBetTipAni());
    // Again with the same top: nothing more.
    EventCenter::Invoke(EventNames::WheelEngryNotEnough);
    EXPECT_EQ(multiples.size(), 1u);
}

TEST_F(WheelBetTest, AGainOnlyAnnouncesTheHigherMultiple) {
    Make(2, 1);  // usable 1, 2
    EXPECT_EQ(BetData::UnlockedMultiple(), 2);
    SetEnergy(9);
    // The unlocked top rises from 2 to 5 with the energy, while the bet in use stays at 1 until
    // the player changes it.
    EXPECT_EQ(BetData::UnlockedMultiple(), 5);
    EXPECT_EQ(BetData::Multiple(), 1);
    EXPECT_TRUE(multiples.empty());
    // A gain that makes nothing new usable keeps the noted energy.
    SetEnergy(12);
    // 5 was already usable at 9, so 12 unlocks nothing and the noted energy stays 9.
    EXPECT_EQ(BetData::ValidEnergy(), 9);
}

// Tries three separate obstacles, a running spin, auto-play and a disabled button, and lifts each
// before the next so that it is tested alone. Tap still expects the click itself to succeed, so a
// refusal shows only in the unchanged multiple.
TEST_F(WheelBetTest, TapsAreRefusedWhileTheWheelIsBusy) {
    Make(40, 2);
    slot_->SetPlaying(true);
    Tap();
    EXPECT_EQ(BetData::Multiple(), 2);
    slot_->SetPlaying(false);
    mgr_->ApplyDynamicConfig(3, "");
    mgr_->ChangeCurrentState(WheelButtonState::AutoPlay, false);
    Tap();
    EXPECT_EQ(BetData::Multiple(), 2);
    EXPECT_EQ(mgr_->CurrentState, WheelButtonState::AutoPlay) << "the tap does not stop auto-play";
    mgr_->StopAutoPlay();
    states_->WheelButonEnabled().SetValue(false, GameStateChannel::Guide);
    Tap();
    EXPECT_EQ(BetData::Multiple(), 2);
    EXPECT_TRUE(multiples.empty());
}

TEST_F(WheelBetTest, TheIndicatorShowsOnTheWheelPageWithTheTop) {
    Make(40, 1);
    auto* indicator = controller->Indicator();
    EXPECT_EQ(indicator->Alpha(), 1.0f);
    // The text names the highest usable multiple, 5, and not the current bet of 1.
    EXPECT_EQ(indicator->MultipleText()->text(), "up to x5");
    EventCenter::Invoke(EventNames::OnSelectedPageChange, SelectPageChangeParam{NavigationPageIndex::Build});
    EXPECT_EQ(indicator->Alpha(), 0.0f);
    EventCenter::Invoke(EventNames::OnSelectedPageChange, SelectPageChangeParam{NavigationPageIndex::Wheel});
    engine().RunFor(0.3);
    EXPECT_EQ(indicator->Alpha(), 0.0f) << "waits 0.4 s";
    // Brings the time since the return to 1.0 s, enough for the 0.4 s wait and the full
    // appearance. Hiding, by contrast, is expected at once, without a frame in between.
    engine().RunFor(0.7);
    EXPECT_EQ(indicator->Alpha(), 1.0f);
    EventCenter::Invoke(EventNames::WheelAutoPlayGuideChange, false);
    EXPECT_EQ(indicator->Alpha(), 0.0f);
}

}  // namespace
}  // namespace game::slot::test
