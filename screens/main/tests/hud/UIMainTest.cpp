// The HUD on the virtual clock: shield icons, shield flights and breaks, the panels'
// slides, the menu button and its dot, the star button in the tutorial, the coin mine's
// coin stream, and the parts that fade by page, camera and forced hide.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Utils.Money.h"
#include "engine/ui/ShownText.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Press.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/main/INavigationPageContent.h"
#include "features/main/coinmine/SavingPotMgr.h"
#include "features/slot/SlotMgr.h"
#include "screens/main/UIMain.h"
#include "screens/main/UIMainVisible.h"
#include "screens/main/tests/HudFixture.h"
#include "state/GuideTargets.h"

namespace game::test {
namespace {

// Builds the HUD from its prefab, changes the island, user and camera state under it, raises the
// events it listens to, moves the virtual clock on and reads the objects back. UIMainTest makes
// the HUD on the first call of Hud() and records two shield events in events_, so a test that
// raises an event calls Hud() first. UIMainVisibleTest builds single fading parts by hand and
// drives them by page, camera and forced hide. State is written before the event that announces
// it, because the handlers take their values from that state.
class UIMainTest : public HudTest {
protected:
    // The base set-up comes first because controller_, which both components are added to, belongs
    // to the base fixture.
    void SetUp() override {
        HudTest::SetUp();
        slot_ = controller_->AddComponent<slot::SlotMgr>();
        mine_ = controller_->AddComponent<SavingPotMgr>();
        // The last argument names the owner of the subscription. TearDown removes the same object
        // and method pair, so no callback is left pointing at a finished fixture.
        EventCenter::AddListener(EventNames::GetShield, {this, &UIMainTest::OnGetShield}, this);
        EventCenter::AddListener(EventNames::WheelShieldToSpin, {this, &UIMainTest::OnShieldToSpin}, this);
    }
    // Undoes SetUp in reverse. The HUD goes while the base fixture is still standing, and one
    // frame runs before the base tear-down so that work left for the next frame still finds what
    // it needs.
    void TearDown() override {
        EventCenter::RemoveListener(EventNames::GetShield, {this, &UIMainTest::OnGetShield});
        EventCenter::RemoveListener(EventNames::WheelShieldToSpin, {this, &UIMainTest::OnShieldToSpin});
        // hud_ is null in a test that never called Hud().
        if (hud_) engine::Destroy(&hud_->gameObject());
        engine().RunFrame();
        HudTest::TearDown();
    }
    void OnGetShield() { events_.push_back("GetShield"); }
    // The payload is written into the text, so one vector can check both the order of events and
    // their values: an energy of 5 is stored as "WheelShieldToSpin:5".
    void OnShieldToSpin(const std::int32_t& energy) {
        events_.push_back("WheelShieldToSpin:" + std::to_string(energy));
    }
    // Makes the HUD once and returns the same instance after that. Creation is left to the test so
    // that it can prepare state beforehand.
    UIMain& Hud() {
        if (!hud_) hud_ = Make(UIMain::AssetPath, "UIMain")->GetComponent<UIMain>();
        return *hud_;
    }
    // Icons are numbered from 1, while the result is indexed from 0: out[0] is icon 1. It reads
    // whether the icon component is enabled, not whether its object is active.
    std::vector<bool> Icons() {
        std::vector<bool> out;
        for (int n = 1; n <= 3; ++n) out.push_back(Hud().ShieldIcon(n)->enabled());
        return out;
    }
    // Counts the children of the coin container, so a coin counts as flying until it is taken out
    // of that container.
    int FlyingCoins() { return Hud().CoinContainer()->childCount(); }

    // Both components are attached to controller_, and these are plain pointers to them. Tests set
    // their fields directly to play the part of a running slot or claim.
    slot::SlotMgr* slot_ = nullptr;
    SavingPotMgr* mine_ = nullptr;
    UIMain* hud_ = nullptr;
    // Events in the order they were raised. A test with several cases clears it between them.
    std::vector<std::string> events_;
};

TEST_F(UIMainTest, ShieldIconsFollowTheCount) {
    // The HUD must exist before the loop, since a refresh raised earlier would have no HUD to
    // reach.
    Hud();
    struct Case {
        int shields;
        std::vector<bool> icons;
    };
    // One shield lights icon 1, two light icons 1 and 2. The case of 4 goes past the three icons
    // and must look the same as 3.
    for (const Case& c : {Case{0, {false, false, false}}, Case{1, {true, false, false}}, Case{2, {true, true, false}},
                          Case{3, {true, true, true}}, Case{4, {true, true, true}}}) {
        island_->shield = c.shields;
        // No frame runs between this event and the check, so the icons have to be set inside the
        // call itself.
        EventCenter::Invoke(EventNames::RefreshUIMain);
        EXPECT_EQ(Icons(), c.icons) << c.shields << " shields";
    }
}

// Nothing is toggled or refreshed here: making the HUD is enough to register its targets. Each one
// is compared by address with the object at its path, so a moved or renamed child shows up as a
// mismatch.
TEST_F(UIMainTest, RegistersTheMoneyTargetAndItsGuideTargets) {
    UIMain& hud = Hud();
    EXPECT_EQ(fly_.targets.at("money"), hud.transform().Find("Right/effectTar"));
    EXPECT_EQ(guide_.targets.at(static_cast<int>(GuideTargetID::UIMainCoinArea)), hud.transform().Find("RightBg"));
    EXPECT_EQ(guide_.targets.at(static_cast<int>(GuideTargetID::UIMainStarArea)), hud.transform().Find("LeftBg/Star"));
    EXPECT_EQ(guide_.targets.at(static_cast<int>(GuideTargetID::Money)), hud.transform().Find("Left/Money"));
    EXPECT_EQ(UIMain::Instance(), &hud);
}

// Each HUD button shows what it is: the coin and star buttons their counts, the menu
// and energy buttons their icons.
TEST_F(UIMainTest, EachButtonShowsItsCountOrItsIcon) {
    UIMain& hud = Hud();
    // The panels start off the screen, so they are slid in and given half a second before their
    // buttons are examined.
    hud.UIMainToggle(true);
    engine().RunFor(0.5);
    // ShownFaults reports on the whole HUD; faults whose text does not mention a button are passed
    // over here.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&hud.gameObject(), {}))
        if (fault.what.find("button") != std::string::npos) ADD_FAILURE() << fault.path << " " << fault.what;
}

// The hidden places lie a panel's own width plus 15 away from zero, on opposite sides: a right
// panel 200 wide would wait at x = 215 and a left one at x = -215.
TEST_F(UIMainTest, ThePanelsStayHiddenUntilTheMainUiShows) {
    UIMain& hud = Hud();
    EXPECT_EQ(hud.Right()->anchoredPosition().x, hud.RightHidePosition().x);
    EXPECT_EQ(hud.Left()->anchoredPosition().x, hud.LeftHidePosition().x);
    EXPECT_FLOAT_EQ(hud.RightHidePosition().x, hud.Right()->sizeDelta().x + 15);
    EXPECT_FLOAT_EQ(hud.LeftHidePosition().x, -15 - hud.Left()->sizeDelta().x);
    hud.UIMainToggle(true);
    engine().RunFor(0.5);
    EXPECT_EQ(hud.Right()->anchoredPosition(), hud.RightShowPosition());
    EXPECT_EQ(hud.Left()->anchoredPosition(), hud.LeftShowPosition());
    // Hiding ends with the panel objects inactive, not merely moved away, so the check is on
    // activeSelf and not on a position.
    hud.UIMainToggle(false);
    engine().RunFor(0.5);
    EXPECT_FALSE(hud.Right()->gameObject().activeSelf());
    EXPECT_FALSE(hud.Left()->gameObject().activeSelf());
}

// The second toggle comes 0.2 seconds into the hide, before it has ended. If the end of that hide
// still ran, it would switch the panels off after they had been asked to show; the 0.6 seconds
// that follow leave time for this to appear.
TEST_F(UIMainTest, OffAndOnWithinTheSlideLeavesBothPanelsShownAndActive) {
    UIMain& hud = Hud();
    hud.UIMainToggle(true);
    engine().RunFor(0.5);
    hud.UIMainToggle(false);
    engine().RunFor(0.2);
    hud.UIMainToggle(true);
    engine().RunFor(0.6);
    EXPECT_TRUE(hud.Right()->gameObject().activeSelf());
    EXPECT_TRUE(hud.Left()->gameObject().activeSelf());
    EXPECT_EQ(hud.Right()->anchoredPosition(), hud.RightShowPosition());
    EXPECT_EQ(hud.Left()->anchoredPosition(), hud.LeftShowPosition());
}

TEST_F(UIMainTest, TheVisibilityStateSlidesThePanels) {
    UIMain& hud = Hud();
    // Going through false first makes the later true a real change of value, whatever the state
    // held at the start.
    states_->UIMainVisible().SetValue(false, GameStateChannel::Game);
    engine().RunFor(0.5);
    states_->UIMainVisible().SetValue(true, GameStateChannel::Game);
    engine().RunFor(0.5);
    EXPECT_EQ(hud.Right()->anchoredPosition(), hud.RightShowPosition());
}

TEST_F(UIMainTest, AShieldFlightPlaysItsSoundsAndRaisesItsEvents) {
    // pre and now are the shield counts before and after, energy is the value the full case
    // reports, and slot is the icon, counted from 1, where the flight must land.
    struct Case {
        const char* name;
        int pre, now, energy, slot;
        std::vector<std::string> sounds, events;
    };
    // A gain from 2 to 3 lands on icon 3 and one from 0 to 1 on icon 1. With 3 before and after
    // there is no icon to gain: the flight still goes to icon 3, but plays another sound and
    // raises the event that carries the energy, here 5.
    const Case cases[] = {
        {"full before and after", 3, 3, 5, 3, {"ShieldToFrame.mp3"}, {"WheelShieldToSpin:5"}},
        {"two before", 2, 3, 0, 3, {"ShieldFly.mp3", "InsetBoard.mp3", "ShiledGainSucces.mp3"}, {"GetShield"}},
        {"none before", 0, 1, 0, 1, {"ShieldFly.mp3", "InsetBoard.mp3", "ShiledGainSucces.mp3"}, {"GetShield"}},
    };
    UIMain& hud = Hud();
    for (const Case& c : cases) {
        // Both logs keep growing through the test, so they are emptied for each case to let the
        // exact comparisons below hold.
        sounds_.clear();
        events_.clear();
        // The counts and the energy are all in place before the event, because the flight's
        // payload holds only a position.
        island_->preShield = c.pre;
        island_->shield = c.now;
        slot_->EnergyDiff = c.energy;
        EventCenter::Invoke(EventNames::ShieldFly, engine::Vector3{1, 2, 3});
        // Read before any frame has run: the flying shield is switched on inside the event call.
        EXPECT_TRUE(hud.ShieldTransform()->gameObject().activeSelf()) << c.name;
        // The flight, and the shake of the star button's side that follows it.
        engine().RunFor(1.5);
        EXPECT_EQ(hud.DestPosition(), hud.ShieldIcon(c.slot)->transform().position()) << c.name;
        EXPECT_FALSE(hud.ShieldTransform()->gameObject().activeSelf()) << c.name;
        EXPECT_EQ(sounds_.played(), c.sounds) << c.name;
        EXPECT_EQ(events_, c.events) << c.name;
        // Each case ends with at least one shield, so icon 1 is lit whichever icon the flight went
        // to.
        EXPECT_TRUE(hud.ShieldIcon(1)->enabled()) << c.name;
    }
}

// The count is already lowered when the event comes, so the icon just lost is the one after it: 2
// left animates icon 3, and 0 left animates icon 1.
TEST_F(UIMainTest, ABlockedAttackAnimatesTheIconJustLost) {
    UIMain& hud = Hud();
    for (int left : {2, 0}) {
        island_->shield = left;
        EventCenter::Invoke(EventNames::ShieldAttacked);
        auto* lost = hud.ShieldIcon(left + 1)->gameObject().GetComponent<engine::anim::Animator>();
        // Halfway through the break the animator is still running. The later wait brings the total
        // to 1.1 seconds, by which time both the animator and the icon must be off.
        engine().RunFor(0.5);
        EXPECT_TRUE(lost->enabled()) << left;
        // In the second round this also shows that the animator of icon 3, used in the first, has
        // stayed off.
        for (int n = 1; n <= 3; ++n) {
            if (n == left + 1) continue;
            EXPECT_FALSE(hud.ShieldIcon(n)->gameObject().GetComponent<engine::anim::Animator>()->enabled()) << n;
        }
        engine().RunFor(0.6);
        EXPECT_FALSE(lost->enabled()) << left;
        EXPECT_FALSE(hud.ShieldIcon(left + 1)->enabled()) << left;
    }
}

// With 3 left, the lost icon would be number 4, which does not exist. The handler has to leave the
// three icons alone, and 1.2 seconds is longer than a break takes.
TEST_F(UIMainTest, AnAttackWithThreeShieldsLeftChangesNothing) {
    UIMain& hud = Hud();
    island_->shield = 3;
    EventCenter::Invoke(EventNames::ShieldAttacked);
    engine().RunFor(1.2);
    EXPECT_EQ(Icons(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(hud.ShieldIcon(3)->gameObject().GetComponent<engine::anim::Animator>()->enabled());
}

TEST_F(UIMainTest, TheTutorialHidesTheMenuButtonAndIdlesTheStarButton) {
    UIMain& hud = Hud();
    user_->set_GuideStep(1);
    // During the tutorial the payload makes no difference: the menu button stays hidden for true
    // and for false.
    for (const bool payload : {true, false}) {
        EventCenter::Invoke(EventNames::UIMainBuyActive, payload);
        EXPECT_FALSE(hud.MenuButton()->activeSelf());
    }
    hud.OnStarButton();
    // A window takes some frames to open, so a few are run before its absence is checked.
    engine().RunFrames(5);
    EXPECT_EQ(manager_->GetWinInstance(WinID::UIAssistant), nullptr);
    // Ending the tutorial step does not by itself update the button here; the event that follows
    // makes the HUD look at the step again.
    user_->set_GuideStep(0);
    EventCenter::Invoke(EventNames::UIMainBuyActive, false);
    EXPECT_TRUE(hud.MenuButton()->activeSelf());
    hud.OnStarButton();
    // Polls for up to 60 frames and stops as soon as the window exists, so the test does not
    // depend on how many frames loading takes.
    for (int i = 0; i < 60 && !manager_->GetWinInstance(WinID::UIAssistant); ++i) engine().RunFrame();
    EXPECT_NE(manager_->GetWinInstance(WinID::UIAssistant), nullptr);
}

// Stands in for the shop page and only notes which group was asked for, in order. No page opens,
// so nothing covers the HUD between presses.
class JumpsAsked final : public IShopPage {
public:
    void ShowShopPage() override {}
    void JumpToShop(ShopGroupType type) override { groups.push_back(type); }
    std::vector<ShopGroupType> groups;
};

// Each of the four buttons, pressed at the centre of its rectangle on the screen as a
// finger would, is what the press reaches and opens its own target.
TEST_F(UIMainTest, EachButtonTakesATapAtItsOwnPlace) {
    JumpsAsked shop;
    Services::Provide<IShopPage>(shop, this);
    UIMain& hud = Hud();
    hud.UIMainToggle(true);
    // The press position comes from the button's place on the screen, so the slide has to be over
    // first.
    engine().RunFor(0.5);
    // jumps lists the shop groups the press must ask for. window is the window it must open, with
    // None for the buttons that lead to the shop.
    struct Case {
        const char* button;
        std::vector<ShopGroupType> jumps;
        WinID window;
    };
    const Case cases[] = {
        {"Right/Money", {ShopGroupType::Money}, WinID::None},
        {"LeftEnergy/EnergyButton", {ShopGroupType::Energy}, WinID::None},
        {"LeftBg/StarButton", {}, WinID::UIAssistant},
        {"Right/Menu", {}, WinID::UIMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        shop.groups.clear();
        // The window opened by the previous case could lie over the next button. Both are closed
        // and given a second to go.
        for (WinID id : {WinID::UIAssistant, WinID::UIMenu}) manager_->CloseWin(id);
        engine().RunFor(1);
        engine::Transform* button = hud.transform().Find(c.button);
        ASSERT_NE(button, nullptr);
        const engine::Vector2 at = engine::ui::ScreenCenterOf(button->gameObject());
        // Taken before the press, since the window that a press opens may cover the button and
        // change what lies at this point.
        const engine::ui::PressReach reach = engine::ui::ReachAt(at);
        // This one has to stop the test, because the next check reads the name of the hit object.
        ASSERT_NE(reach.hit.get(), nullptr) << "the press reaches nothing";
        EXPECT_TRUE(reach.Reaches(button->gameObject())) << "the press reaches " << reach.hit->name();
        engine::ui::PointerDown(at);
        engine::ui::PointerUp(at);
        for (int i = 0; i < 60 && c.window != WinID::None && !manager_->IsWinShowing(c.window); ++i)
            engine().RunFrame();
        EXPECT_EQ(shop.groups, c.jumps);
        // Both windows are checked in each case, so a button that opens the other one's window
        // fails too.
        for (WinID id : {WinID::UIAssistant, WinID::UIMenu})
            EXPECT_EQ(manager_->IsWinShowing(id), id == c.window) << "window " << static_cast<int>(id);
    }
}

// Under an attack's or a raid's views the energy button fades with the star button, so
// a tap there reaches the view, not the shop.
TEST_F(UIMainTest, TheEnergyButtonTakesNoTapWhileTheCameraIsOnAnAttack) {
    JumpsAsked shop;
    Services::Provide<IShopPage>(shop, this);
    UIMain& hud = Hud();
    hud.UIMainToggle(true);
    engine().RunFor(0.5);
    engine::Transform* button = hud.transform().Find("LeftEnergy/EnergyButton");
    ASSERT_NE(button, nullptr);
    // Works out the position again on each call and presses there whatever lies on top, so the
    // button is reached only if it accepts the touch.
    auto tap = [&] {
        const engine::Vector2 at = engine::ui::ScreenCenterOf(button->gameObject());
        engine::ui::PointerDown(at);
        engine::ui::PointerUp(at);
        engine().RunFrame();
    };
    for (CameraStatus status : {CameraStatus::AttackTarget, CameraStatus::StealTarget}) {
        // The rig's status and the event are changed together, so code that asks the camera and
        // code that listens for the event see the same value.
        rig_->status = status;
        EventCenter::Invoke(EventNames::CameraStatus, status);
        engine().RunFor(0.5);
        tap();
        EXPECT_TRUE(shop.groups.empty()) << static_cast<int>(status);
    }
    rig_->status = CameraStatus::Wheel;
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Wheel);
    engine().RunFor(0.5);
    tap();
    // Exactly one entry: the last tap arrives, and neither of the two earlier ones was kept and
    // delivered late.
    EXPECT_EQ(shop.groups, std::vector<ShopGroupType>{ShopGroupType::Energy});
}

TEST_F(UIMainTest, TheMenuDotFollowsOnlyABooleanPayload) {
    UIMain& hud = Hud();
    // The dot starts on, so that the text "false" raised next would visibly switch it off if it
    // were taken for a value.
    EventCenter::Invoke(EventNames::UpdateMenuNotice, true);
    EXPECT_TRUE(hud.MenuNotice()->activeSelf());
    // The same name raised from data with another payload does not reach the typed listener.
    EventCenter::Invoke(OwnedEventName::FromRuntimeText("UpdateMenuNotice"), std::string("false"));
    EXPECT_TRUE(hud.MenuNotice()->activeSelf());
    EventCenter::Invoke(EventNames::UpdateMenuNotice, false);
    EXPECT_FALSE(hud.MenuNotice()->activeSelf());
}

// A spin's coins and a build's stars change the properties alone, with no refresh of the
// HUD: its counts follow them, as the player reads them on the main screen.
TEST_F(UIMainTest, TheCoinAndStarCountsFollowTheirProperties) {
    UIMain& hud = Hud();
    user_->Money()->set_Value(100000);
    user_->Star()->set_Value(0);
    // This refresh sets the starting texts. After it only the two properties change, so any later
    // change of text comes from them.
    EventCenter::Invoke(EventNames::RefreshUIMain);
    engine().RunFrame();
    // A missing object or label gives "(none)", so a wrong path shows up as a failed comparison
    // and not as a null access.
    auto text = [&](const char* path) {
        engine::Transform* t = hud.transform().Find(path);
        auto* label = t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
        return label ? label->text() : std::string("(none)");
    };
    ASSERT_EQ(text("Right/Money/Num"), "100,000");
    ASSERT_EQ(text("LeftBg/StarButton/Num"), "0");
    // Coins go up from 100000 to 103000, down to 99000, then up by 50 while the stars stay at 12,
    // so both directions and a change of one count alone are covered.
    for (const auto& [coins, stars] : {std::pair{103000, 1}, std::pair{99000, 12}, std::pair{99050, 12}}) {
        user_->Money()->set_Value(coins);
        user_->Star()->set_Value(stars);
        engine().RunFor(1.0);
        EXPECT_EQ(text("Right/Money/Num"), Utils::FormatMoneyString(std::to_string(coins))) << coins;
        EXPECT_EQ(text("LeftBg/StarButton/Num"), std::to_string(stars)) << stars;
    }
}

TEST_F(UIMainTest, AMineClaimEndingBeforeTheFirstFrameFliesNoCoin) {
    UIMain& hud = Hud();
    // Value is what the player owns and ValueOnShow what the HUD displays. Setting 500 against 100
    // makes a gap that must be closed even though no coin flies.
    user_->Money()->set_Value(500);
    user_->Money()->set_ValueOnShow(100);
    mine_->isUIOnClaim = true;
    EventCenter::Invoke(EventNames::MapGoldClaim, static_cast<engine::Transform*>(hud.transform().Find("LeftBg")));
    // The claim ends before a single frame has run, so the coin stream finds the flag already down
    // when its turn comes.
    mine_->isUIOnClaim = false;
    engine().RunFrames(3);
    EXPECT_EQ(FlyingCoins(), 0);
    EXPECT_EQ(user_->Money()->ValueOnShow(), 500);
}

TEST_F(UIMainTest, AMineClaimFliesCoinsWhileItRuns) {
    UIMain& hud = Hud();
    mine_->isUIOnClaim = true;
    EventCenter::Invoke(EventNames::MapGoldClaim, static_cast<engine::Transform*>(hud.transform().Find("LeftBg")));
    engine().RunFor(0.35);
    // A lower bound is enough: it proves that a stream is running without fixing the exact pace of
    // the coins.
    EXPECT_GE(FlyingCoins(), 3);
    mine_->isUIOnClaim = false;
    // Lowering the flag stops new coins; those already in the air get 1.5 seconds to land and
    // leave the container.
    engine().RunFor(1.5);
    EXPECT_EQ(FlyingCoins(), 0);
    EXPECT_GT(sounds_.Count("MapGoldCollect.mp3"), 0);
}

TEST_F(UIMainTest, CoinsFlyBackOnTheFrontLayerAndRestoreIt) {
    UIMain& hud = Hud();
    auto* target = dynamic_cast<engine::ui::RectTransform*>(hud.transform().Find("LeftBg"));
    // The routine is static and takes no HUD, yet changes the HUD's canvas, so an instance has to
    // exist before it starts.
    CoroutineProxy::Start(UIMain::GoldFlyBackRoutine(target, 0.2f, 0));
    engine().RunFrame();
    // The canvas is raised for the flight only. Were the order not put back at the end, the HUD
    // would stay on the front layer.
    EXPECT_EQ(hud.HudCanvas()->sortingOrder(), UIMain::FlyBackLayer);
    engine().RunFor(1.5);
    EXPECT_EQ(hud.HudCanvas()->sortingOrder(), UIMain::NormalLayer);
    EXPECT_EQ(FlyingCoins(), 0);
}

// ---- parts that fade ----

class UIMainVisibleTest : public HudTest {
protected:
    // Builds one part with its own type, pages and hiding camera views. Unless a test says
    // otherwise, only the SavingPot view hides it. TearDown destroys the object, so the reference
    // holds until the end of the test.
    UIMainVisible& Part(UIMainVisible::Type type, std::vector<NavigationPageIndex> pages,
                        std::vector<CameraStatus> hide = {CameraStatus::SavingPot}) {
        engine::GameObject* go = engine::GameObject::Create("Part");
        // The object stays inactive while its fields are filled, so that the part first wakes with
        // its type, pages and camera list already set.
        go->SetActive(false);
        go->AddComponent<engine::ui::CanvasGroup>();
        auto* part = go->AddComponent<UIMainVisible>();
        part->_type = type;
        part->_showPages = std::move(pages);
        part->_hideCamStatus = std::move(hide);
        go->SetActive(true);
        parts_.push_back(go);
        return *part;
    }
    // The parts are destroyed and a frame is run before the base fixture goes, so that they do not
    // outlive what it provides.
    void TearDown() override {
        for (auto* go : parts_) engine::Destroy(go);
        engine().RunFrame();
        HudTest::TearDown();
    }
    // Sets the page that can be asked for and then raises the change, so both sources agree.
    void Page(NavigationPageIndex page) {
        navigation_.page = page;
        EventCenter::Invoke(EventNames::OnSelectedPageChange,
                            SelectPageChangeParam{page, SelectPageChangeSceneType::NavigaionTab});
    }
    void Camera(CameraStatus status) {
        rig_->status = status;
        EventCenter::Invoke(EventNames::CameraStatus, status);
    }
    // Raises a request for the named types only. A hide made this way holds until a request with
    // true names the same type.
    static void Force(bool visible, std::initializer_list<UIMainVisible::Type> types) {
        EventCenter::Invoke(EventNames::SetUIMainPropVisible, UIMainVisible::EventParam(visible, types));
    }
    // Root objects made by the tests; their children are destroyed with them.
    std::vector<engine::GameObject*> parts_;
};

TEST_F(UIMainVisibleTest, FollowsPageCameraAndForcedHide) {
    using P = NavigationPageIndex;
    UIMainVisible& star = Part(UIMainVisible::Type::Star, {P::Wheel, P::Build});
    EXPECT_TRUE(star.Visible());
    // Visible() answers at once, while the alpha needs the clock to reach its end value.
    engine().RunFor(0.4);
    auto* group = star.gameObject().GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->blocksRaycasts());

    Page(P::Shop);
    EXPECT_FALSE(star.Visible());
    // No time has passed since the page change: touches are refused from the start of the fade,
    // not from its end.
    EXPECT_FALSE(group->blocksRaycasts());
    Page(P::Build);
    EXPECT_TRUE(star.Visible());
    Camera(CameraStatus::SavingPot);
    EXPECT_FALSE(star.Visible());
    Camera(CameraStatus::Build);
    EXPECT_TRUE(star.Visible());

    Force(false, {UIMainVisible::Type::Menu, UIMainVisible::Type::Money});
    EXPECT_TRUE(star.Visible()) << "a request naming other parts leaves it alone";
    Force(false, {UIMainVisible::Type::Star});
    EXPECT_FALSE(star.Visible());
    // Wheel is both a camera view and a page on which the star would show, so the forced hide
    // alone keeps it away here.
    Camera(CameraStatus::Wheel);
    Page(P::Wheel);
    EXPECT_FALSE(star.Visible()) << "held hidden until released";
    Force(true, {UIMainVisible::Type::Star});
    EXPECT_TRUE(star.Visible());
    engine().RunFor(0.4);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(UIMainVisibleTest, APartOffItsPagesStaysHiddenThroughCameraAndRelease) {
    // Set before the part is made, so its very first state is already off its pages.
    navigation_.page = NavigationPageIndex::Shop;
    UIMainVisible& menu = Part(UIMainVisible::Type::Menu, {NavigationPageIndex::Wheel});
    EXPECT_FALSE(menu.Visible());
    Camera(CameraStatus::Wheel);
    // Releasing a forced hide and changing the camera both make the part decide again. Neither may
    // override the page, so it has to come out hidden each time.
    Force(true, {UIMainVisible::Type::Menu});
    Camera(CameraStatus::Wheel);
    EXPECT_FALSE(menu.Visible());
    engine().RunFor(0.4);
    EXPECT_FLOAT_EQ(menu.gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha(), 0);
}

TEST_F(UIMainVisibleTest, TheResourceBarShowsOneImagePerShield) {
    // The images are never handed to the bar, which finds them through the hierarchy Left, Shield,
    // Slot, Image. The names and depth built here are therefore part of what is tested.
    engine::GameObject* bar = engine::GameObject::Create("Bar");
    bar->SetActive(false);
    engine::GameObject* left = engine::GameObject::Create("Left", &bar->transform());
    engine::GameObject* row = engine::GameObject::Create("Shield", &left->transform());
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* slot = engine::GameObject::Create("Slot", &row->transform());
        engine::GameObject::Create("Image", &slot->transform())->AddComponent<engine::ui::Image>();
    }
    auto* resources = bar->AddComponent<MainResourceBar>();
    parts_.push_back(bar);
    island_->shield = 2;
    // Activated last, when the children and the shield count are in place.
    bar->SetActive(true);
    ASSERT_EQ(resources->ShieldImages().size(), 3u);
    // Indexes start at 0, so with 2 shields index 1 is the second and last lit image and index 2
    // is dark.
    EXPECT_TRUE(resources->ShieldImages()[1]->enabled());
    EXPECT_FALSE(resources->ShieldImages()[2]->enabled());
    island_->shield = 0;
    // The attack event alone makes the bar read the count again.
    EventCenter::Invoke(EventNames::ShieldAttacked);
    EXPECT_FALSE(resources->ShieldImages()[0]->enabled());
}

}  // namespace
}  // namespace game::test
