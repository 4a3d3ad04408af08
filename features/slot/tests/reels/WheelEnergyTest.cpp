// The energy display: current over maximum, the extra-spins badge, the countdown and
// its text, which text pops, the tutorial's pause and the recovery against the
// devserver (once per countdown end; a refusal changes nothing).

#include "engine/ui/Text.h"
#include "features/slot/WheelButtonEnergy.h"
#include "features/slot/tests/reels/WheelFixture.h"

namespace game::slot::test {
namespace {

class WheelEnergyTest : public WheelTest {
protected:
    // Called by the tests and not by SetUp, because energy, the remaining time and the guide step
    // have to be set before the display starts and reads them.
    void Make() {
        engine::GameObject* go = Ui("Energy");
        engine::GameObject* bg = Ui("BgBase", go);
        UiText("EnergyNum", bg);
        Ui("Bubble", bg);
        engine::GameObject* extra = Ui("ExtraEnergy", go);
        engine::GameObject* spins = Ui("ExtraSpins", extra);
        UiText("Num", spins);
        engine::GameObject* recover = Ui("EnergyRecover", extra);
        UiText("CountDown", recover);
        UiText("addEnergyText", Ui("AddEnergy", recover));
        UiText("Text", Ui("AddEnergyTips", go));
        display = go->AddComponent<WheelButtonEnergy>();
        engine().RunFrame();
    }
    // Looks at the object's own flag, not its parents', and counts a missing object as hidden.
    bool Shown(engine::GameObject* go) const { return go && go->activeSelf(); }

    WheelButtonEnergy* display = nullptr;
};

TEST_F(WheelEnergyTest, TheTextsAtAboveAndBelowTheMaximum) {
    struct Case {
        std::int64_t energy;
        bool badge;
        std::string badgeText, energyText;
        bool countdown;
    } cases[] = {
        {50, true, "Wheel.energyFull", "50/50", false},
        {55, true, "+5", "50/50", false},
        {30, false, "", "30/50", true},
    };
    // The display is built at the first row's energy, 50; the later rows change it while it is
    // running.
    SetEnergy(cases[0].energy);
    Make();
    // With a maximum of 50, energy 55 leaves the main text at 50/50 and puts the other 5 on the
    // badge. Energy 30 hides the badge and shows the countdown instead.
    for (const Case& c : cases) {
        SetEnergy(c.energy);
        EXPECT_EQ(Shown(display->ExtraSpins()), c.badge) << c.energy;
        if (c.badge) {
            EXPECT_EQ(display->ExtraSpinsText()->text(), c.badgeText) << c.energy;
        }
        EXPECT_EQ(display->EnergyText()->text(), c.energyText) << c.energy;
        EXPECT_EQ(display->IsCountDownRunning(), c.countdown) << c.energy;
        EXPECT_EQ(Shown(display->EnergyRecover()), c.countdown) << c.energy;
    }
    EXPECT_FALSE(display->transform().Find("BgBase/Bubble")->gameObject().activeSelf());
}

TEST_F(WheelEnergyTest, CountDownTexts) {
    // The leading unit is not padded but those after it are: 3725 seconds are 1 hour, 2 minutes
    // and 5 seconds, "1:02:05". Whole days drop out, so 86400 + 125 reads like 125, and zero or
    // less gives no text.
    struct Case {
        std::int32_t seconds;
        const char* text;
    } cases[] = {{0, ""},           {-3, ""},          {5, "0:05"},          {125, "2:05"},
                 {600, "10:00"},    {3599, "59:59"},   {3600, "1:00:00"},    {3725, "1:02:05"},
                 {4200, "1:10:00"}, {36061, "10:01:01"}, {86400 + 125, "2:05"}};
    for (const Case& c : cases) EXPECT_EQ(WheelButtonEnergy::CountDownText(c.seconds), c.text) << c.seconds;
}

TEST_F(WheelEnergyTest, AGainPopsTheTextItChanged) {
    SetEnergy(3);
    Make();
    // From 3 to 4 stays below the maximum, so the gain shows in the main text and that one pops.
    SetEnergy(4);
    EXPECT_EQ(display->LastPopped(), display->EnergyText());
    engine().RunFor(0.1);
    EXPECT_GT(display->EnergyText()->transform().localScale().x, 1.0f);
    SetEnergy(49);
    // From 49 to 55 passes the maximum of 50, so the badge is the text to pop.
    SetEnergy(55);
    EXPECT_EQ(display->LastPopped(), display->ExtraSpinsText());
    // A second is enough for the pop to end, and the text must be back at exactly its normal size.
    engine().RunFor(1.0);
    EXPECT_FLOAT_EQ(display->ExtraSpinsText()->transform().localScale().x, 1.0f);
}

TEST_F(WheelEnergyTest, ReachingTheMaximumStopsTheCountDownWithoutARequest) {
    SetEnergy(30);
    slot_->slotData.nextEnergyTime = 3;
    Make();
    ASSERT_TRUE(display->IsCountDownRunning());
    // The first second is counted as the countdown starts, so 3 becomes 2 at once and 1 after
    // another second, which gives "0:01".
    engine().RunFor(1.1);
    EXPECT_EQ(display->CountDown()->text(), "0:01");
    // The amount is the fixture's RecoverNormal of 5.
    EXPECT_EQ(display->AddEnergyText()->text(), "+5");
    SetEnergy(50);
    EXPECT_FALSE(display->IsCountDownRunning());
    // Only about a second was left, so a countdown still running would have asked the server
    // within these five.
    engine().RunFor(5.0);
    EXPECT_TRUE(CallsOf(pb::CMD_SLOT_RECOVER_REQ).empty());
}

TEST_F(WheelEnergyTest, NoCountDownInTheTutorialUntilTheFirstChangeAfterIt) {
    user_->set_GuideStep(2);
    SetEnergy(30);
    Make();
    EXPECT_FALSE(display->IsCountDownRunning());
    // A change during the tutorial must not start the countdown either.
    SetEnergy(31);
    EXPECT_FALSE(display->IsCountDownRunning());
    user_->set_GuideStep(0);
    EventCenter::Invoke(EventNames::NewbieGuideFinish);
    EXPECT_FALSE(display->IsCountDownRunning()) << "nothing changed yet";
    SetEnergy(32);
    EXPECT_TRUE(display->IsCountDownRunning());
    // No time was left over, so the countdown starts from the fixture's AutoRecoverTime of 100 and
    // takes its first second off immediately.
    EXPECT_EQ(slot_->slotData.nextEnergyTime, 99) << "used up: from the island's recovery time, its first second counted";
}

TEST_F(WheelEnergyTest, TheCountDownsEndAsksTheServerOnce) {
    SetEnergy(30);
    slot_->slotData.nextEnergyTime = 2;
    Make();
    // The energy can reach 50 only through the server's answer, so the loop waits for the whole
    // round trip, for at most 600 frames.
    for (int i = 0; i < 600 && Energy() != 50; ++i) engine().RunFrame();
    EXPECT_EQ(Energy(), 50) << "the devserver's TiliAmount";
    EXPECT_EQ(CallsOf(pb::CMD_SLOT_RECOVER_REQ).size(), 1u);
    // The next recovery time is stored from the answer although no countdown runs at the maximum.
    EXPECT_EQ(slot_->slotData.nextEnergyTime, 600);
    EXPECT_FALSE(display->IsCountDownRunning()) << "at the maximum";
    // Longer than the original countdown, so a second request would have shown by now.
    engine().RunFor(3.0);
    EXPECT_EQ(CallsOf(pb::CMD_SLOT_RECOVER_REQ).size(), 1u);
}

TEST_F(WheelEnergyTest, ARefusedRecoveryChangesNothing) {
    // The refusal carries 50 energy and a time of 77 on purpose: if either were applied in spite
    // of the code, the checks below would see it.
    api_->HandleRpc(pb::CMD_SLOT_RECOVER_REQ, [](const devserver::GameCall&) {
        pb::SlotRecoverRpcRsp rsp;
        rsp.mutable_head()->set_code(5);
        rsp.set_tiliamount(50);
        rsp.set_nextrecovertime(77);
        return rsp.SerializeAsString();
    });
    SetEnergy(30);
    slot_->slotData.nextEnergyTime = 1;
    Make();
    for (int i = 0; i < 600 && CallsOf(pb::CMD_SLOT_RECOVER_REQ).empty(); ++i) engine().RunFrame();
    // The loop above ends once the request is recorded; this time lets the answer arrive and be
    // handled.
    engine().RunFor(2.0);
    EXPECT_EQ(CallsOf(pb::CMD_SLOT_RECOVER_REQ).size(), 1u);
    EXPECT_EQ(Energy(), 30);
    // The time has run down to 0 and stays there, and although 30 is below the maximum no new
    // countdown begins.
    EXPECT_EQ(slot_->slotData.nextEnergyTime, 0);
    EXPECT_FALSE(display->IsCountDownRunning());
    EXPECT_FALSE(display->EnergyRecover()->activeSelf());
    EXPECT_GE(Logged(WheelButtonMgr::RecoverErrorText), 1);
}

}  // namespace
}  // namespace game::slot::test
