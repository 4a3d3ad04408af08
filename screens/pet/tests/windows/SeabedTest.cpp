// The seabed: opening and leaving (main screen, camera, wave, slots sent once), the
// pages, the failure of the list load, the carry selection and its flights.

#include "screens/pet/tests/windows/PetWindowsFixture.h"

#include <cmath>
#include <map>
#include <string>

#include "cmd.pb.h"
#include "core/tests/TextPacks.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/Press.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "features/guide/GuideBase.h"
#include "features/guide/GuideMgr.h"
#include "interface.pb.h"
#include "ui/ImageWidgets.h"

namespace game::pet::test {
namespace {

using SeabedTest = PetWindowsTest;

// The forced pet guide, held until the test ends.
class HeldPetGuide final : public ForceGuideBase {
public:
    // The id passed to the base is the one the test later asks IsForceGuideingById about.
    HeldPetGuide() : ForceGuideBase(GuideID::Pet) {}
    // The routine has one step, a wait for SkipGuide, so the guide stays forced for as long as the
    // test needs it. A test that starts it has to raise that event itself to let the routine
    // finish.
    engine::Routine MainGuide() override { co_await WaitForGuideEventTrue(GuideEvent::SkipGuide); }
};

TEST_F(SeabedTest, OpeningHidesTheMainScreenDivesAndShowsSevenPetsOnTwoPages) {
    Mgr().Show();
    RunFrames(1);
    EXPECT_FALSE(MainVisible());
    // The main screen is hidden through the Seabed channel of a shared visibility state, so the
    // test checks that channel as well as the result.
    EXPECT_TRUE(states_->UIMainVisible().GetChannelValue(GameStateChannel::Seabed) == false);
    EXPECT_EQ(rig_->status, CameraStatus::Seabed);
    EXPECT_FALSE(InputEnabled());
    // Everything checked above has changed within one frame of Show, before the wave is up. The
    // window comes later still: it must not exist at the moment the wave first shows.
    RunUntil([&] { return WaveVisible(); });
    EXPECT_EQ(Window(), nullptr) << "the window waits for the wave";
    OpenSeabed();
    UIPet1stPages* pages = Window()->Pages();
    // Four cards fit a page, so seven pets fill one page and leave three on the second. The gap is
    // then 1 / (2 - 1) = 1.
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_FLOAT_EQ(pages->Gap(), 1);
    EXPECT_EQ(pages->CardsOf(0).size(), 4u);
    EXPECT_EQ(pages->CardsOf(1).size(), 3u);
    EXPECT_TRUE(pages->PointsParent()->activeSelf());
    EXPECT_TRUE(pages->PagePoints()[0]->activeSelf());
    EXPECT_FALSE(pages->PagePoints()[1]->activeSelf());
    EXPECT_TRUE(Services::Get<IPets>().IsPetWindowActive());
    EXPECT_TRUE(Services::Get<IPets>().IsPetListVisible());
    EXPECT_NE(Services::Get<IPets>().FindPetCard(4), nullptr);
    EXPECT_EQ(Services::Get<IPets>().GetCurFlyEffectTarget(), UIPet::PetExpIconTrans());
    EXPECT_EQ(Window()->HeartText()->text(), "5");
    // Only the first page's pets are drawn.
    EXPECT_TRUE(pages->CardsOf(0)[0]->RawImg()->gameObject().activeSelf());
    EXPECT_FALSE(pages->CardsOf(1)[0]->RawImg()->gameObject().activeSelf());
}

TEST_F(SeabedTest, PagesAreTheCountOverFourRoundedUpAndTheGapOneOverPagesLessOne) {
    OpenSeabed();
    UIPet1stPages* pages = Window()->Pages();
    struct Case {
        int pets, pageCount;
        float gap;
        bool indicators;
    };
    // Nine pets need 9 / 4 = 2.25, rounded up to 3 pages, with a gap of 1 / (3 - 1) = 0.5. Four
    // pets or one make a single page, where the formula would divide by zero: the gap is 1 there
    // and the indicators are hidden. The cases run on one object and the count both grows and
    // shrinks (13 pets, then 1), so page points left over from a larger case would fail the size
    // check.
    for (const Case& c : {Case{7, 2, 1, true}, Case{5, 2, 1, true}, Case{4, 1, 1, false}, Case{9, 3, 0.5f, true},
                          Case{13, 4, 1.f / 3, true}, Case{1, 1, 1, false}}) {
        pages->InitSize(c.pets);
        RunFrames(1);
        EXPECT_EQ(pages->PageCount(), c.pageCount) << c.pets;
        EXPECT_FLOAT_EQ(pages->Gap(), c.gap) << c.pets;
        EXPECT_EQ(pages->PointsParent()->activeSelf(), c.indicators) << c.pets;
        EXPECT_EQ(pages->PagePoints().size(), static_cast<std::size_t>(c.pageCount)) << c.pets;
    }
}

TEST_F(SeabedTest, CardsShowOwnedTrialAndLockedPetsAndATrialTurnsToItsLockedHint) {
    // The trial is set on the server first and LoadPets then brings it to the client; the other
    // way round the cards would be built from the old data.
    ASSERT_EQ(PostDev("/dev/pet/trial", R"({"uid": 700, "id": 3, "seconds": 3})"), 200);
    LoadPets();
    OpenSeabed();
    UIPetCard* fish = Card(1);
    EXPECT_TRUE(fish->DetailGroup()->activeSelf());
    EXPECT_FALSE(fish->Locked()->activeSelf());
    EXPECT_EQ(fish->Lv()->text(), "2");
    EXPECT_EQ(fish->PichNum()->text(), "0/100");
    UIPetCard* octopus = Card(4);
    EXPECT_TRUE(octopus->Locked()->activeSelf());
    EXPECT_EQ(octopus->UnlockDesc()->text(), "island 5");
    UIPetCard* turtle = Card(3);
    EXPECT_TRUE(turtle->Experience()->activeSelf());
    // Four seconds outlast the three-second trial while the window stays open, so the card has to
    // change by itself, without a new load or a reopening.
    engine().RunFor(4);
    EXPECT_FALSE(turtle->Experience()->activeSelf());
    EXPECT_TRUE(turtle->Locked()->activeSelf());
}

TEST_F(SeabedTest, SwipesChangePagesWithinBounds) {
    OpenSeabed();
    UIPet1stPages* pages = Window()->Pages();
    engine::Finger swipe;
    swipe.swipeDirection = engine::SwipeDirection::Right;
    // Swiping right asks for the page before, and page 0 has none, so the number must stay 0 and
    // not become -1.
    pages->OnFingerSwipe(swipe);
    EXPECT_EQ(pages->PageNum(), 0) << "no page before the first";
    swipe.swipeDirection = engine::SwipeDirection::Left;
    pages->OnFingerSwipe(swipe);
    EXPECT_EQ(pages->PageNum(), 1);
    // The page number has already changed inside the swipe call. The drawn pets and the page point
    // are checked once input is back.
    RunUntil([&] { return InputEnabled(); });
    EXPECT_TRUE(pages->CardsOf(1)[0]->RawImg()->gameObject().activeSelf());
    EXPECT_TRUE(pages->PagePoints()[1]->activeSelf());
    pages->OnFingerSwipe(swipe);
    EXPECT_EQ(pages->PageNum(), 1) << "no page after the last";
}

// A player's finger turns the page, as the run's swipe does: the recognizer that reads
// the stroke is there even when no other screen has asked for it.
TEST_F(SeabedTest, AFingersSwipeToTheLeftBringsTheSecondPageIntoTheView) {
    OpenSeabed();
    UIPet1stPages* pages = Window()->Pages();
    // The stroke runs level from 80% to 30% of the screen's width, half a screen to the left.
    const engine::Vector2 from{engine::Screen::width() * 0.8f, engine::Screen::height() * 0.5f};
    const engine::Vector2 to{engine::Screen::width() * 0.3f, from.y};
    engine::Input::InjectPointerDown(from);
    RunFrames(2);
    // The pointer passes through the midpoint, 55% of the width, with frames run between the
    // steps, so the recognizer gets a stroke spread over time and not a jump within one frame.
    engine::Input::InjectPointerMove(engine::Vector2::Lerp(from, to, 0.5f));
    RunFrames(2);
    engine::Input::InjectPointerUp(to);
    RunFrames(2);
    EXPECT_EQ(pages->PageNum(), 1);
    RunUntil([&] { return InputEnabled(); });
    // Whether a button can be pressed depends on where it stands, so the page's tween must be
    // over, with 0.2 seconds to spare, before the cards are tested.
    engine().RunFor(UIPet1stPages::PageTweenTime + 0.2);
    // The numbers in card4 and card0 are positions counted from 0: the first page holds 0 to 3, so
    // the second begins at 4. They are not the pet ids that Card() takes.
    engine::ui::Button* card4 = pages->CardsOf(1)[0]->transform().Find("selfBtn")->gameObject().GetComponent<engine::ui::Button>();
    EXPECT_TRUE(engine::ui::IsPressableNow(*card4)) << "the second page's first card is in the view";
    engine::ui::Button* card0 = pages->CardsOf(0)[0]->transform().Find("selfBtn")->gameObject().GetComponent<engine::ui::Button>();
    EXPECT_FALSE(engine::ui::IsPressableNow(*card0)) << "the first page's cards are clipped away";
    // Other faults in the window are passed over here; a fault counts when its path ends in a
    // card's or socket's press area.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&Window()->gameObject(), {}))
        if (fault.path.ends_with("/selfBtn")) ADD_FAILURE() << fault.path << " " << fault.what;
}

TEST_F(SeabedTest, LeavingWithoutAChangeSendsNothingAndRestoresTheMainScreen) {
    OpenSeabed();
    // The count is taken after the opening, so whatever the opening itself sent does not matter.
    // Clearing the sounds does the same for the count of OpenPetUI.mp3 below.
    const std::size_t sent = StatusCalls();
    sounds_.clear();
    Quit();
    EXPECT_EQ(StatusCalls(), sent);
    EXPECT_TRUE(MainVisible());
    EXPECT_EQ(rig_->status, CameraStatus::Wheel);
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIPet));
    EXPECT_FALSE(Services::Get<IPets>().IsPetWindowActive());
    EXPECT_EQ(interstitials_.scenes, std::vector<std::string>{"ScreenPet"});
    EXPECT_EQ(sounds_.Count("OpenPetUI.mp3"), 2) << "the leaving's own and its wave's";
}

TEST_F(SeabedTest, ACarryIntoTheSecondSocketIsSentOnceWhenLeaving) {
    OpenSeabed();
    const std::size_t sent = StatusCalls();
    // A socket tap starts the selection and fixes the target; the card tap that follows puts the
    // pet there and ends it. Sockets count from 0, so this is the second one, PetStatus::carry1.
    TapSocket(1);
    EXPECT_TRUE(Mgr().IsCarryMasking);
    TapCard(1);
    EXPECT_FALSE(Mgr().IsCarryMasking);
    EXPECT_TRUE(pets_->IsCarried(1));
    EXPECT_EQ(pets_->CarriedId(PetStatus::carry1), 1);
    // The carry is already in the local pet data at this point, while the server hears of it on
    // leaving.
    EXPECT_EQ(StatusCalls(), sent) << "nothing is sent before leaving";
    Quit();
    ASSERT_EQ(StatusCalls(), sent + 1);
    pb::PetStatusRpcReq req;
    ASSERT_TRUE(req.ParseFromString(CallsOf(pb::CMD_PET_STATUS_REQ).back().body));
    // The request holds all three sockets in order, not just the changed one: pet 2 was in the
    // first from the start, pet 1 is the new carry, and -1 stands for an empty socket.
    ASSERT_EQ(req.news_size(), 3);
    EXPECT_EQ(req.news(0), 2);
    EXPECT_EQ(req.news(1), 1);
    EXPECT_EQ(req.news(2), -1);
    OpenSeabed();
    Quit();
    // The total is still one above the starting count, so the change sent by the first visit must
    // not be taken for a new one by the second.
    EXPECT_EQ(StatusCalls(), sent + 1) << "a later visit without a change sends nothing";
}

TEST_F(SeabedTest, OnlyOwnedUncarriedPetsCanBeCarried) {
    OpenSeabed();
    struct Case {
        int card;
        const char* what;
    };
    // A refused tap also ends the selection, so each round has to tap the socket again, and the
    // ASSERT makes sure that it did start anew.
    for (const Case& c : {Case{4, "a locked pet"}, Case{3, "a pet on trial"}, Case{2, "a pet carried elsewhere"}}) {
        TapSocket(2);
        ASSERT_TRUE(Mgr().IsCarryMasking) << c.what;
        TapCard(c.card);
        EXPECT_FALSE(Mgr().IsCarryMasking) << c.what;
        EXPECT_EQ(pets_->CarriedId(PetStatus::carry2), -1) << c.what;
        // Tapping the carried pet 2 must not move it: it stays in the first socket and the third
        // stays empty.
        EXPECT_EQ(pets_->CarriedId(PetStatus::carry0), 2) << c.what;
    }
    // Three refused taps must leave no trace, or leaving the seabed would send the slots for
    // nothing.
    EXPECT_FALSE(Mgr().HasChangedCarryStatus());
    // The target moves with the last socket tapped.
    TapSocket(0);
    // This tap comes while the selection for the first socket is still on. It moves the target and
    // does not end the selection, so pet 5 lands in the third socket and pet 2 keeps the first.
    TapSocket(2);
    TapCard(5);
    EXPECT_EQ(pets_->CarriedId(PetStatus::carry2), 5);
    EXPECT_EQ(pets_->CarriedId(PetStatus::carry0), 2);
    EXPECT_TRUE(Mgr().HasChangedCarryStatus());
}

TEST_F(SeabedTest, DuringTheForcedPetGuideOnlyTheFirstSocketAndTheOctopusReact) {
    // The octopus is locked by default, and a locked pet cannot be carried, so it has to be owned
    // before the guide can let it into a socket.
    ASSERT_EQ(PostDev("/dev/pet/set", R"({"uid": 700, "id": 4, "own": true})"), 200);
    LoadPets();
    OpenSeabed();
    GuideMgr::Instance().StartGuide(GuideBase::Make<HeldPetGuide>());
    RunFrames(2);
    // Without this check the refusals below could be put down to something other than the guide.
    ASSERT_TRUE(GuideMgr::Instance().IsForceGuideingById(GuideID::Pet));
    TapSocket(1);
    TapSocket(2);
    EXPECT_FALSE(Mgr().IsCarryMasking) << "the second and third sockets do nothing";
    TapSocket(0);
    EXPECT_TRUE(Mgr().IsCarryMasking);
    Window()->BackgroundButton()->Press();
    EXPECT_TRUE(Mgr().IsCarryMasking) << "a background tap does not end the selection";
    TapCard(1);
    EXPECT_TRUE(Mgr().IsCarryMasking) << "only the octopus reacts";
    EXPECT_FALSE(pets_->IsCarried(1));
    // Help has no result the test reads directly, so its silence is the sign: the number of sounds
    // played must not grow.
    const std::size_t sounds = sounds_.played().size();
    Window()->HelpButton()->Press();
    EXPECT_EQ(sounds_.played().size(), sounds) << "help is ignored";
    TapCard(4);
    EXPECT_EQ(pets_->CarriedId(PetStatus::carry0), 4);
    // The first socket held pet 2, so putting the octopus there replaces it and pet 2 is carried
    // nowhere.
    EXPECT_FALSE(pets_->IsCarried(2));
    // SkipGuide ends the wait in HeldPetGuide, and the frames after it give the routine time to
    // resume.
    GuideMgr::Instance().InvokeEvent(GuideEvent::SkipGuide);
    RunFrames(2);
}

TEST_F(SeabedTest, TheSelectionDimsTheWindowAndItsCardsAndEndsOnTheBackgroundOrBackKey) {
    OpenSeabed();
    engine::ui::Graphic* heart = Window()->HeartText();
    // The colour is copied before the selection starts, as the base for both the dimmed value and
    // the restored one.
    const engine::Color before = heart->color();
    TapSocket(1);
    EXPECT_TRUE(Window()->CarryTip()->activeSelf());
    // Dimming multiplies the colour by 0.2, so a red of 1 becomes 0.2, and leaves alpha at 1: the
    // graphics darken but do not turn transparent.
    EXPECT_NEAR(heart->color().r, before.r * 0.2f, 1e-4);
    EXPECT_FLOAT_EQ(heart->color().a, 1);
    EXPECT_EQ(Card(1)->RawImg()->color().r, 1) << "a carriable pet stays bright";
    EXPECT_NEAR(Card(2)->RawImg()->color().r, 0.2f, 1e-4) << "the carried eel darkens";
    EXPECT_NEAR(Card(4)->RawImg()->color().r, 0.2f, 1e-4) << "the locked octopus darkens";
    // The socket grows to FocusScale over time, so the scale is read after 0.3 seconds have run.
    engine().RunFor(0.3);
    EXPECT_NEAR(Socket(1)->transform().localScale().x, UIPetCarry::FocusScale, 1e-3);
    Window()->BackgroundButton()->Press();
    EXPECT_FALSE(Mgr().IsCarryMasking);
    EXPECT_FALSE(Window()->CarryTip()->activeSelf());
    EXPECT_NEAR(heart->color().r, before.r, 1e-4);
    EXPECT_EQ(Card(2)->RawImg()->color().r, 1);
    // The test runs no time between the background press and this check, so the scale has to
    // return to 1 at once, unlike the growth.
    EXPECT_FLOAT_EQ(Socket(1)->transform().localScale().x, 1);
    TapSocket(0);
    ASSERT_TRUE(Mgr().IsCarryMasking);
    // One back press must do one thing: end the selection and leave the window open.
    PhysicalBtnBack::OnClick();
    RunFrames(1);
    EXPECT_FALSE(Mgr().IsCarryMasking) << "the back key ends the selection first";
    EXPECT_TRUE(ui_->IsWinOpened(WinID::UIPet));
}

// The selection lights every graphic to full alpha: the cards' and sockets' press areas
// must still draw nothing, or each would cover its card or socket with a blank square.
TEST_F(SeabedTest, DuringTheSelectionTheCardsAndSocketsShowWhatTheyHoldNotABlankPressArea) {
    OpenSeabed();
    TapSocket(1);
    ASSERT_TRUE(Mgr().IsCarryMasking);
    RunFrames(2);
    // The areas are counted so that the loop cannot pass by finding no button named selfBtn.
    int areas = 0;
    for (engine::ui::Button* button : Window()->gameObject().GetComponentsInChildren<engine::ui::Button>()) {
        if (button->gameObject().name() != "selfBtn") continue;
        ++areas;
        // A button may carry several graphics, and each of them must be an EmptyForRaycast, the
        // kind that takes touches without drawing.
        for (const engine::ui::Graphic* graphic : button->gameObject().GetComponents<engine::ui::Graphic>())
            EXPECT_NE(dynamic_cast<const EmptyForRaycast*>(graphic), nullptr)
                << button->transform().parent()->gameObject().name() << "/selfBtn draws a graphic of its own";
    }
    // Seven covers both pages, four cards and three, not just the page in view.
    EXPECT_EQ(areas, 7 + 3) << "seven cards and three sockets";
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&Window()->gameObject(), {}))
        if (fault.path.ends_with("/selfBtn")) ADD_FAILURE() << fault.path << " " << fault.what;
}

TEST_F(SeabedTest, AFlightLastsTheDistanceOverTenThenTheSocketSpins) {
    OpenSeabed();
    UIPetCard* card = Card(1);
    UIPetCarry* socket = Socket(1);
    // Four units apart in the flight's world (a camera canvas's).
    card->transform().set_position(socket->transform().position() + engine::Vector3{4 * Window()->FlightUnit(), 0, 0});
    // The status is set by hand because the test starts ReplaceCarry directly and no socket or
    // card tap has done it.
    pets_->SetCarryStatus(1, PetStatus::carry1);
    const double start = engine::Time::timeAsDouble();
    engine::RoutineHandle flight = CoroutineProxy::Start(Window()->ReplaceCarry(card, socket));
    // The flying line exists just for the flight: it appears after LaunchWait and is gone on
    // arrival. Four units at ten a second take 4 / 10 = 0.4 seconds, which gives the time expected
    // below.
    RunUntil([&] { return Window()->FlyingLine() != nullptr; });
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, UIPet::LaunchWait, 0.05);
    RunUntil([&] { return Window()->FlyingLine() == nullptr; });
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, UIPet::LaunchWait + 0.4, 0.05);
    // The start of the spin has to be seen first. Waiting straight away for it to be over could
    // succeed before it had begun.
    RunUntil([&] { return socket->Spinning(); });
    RunUntil([&] { return !socket->Spinning(); });
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, UIPet::LaunchWait + 0.4 + UIPetCarry::SpinTime, 0.08);
    EXPECT_EQ(socket->Id(), 1);
    // A filled socket shows the change icon in place of the plus.
    EXPECT_FALSE(socket->Plus()->activeSelf());
    EXPECT_TRUE(socket->ChangeIcon()->activeSelf());
    // The routine works with the card and socket of this window, so the test waits for its end and
    // does not leave it running.
    RunUntil([&] { return !flight.IsRunning(); });
}

TEST_F(SeabedTest, TheSpinFollowsSevenHundredTwentyCosines) {
    struct Case {
        float t, degrees;
    };
    // The values follow 720 * cos(pi * t / 0.3). At t = 0.1 the cosine of 60 degrees is 0.5,
    // giving 360; at 0.15 it is 0; at 0.3 it is -1, giving -720. Both ends are whole turns, so the
    // socket starts and stops upright.
    for (const Case& c : {Case{0, 720}, Case{0.1f, 360}, Case{0.15f, 0}, Case{0.2f, -360}, Case{0.3f, -720}})
        EXPECT_NEAR(UIPetCarry::SpinAngle(c.t), c.degrees, 0.05f) << c.t;
}

TEST_F(SeabedTest, SocketEffectsShowTheManaStateAndHideUnderATipBubble) {
    OpenSeabed();
    engine().RunFor(0.5);
    UIPetCarry* eel = Socket(0);
    ASSERT_NE(eel->CurEffect(), nullptr);
    EXPECT_TRUE(eel->CurEffectIsFull()) << "the eel's mana is full";
    EXPECT_FLOAT_EQ(eel->CurEffect()->transform().localPosition().y, 0);
    EXPECT_EQ(Socket(1)->CurEffect(), nullptr) << "an empty socket has none";
    // The event's bool says whether effects may show: false hides the current effect without
    // removing it, so true can bring the same one back.
    EventCenter::Invoke(UIPetCarry::EffectEvent, false);
    EXPECT_FALSE(eel->CurEffect()->activeSelf());
    // The same name raised from data with another payload does not reach the typed listener.
    EventCenter::Invoke(OwnedEventName::FromRuntimeText(std::string(UIPetCarry::EffectEvent.name())), std::string("x"));
    EXPECT_FALSE(eel->CurEffect()->activeSelf()) << "a payload that is not a bool is ignored";
    // The typed event must still work after the mismatched one, so the listener has to survive a
    // payload it ignores.
    EventCenter::Invoke(UIPetCarry::EffectEvent, true);
    EXPECT_TRUE(eel->CurEffect()->activeSelf());
    // A recovering pet's effect stands 49 units lower.
    TapSocket(1);
    TapCard(1);
    // A tapped pet first flies to its socket, so time is run before the effect there is read.
    engine().RunFor(1);
    ASSERT_NE(Socket(1)->CurEffect(), nullptr);
    EXPECT_FALSE(Socket(1)->CurEffectIsFull());
    EXPECT_FLOAT_EQ(Socket(1)->CurEffect()->transform().localPosition().y, UIPetCarry::RecoverEffectY);
}

TEST_F(SeabedTest, AFailedListLoadTipsAndRestoresTheMainScreenWithoutTheWindow) {
    // With the list emptied, Show has to load it again, and the single failure requested below
    // falls on that load. With pets already held there might be no load to fail.
    pets_->ClearDataAndStatus();
    ASSERT_TRUE(pets_->GetAllPets().empty());
    ASSERT_EQ(PostDev("/dev/pet/fail", R"({"cmd": 200000, "code": 1, "times": 1})"), 200);
    tips_.clear();
    Mgr().Show();
    RunUntil([&] { return InputEnabled() && MainVisible(); });
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(WaveVisible());
    EXPECT_EQ(rig_->status, CameraStatus::Wheel);
    // At least one tip is required, not exactly one.
    EXPECT_GT(tips_.Count("bad network"), 0);
}

TEST_F(SeabedTest, ALockedFeatureOpensNothing) {
    unlock_.open = false;
    Mgr().Show();
    // Several frames pass so that an opening that starts late would still be caught.
    RunFrames(5);
    EXPECT_TRUE(MainVisible());
    EXPECT_EQ(Window(), nullptr);
    EXPECT_NE(rig_->status, CameraStatus::Seabed);
}

TEST_F(SeabedTest, TheJumpOpensTheSeabed) {
    Services::Get<IPets>().ShowPetWindow();
    // This wait is the whole check. Window() is tested first because it is null until the window
    // exists.
    RunUntil([&] { return Window() && Mgr().Is1stActive() && InputEnabled(); });
}

TEST_F(SeabedTest, ACardOpensTheDetailWindowAndTheListComesBackWhenItCloses) {
    OpenSeabed();
    // No socket was tapped before, so the same card tap that carries a pet during a selection
    // opens its detail here.
    TapCard(1);
    ASSERT_NE(Detail(), nullptr);
    EXPECT_FALSE(Mgr().Is1stActive());
    EXPECT_TRUE(Mgr().Is2ndActive());
    EXPECT_EQ(Services::Get<IPets>().FindPetCard(1), nullptr) << "no card while the list is hidden";
    // What the guide can point at follows the window on show: the heart button is found while the
    // detail is open, and the carry area is looked up after the list is back.
    EXPECT_NE(Mgr().GetTransForPetGuide(UIPetMgr::PetGuideTrans::heartClickBtn), nullptr);
    Detail()->CloseBtn()->Press();
    RunUntil([&] { return Mgr().Is1stActive(); });
    EXPECT_EQ(sounds_.Count("petDetailHideTime.mp3"), 1);
    // The carry area is the second socket, not the first, which pet 2 already holds.
    EXPECT_EQ(Mgr().GetTransForPetGuide(UIPetMgr::PetGuideTrans::carryArea), &Socket(1)->transform());
}

// Every button of the seabed and of a pet's detail shows what it is: the plus of a
// count, the ?, the back arrow, the background, and the cards and sockets by what they
// hold; the carry hint says what to do.
TEST_F(SeabedTest, EachButtonShowsWhatItIsAndTheCarryHintReads) {
    // The served texts go in before the window opens, so its labels are filled with real English
    // wording.
    for (const auto& [key, text] : game::test::ServedEnglishTexts()) texts_[key] = text;
    auto buttonFaults = [](const engine::GameObject& win) {
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&win, {}))
            if (fault.what.find("button") != std::string::npos) ADD_FAILURE() << fault.path << " " << fault.what;
    };
    OpenSeabed();
    // Labels are keyed by the part of their path after "UIPet/", whose six characters are the 6
    // added to the position. A label missing from the window reads as an empty string and so fails
    // the comparison.
    std::map<std::string, std::string> read;
    for (const engine::ui::ShownLabel& label : engine::ui::ShownLabels(&Window()->gameObject()))
        if (const auto at = label.path.find("UIPet/"); at != std::string::npos) read[label.path.substr(at + 6)] = label.text;
    EXPECT_EQ(read["heartPlusBtn/Text"], "+");
    EXPECT_EQ(read["petExpPlusBtn/Text"], "+");
    EXPECT_EQ(read["helpBtn/Text"], "?");
    buttonFaults(Window()->gameObject());
    // The hint is switched on directly, without a selection. It is switched off again before the
    // card tap, which must open the detail and not carry the pet.
    Window()->set_TipVisible(true);
    RunFrames(1);
    EXPECT_EQ(Window()->CarryTip()->GetComponent<engine::ui::Text>()->text(), "Tap a pet to carry it in this slot.");
    Window()->set_TipVisible(false);
    TapCard(1);
    ASSERT_NE(Detail(), nullptr);
    buttonFaults(Detail()->gameObject());
}

TEST_F(SeabedTest, ABuyButtonHidesTheListUntilThePurchaseHides) {
    OpenSeabed();
    Window()->PetExpPlusButton()->Press();
    // The purchase stays open until Release, so the list can be checked as hidden in between and
    // as back afterwards.
    EXPECT_EQ(quickBuy_.bought, std::vector<std::string>{"petExp/5/orange"});
    EXPECT_FALSE(Mgr().Is1stActive());
    quickBuy_.Release();
    EXPECT_TRUE(Mgr().Is1stActive());
}

}  // namespace
}  // namespace game::pet::test
