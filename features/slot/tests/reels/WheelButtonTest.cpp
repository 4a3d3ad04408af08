// The spin button and its manager: taps, holds and long presses with auto-play locked
// and unlocked, KeepAutoPlay against forced changes, the energy shortage, the client
// settings (unlock island, guide settings) and other controls' checks.

#include <algorithm>
#include <limits>

#include "core/EventNames.h"
#include "engine/ui/EventSystem.h"
#include "features/slot/WheelButtonNew.h"
#include "features/slot/tests/reels/WheelFixture.h"
#include "state/GameCamera.h"

namespace game::slot::test {
namespace {

using S = WheelButtonState;

// The control is built by hand: an image and a LongPressButton on the root, then the named
// children, and WheelButtonNew last, so the whole tree is in place when that component is added.
class WheelButtonTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        // 40 is under the fixture's maximum of 50 and covers many spins at the multiples used here
        // (1, 2 and 3), so a spin lacks energy only where a test lowers it.
        SetEnergy(40);
        engine::GameObject* go = Ui("WheelButton");
        go->AddComponent<engine::ui::Image>();
        press = go->AddComponent<LongPressButton>();
        // Holds of 1.15 seconds and more in the tests below count as long because of this one
        // second.
        press->DurationThreshold = 1.0f;
        engine::GameObject* bg = Ui("BgBase", go);
        Ui("Icon", bg)->AddComponent<engine::ui::Image>();
        Ui("ProgressBlackBg", bg)->AddComponent<engine::ui::Image>();
        Ui("Progress", go)->AddComponent<engine::ui::Image>();
        Ui("LightEffectContainer", go);
        button = go->AddComponent<WheelButtonNew>();
        engine().RunFrame();
    }
    // The press goes through the event system at the button's place on the screen instead of
    // calling the button, so the hit and the press handling are tested too.
    void Down() { engine::ui::PointerDown(engine::ui::ScreenCenterOf(button->gameObject())); }
    void Up() { engine::ui::PointerUp(engine::ui::ScreenCenterOf(button->gameObject())); }
    int Spins() const { return static_cast<int>(CallsOf(pb::CMD_SLOT_PLAY_REQ).size()); }
    // Island 3 is not above the player's island 7, so auto-play counts as unlocked.
    void Unlock() { mgr_->ApplyDynamicConfig(3, ""); }
    // Returns as soon as the reels rest and gives up after 600 frames without failing, so a spin
    // that hangs shows up in the caller's own checks.
    void SettleSpin() {
        for (int i = 0; i < 600 && slot_->IsPlaying(); ++i) engine().RunFrame();
    }

    LongPressButton* press = nullptr;
    WheelButtonNew* button = nullptr;
};

TEST_F(WheelButtonTest, ATapSpinsOnce) {
    Down();
    EXPECT_EQ(mgr_->CurrentState, S::FingerDown);
    EXPECT_TRUE(button->Clicked());
    // The spin needs this frame while the finger is still down; the check after it finds the reels
    // turning.
    engine().RunFrame();
    EXPECT_TRUE(slot_->IsPlaying());
    Up();
    EXPECT_EQ(mgr_->CurrentState, S::FingerUp);
    SettleSpin();
    // Another second at rest gives an unwanted repeat time to send its request before the count is
    // taken.
    engine().RunFor(1.0);
    EXPECT_EQ(Spins(), 1);
    // The whole list is compared, so a passing visit to auto-play would fail here even though the
    // final state is right.
    EXPECT_EQ(states, (std::vector<S>{S::FingerDown, S::FingerUp}));
    EXPECT_EQ(sounds_.played(), (std::vector<std::string>{"ButtonDown.mp3", "ButtonWheelStart.mp3", "ButtonUp.mp3"}));
    EXPECT_EQ(button->LastSkeletonAnimation(), "click") << "normal waits for the click animation's end";
    button->OnSkeletonEvent("clickComplete");
}

TEST_F(WheelButtonTest, EachSpinIsPlayedWithTheBetChosenAndTheAutoPlayStateAtItsStart) {
    // Lists the multiple of each play request in sending order. A body that does not parse is left
    // out, which makes the list shorter and fails the checks on it.
    const auto multiples = [this] {
        std::vector<std::uint32_t> out;
        for (const auto& call : CallsOf(pb::CMD_SLOT_PLAY_REQ)) {
            pb::SlotPlayRpcReq req;
            if (req.ParseFromString(call.body)) out.push_back(req.multiple());
        }
        return out;
    };
    BetData::SetMultiple(3);
    Down();
    engine().RunFrame();
    Up();
    SettleSpin();
    EXPECT_EQ(multiples(), std::vector<std::uint32_t>{3});
    ASSERT_TRUE(slot_->slotData.resultData);
    EXPECT_EQ(slot_->slotData.resultData->spin.multiple, 3);
    EXPECT_FALSE(slot_->slotData.resultData->spin.autoPlay);

    // A new choice holds for the spins after it; auto-play's spins say so.
    engine().RunFor(1.0);
    BetData::SetMultiple(2);
    Unlock();
    Down();
    // 1.2 seconds is past the one-second threshold, so the hold has become auto-play before the
    // lift.
    engine().RunFor(1.2);
    ASSERT_EQ(mgr_->CurrentState, S::AutoPlay);
    Up();
    SettleSpin();
    // The pause lets auto-play start another spin after the one begun by the hold; stopping and
    // settling then keep the request list from growing while it is read.
    engine().RunFor(1.0);
    SettleSpin();
    mgr_->StopAutoPlay();
    SettleSpin();
    const std::vector<std::uint32_t> sent = multiples();
    ASSERT_GE(sent.size(), 3u);
    // The first request is the tap at multiple 3 and is skipped; the later ones, at least two,
    // must carry 2, as in {3, 2, 2}.
    EXPECT_TRUE(std::all_of(sent.begin() + 1, sent.end(), [](std::uint32_t m) { return m == 2; }))
        << testing::PrintToString(sent);
    ASSERT_TRUE(slot_->slotData.resultData);
    EXPECT_EQ(slot_->slotData.resultData->spin.multiple, 2);
    // Auto-play is already stopped by now, so a record that read the current state would say
    // false.
    EXPECT_TRUE(slot_->slotData.resultData->spin.autoPlay);
}

TEST_F(WheelButtonTest, UntilTheSettingsArriveAutoPlayIsLockedAndAHoldRepeatsSingleSpins) {
    // No island number exceeds the largest 32-bit value, so this default keeps auto-play locked
    // until the settings replace it.
    EXPECT_EQ(mgr_->AutoPlayUnlockIslandId, std::numeric_limits<std::int32_t>::max());
    Down();
    engine().RunFor(4.0);
    EXPECT_EQ(mgr_->CurrentState, S::FingerDown) << "the long press changed nothing";
    EXPECT_EQ(button->Progress(), 0.0f) << "no ring";
    EXPECT_GE(Spins(), 2) << "a new spin each time the reels rest";
    Up();
    EXPECT_EQ(mgr_->CurrentState, S::FingerUp);
    EXPECT_FALSE(mgr_->HasTriggerAuto);
}

TEST_F(WheelButtonTest, ALongPressUnlockedFillsTheRingAndKeepsSpinningAfterTheLift) {
    Unlock();
    Down();
    engine().RunFor(0.65);
    // The ring stays empty for the first 0.3 seconds and fills over the other 0.7. At 0.65 seconds
    // that is 0.35 / 0.7 = 0.5, with some tolerance for whole frames.
    EXPECT_NEAR(button->Progress(), (0.65f - 0.3f) / 0.7f, 0.05f);
    // The hold now totals 1.15 seconds, past the threshold.
    engine().RunFor(0.5);
    EXPECT_EQ(mgr_->CurrentState, S::AutoPlay);
    EXPECT_EQ(button->Progress(), 1.0f);
    EXPECT_TRUE(mgr_->HasTriggerAuto);
    Up();
    EXPECT_EQ(mgr_->CurrentState, S::AutoPlay) << "the lift keeps auto-play";
    // Counted after the lift, so the growth checked below can only come from spins that no finger
    // is holding.
    const int before = Spins();
    SettleSpin();
    engine().RunFor(3.0);
    EXPECT_GT(Spins(), before);
    // A tap stops it.
    SettleSpin();
    Down();
    // The stop comes with the press itself; the lift after it adds no further state, as the full
    // list below shows.
    EXPECT_EQ(mgr_->CurrentState, S::FingerUp);
    Up();
    EXPECT_EQ(states, (std::vector<S>{S::FingerDown, S::AutoPlay, S::FingerUp}));
}

TEST_F(WheelButtonTest, NoviceTutorialLocksAutoPlay) {
    Unlock();
    // A guide step other than 0 stands for a running tutorial here, and it wins over the unlocked
    // island.
    user_->set_GuideStep(3);
    EXPECT_FALSE(button->CanTriggerAutoPlay());
    Down();
    engine().RunFor(1.5);
    EXPECT_EQ(mgr_->CurrentState, S::FingerDown);
    EXPECT_EQ(button->Progress(), 0.0f);
    Up();
}

TEST_F(WheelButtonTest, KeepAutoPlayHoldsAgainstTapsButNotAgainstForcedChanges) {
    Unlock();
    // Auto-play is entered directly, without a press, so the tap below is the first touch the
    // button gets.
    mgr_->ChangeCurrentState(S::AutoPlay, false);
    mgr_->SetKeepAutoPlay(true);
    Down();
    Up();
    EXPECT_EQ(mgr_->CurrentState, S::AutoPlay) << "a tap does not stop it";
    EXPECT_FALSE(mgr_->IsCanResponseClickSignal(false));
    EXPECT_EQ(mgr_->CurrentState, S::AutoPlay);
    mgr_->StopAutoPlay();
    EXPECT_EQ(mgr_->CurrentState, S::FingerUp) << "forced";

    // Another control's forced check clears the hold and stops it.
    mgr_->ChangeCurrentState(S::AutoPlay, false);
    mgr_->SetKeepAutoPlay(true);
    SettleSpin();
    // The forced check still answers false in the very call that stops auto-play; it answers true
    // only later, once the reels rest and a second has passed.
    EXPECT_FALSE(mgr_->IsCanResponseClickSignal(true));
    EXPECT_FALSE(mgr_->KeepAutoPlay);
    EXPECT_EQ(mgr_->CurrentState, S::FingerUp);
    SettleSpin();
    engine().RunFor(1.0);
    EXPECT_TRUE(mgr_->IsCanResponseClickSignal(true));
}

TEST_F(WheelButtonTest, AnEnergyShortageDropsAutoPlayForcedEvenWhenKept) {
    Unlock();
    std::vector<std::string> shortages;
    // The listener is a named object because the same one is needed to remove it. It captures a
    // local list, so it must be gone before the test returns.
    EventCenter::SignalListener onShortage([&] { shortages.push_back("short"); });
    EventCenter::AddListener(EventNames::WheelEngryNotEnough, onShortage, this);
    BetData::SetMultiple(3);
    // Energy 2 cannot pay for multiple 3. It is lowered before auto-play starts, so the next frame
    // already meets the shortage and no spin goes out first.
    SetEnergy(2);
    mgr_->ChangeCurrentState(S::AutoPlay, false);
    mgr_->SetKeepAutoPlay(true);
    engine().RunFrame();
    EXPECT_EQ(mgr_->CurrentState, S::FingerUp);
    EXPECT_EQ(energyChecks_, 1);
    EXPECT_TRUE(shortages.empty()) << "KeepAutoPlay: no shortage event";
    EXPECT_EQ(Spins(), 0) << "never spins below the multiple";
    EventCenter::RemoveListener(EventNames::WheelEngryNotEnough, onShortage);
}

TEST_F(WheelButtonTest, LiftingAfterAFailedLongPressReturnsToFingerUp) {
    Unlock();
    SetEnergy(0);
    states_->WheelButonEnabled().SetValue(false, GameStateChannel::Guide);  // no per-frame drop
    Down();
    // The hold outlasts the threshold, so the long press does fire and is turned down, instead of
    // never being reached.
    engine().RunFor(1.5);
    EXPECT_EQ(mgr_->CurrentState, S::FingerDown) << "not clickable: no auto-play";
    Up();
    EXPECT_EQ(mgr_->CurrentState, S::FingerUp);
    EXPECT_EQ(button->Progress(), 0.0f);
    EXPECT_EQ(Spins(), 0);
}

TEST_F(WheelButtonTest, GuideSettingsNeedFourParts) {
    // Text with fewer than four parts keeps all the defaults: "10|20|30" still gives 300, 40, 90
    // and 5. With "1|x|3|4|9" the part that is no number becomes 0 and the fifth is ignored.
    struct Case {
        const char* text;
        WheelAutoPlayGuideConfigData want;
    } cases[] = {
        {"10|20|30", {300, 40, 90, 5}},
        {"", {300, 40, 90, 5}},
        {"1|2|3|4", {1, 2, 3, 4}},
        {"1|x|3|4|9", {1, 0, 3, 4}},
    };
    for (const Case& c : cases) {
        // Fresh data for each case, or the values of the case before would pass for defaults.
        mgr_->Data = {};
        mgr_->ApplyDynamicConfig(4, c.text);
        const auto& got = mgr_->Data.AutoPlayGuideConfig;
        EXPECT_EQ(got.loginSecondToBeginGuide, c.want.loginSecondToBeginGuide) << c.text;
        EXPECT_EQ(got.leftEnergyToBeginGuide, c.want.leftEnergyToBeginGuide) << c.text;
        EXPECT_EQ(got.guideDurationSeconds, c.want.guideDurationSeconds) << c.text;
        EXPECT_EQ(got.guideMaxTimes, c.want.guideMaxTimes) << c.text;
        // The unlock island is taken over even when the guide text is turned down.
        EXPECT_EQ(mgr_->AutoPlayUnlockIslandId, 4);
    }
    EXPECT_TRUE(mgr_->IsAutoPlayUnlocked()) << "island 7";
}

TEST_F(WheelButtonTest, OtherControlsWaitForTheSpin) {
    EXPECT_TRUE(mgr_->IsCanResponseClickSignal(false));
    Down();
    engine().RunFrame();
    Up();
    ASSERT_TRUE(slot_->IsPlaying());
    // Even the forced check is refused while the reels turn, and the state stays as it was.
    EXPECT_FALSE(mgr_->IsCanResponseClickSignal(true));
    EXPECT_EQ(mgr_->CurrentState, S::FingerUp);
    // The paw icon follows the bar's request; the button leaves the page with it.
    mgr_->ShowIcon(true);
    EXPECT_TRUE(engine::GameObject::Find("Canvas/WheelButton/BgBase/Icon")->activeSelf());
    // The flag changes before the event because the button follows what the navigation answers,
    // not just the page named in the event.
    page_.onWheel = false;
    EventCenter::Invoke(EventNames::OnSelectedPageChange, SelectPageChangeParam{NavigationPageIndex::Build});
    EXPECT_FALSE(button->enabled());
}

TEST_F(WheelButtonTest, APageChangeBeforeTheCameraArrivesIsMadeGoodWhenItDoes) {
    // At start-up the wheel page is selected before the main scene's camera shows it.
    page_.onWheel = false;
    // The event names the wheel page while the navigation still says it is not shown, and the
    // navigation's answer decides.
    EventCenter::Invoke(EventNames::OnSelectedPageChange, SelectPageChangeParam{NavigationPageIndex::Wheel});
    EXPECT_FALSE(button->enabled());
    page_.onWheel = true;
    // No second page event is sent: the camera's status alone must make the button look again.
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Wheel);
    EXPECT_TRUE(button->enabled());
    // A full tap shows that the button works again, beyond merely being enabled.
    Down();
    engine().RunFrame();
    Up();
    SettleSpin();
    EXPECT_EQ(Spins(), 1);
}

}  // namespace
}  // namespace game::slot::test
