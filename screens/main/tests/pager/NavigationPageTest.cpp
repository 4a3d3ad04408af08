// The bottom bar and the pager on a bare navigation page: the start on the Wheel page,
// tab taps (tutorial locks, a spin, auto-play, the selected tab), dots, separators, the
// Build tab's discount, jumps, the bar's slide, the content-input mask, the page
// canvases in view and window contents placed into their page.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "assets/tests/PlayedSounds.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "core/ReportHelper.h"
#include "core/UserData.h"
#include "core/tests/CoreFakes.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Screen.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Press.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "features/main/IFlyTargets.h"
#include "features/main/INavigationPageContent.h"
#include "features/main/IWheelButton.h"
#include "screens/main/NavigationGroup.h"
#include "features/main/NavigationMgr.h"
#include "features/main/NavigationPageLayout.h"
#include "screens/main/UINavigationPage.h"
#include "screens/main/NavigationPagePrefab.h"
#include "sdk/core/KTHttpClient.h"
#include "tools/devserver/DataCenter.h"
#include "tools/devserver/Server.h"
#include "state/Button3D.h"
#include "state/GameCamera.h"
#include "state/tests/IdleCamera.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "ui/GameCanvas.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/HeldPlayer.h"

namespace game::test {
namespace {

// Drives the real navigation page and its manager with fakes around them, and checks what taps,
// drags and game events do to them. The fixture holds the player's data, a wheel button whose
// state the tests set, and a recorder for fly targets. Make() builds the page, so whatever the
// page reads while being built has to be set first; Settle() then lets a scroll come to rest.
// Input goes in through TapTab, pointer helpers or EventCenter, and results come back through the
// page-change listeners, sounds, logs and the page's own state. The report tests add a local data
// centre to the same fixture.
class WheelCamera final : public IdleCamera {
public:
    CameraStatus Status() const override { return CameraStatus::Wheel; }
    engine::Camera* CameraComponent() const override { return camera; }
    engine::Camera* GetCamera(int) const override { return camera; }
    engine::Routine Play(CameraStatus, std::any, std::function<void()>) override { co_return; }
    engine::Camera* camera = nullptr;  // none unless a test looks into the scene
};

// Takes the wheel's part in deciding whether a tab tap may go through. Tests set spinning and
// autoPlay directly and read forcedStops to see whether a tap ended auto-play.
class FakeWheelButton final : public IWheelButton {
public:
    bool spinning = false, autoPlay = false;
    int forcedStops = 0;
    std::vector<std::string> attached;
    // A forced ask during auto-play ends it but still answers false, so the tap that stops
    // auto-play is used up. With autoPlay true and force true, the first call returns false and
    // counts one stop; a second call returns true, provided the wheel is not spinning. An unforced
    // ask leaves auto-play running and is refused.
    bool IsCanResponseClickSignal(bool force) override {
        if (autoPlay && force) {
            autoPlay = false;
            ++forcedStops;
            return false;
        }
        return !spinning && !autoPlay;
    }
    bool IsAutoPlay() override { return autoPlay; }
    void ShowIcon(bool) override {}
    void AttachButton(engine::GameObject& button) override { attached.push_back(button.name()); }
};

class Discounted final : public IIslandConfig {
public:
    std::int32_t BuildingNum() const override { return 5; }
    std::int32_t BuildingMaxLevel() const override { return 5; }
    std::int64_t GetBuildingPrice(std::int32_t, std::int32_t, bool) const override { return 0; }
    // The 30 is what the Build tab's badge must later show as "-30%".
    Discount DiscountCfg() const override { return {true, true, 30}; }
};

class FlyTargets final : public IFlyTargets {
public:
    void RegisterTarget(const std::string& propName, engine::Transform* trans, std::function<void()>) override {
        // A null transform is written as "-", so a target registered without one fails the
        // comparison by name rather than crashing here. A normal entry reads "tili:EffectTrans".
        registered.push_back(propName + ":" + (trans ? trans->gameObject().name() : std::string("-")));
    }
    std::vector<std::string> registered;
};

class NavigationPageTest : public ServicesTest {
protected:
    // Player data comes first, then the fakes and services, then the components that may ask for
    // them. The page itself is not built here, which leaves a test room to change the guide step,
    // services or canvas before Make().
    void SetUp() override {
        ServicesTest::SetUp();
        // Pointer state outlives a single test, so it is reset here and again in TearDown.
        engine::ui::ResetPointer();
        user_ = std::make_shared<UserData>();
        island_ = std::make_shared<IslandData>();
        island_->islandId = 3;
        player_.Hold(user_, island_);
        // The lambdas capture the fixture and read user_ and island_ when called, so they hand out
        // whatever the members hold at that moment.
        InstallCoreFakes({.userData = [this] { return user_; },
                          .islandData = [this] { return island_; },
                          .GetIslandConfig = [](int) { return std::make_shared<Discounted>(); }});
        Services::Provide<IWheelButton>(wheel_, this);
        Services::Provide<IFlyTargets>(targets_, this);
        RegisterNavigationPrefabs();

        controller_ = engine::GameObject::Create("GameController");
        states_ = controller_->AddComponent<GameStateMgr>();
        mgr_ = controller_->AddComponent<NavigationMgr>();
        camGo_ = engine::GameObject::Create("Camera");
        Global::set_Camera(camGo_->AddComponent<WheelCamera>());
        engine().RunFrame();
        // Content input starts enabled on the Game channel. Tests switch it off on the Wheel
        // channel, and one channel saying false is enough to block input.
        states_->ContentEnabled().SetValue(true, GameStateChannel::Game);
        // Both listeners are added before the page exists, so the page changes raised while it is
        // being built are recorded too. The fixture passes itself as their owner.
        EventCenter::AddListener(EventNames::OnSelectedPageChange, {this, &NavigationPageTest::OnPage}, this);
        EventCenter::AddListener(EventNames::OnClickCurrentSelectTabAgain, {this, &NavigationPageTest::OnAgain}, this);
    }
    void TearDown() override {
        // The page is looked up through Instance() rather than the member, which stays null if a
        // test never got through Make().
        if (UINavigationPage* page = UINavigationPage::Instance()) engine::Destroy(&page->gameObject());
        if (canvasGo_) engine::Destroy(canvasGo_);
        // The globals are cleared before the objects behind them are destroyed, so nothing run in
        // the last frame can reach a dead camera or canvas through them.
        Global::set_Camera(nullptr);
        Global::set_Canvas(nullptr);
        engine::Destroy(camGo_);
        engine::Destroy(controller_);
        // This frame runs while the held player and the core fakes are still in place, so cleanup
        // done in it still finds its data. Restoring them has to come after.
        engine().RunFrame();
        player_.Restore();
        ResetCoreFakes();
        // Takes back the page prefab that RegisterNavigationPrefabs put into the shared registry,
        // so it does not stay for other tests.
        engine::assets::PrefabRegistry::Unregister(UINavigationPage::AssetPath);
        engine::ui::ResetPointer();
        ServicesTest::TearDown();
    }
    // LastPageIndex is read inside the event, so lastPages holds its value at the moment of each
    // change and lines up entry by entry with pages.
    void OnPage(const SelectPageChangeParam& param) {
        pages.push_back(static_cast<int>(param.SelectedPage));
        lastPages.push_back(mgr_->LastPageIndex());
    }
    void OnAgain(const std::int32_t& i) { again.push_back(i); }

    // Builds the page and waits until it rests on its first page. The tutorial step, the window
    // features and the game canvas must be in place before this call, as they take effect during
    // the build.
    void Make() {
        UINavigationPage::InitNavigationPage();
        page = UINavigationPage::Instance();
        ASSERT_NE(page, nullptr);
        engine().RunFrame();
        Settle();
    }
    void Settle() {
        // The limit of 600 frames makes a scroll that never ends show up as a failed check and not
        // as a hanging test. If nothing is moving, the loop is skipped and just the one frame
        // below runs.
        for (int i = 0; i < 600 && page->ScrollSnap()->MoveStarted(); ++i) engine().RunFrame();
        // One more frame after the move lets the state that follows the scroll, such as the
        // canvases in view, catch up.
        engine().RunFrame();
    }
    // Tabs and pages share one index: 0 shop, 1 cards, 2 wheel, 3 build, 4 union.
    NavigationButtonBase* Tab(int i) { return UINavigationPage::GetBtn(static_cast<NavigationPageIndex>(i)); }
    // Calls the tab's handler directly, without a hit test. Tests about what lies under the finger
    // use ClickAt instead.
    void TapTab(int i) { Tab(i)->OnBtnClick(); }
    std::vector<bool> CanvasesOn() const {
        std::vector<bool> on;
        for (auto* c : page->PageCanvasList()) on.push_back(c->enabled());
        return on;
    }
    // The start already plays one swipe, so later checks compare with a count taken beforehand.
    int Swipes() const { return static_cast<int>(sounds_.Count("SwipeScreen.mp3")); }

    std::shared_ptr<UserData> user_;
    std::shared_ptr<IslandData> island_;
    HeldPlayer player_;
    PlayedSounds sounds_;
    FakeWheelButton wheel_;
    FlyTargets targets_;
    engine::GameObject* controller_ = nullptr;
    engine::GameObject* camGo_ = nullptr;
    engine::GameObject* canvasGo_ = nullptr;
    GameStateMgr* states_ = nullptr;
    NavigationMgr* mgr_ = nullptr;
    // Null until Make() has run. The fixture does not own it; TearDown destroys its object.
    UINavigationPage* page = nullptr;
    std::vector<int> pages, lastPages, again;
};

}  // namespace

TEST_F(NavigationPageTest, StartsOnTheWheelPageWithTwoPageChanges) {
    Make();
    // The start raises the event twice for the same page but plays the swipe sound only once.
    EXPECT_EQ(pages, (std::vector<int>{2, 2}));
    EXPECT_EQ(lastPages.back(), 2) << "the second names page 2 as the last page";
    EXPECT_EQ(Swipes(), 1);
    EXPECT_EQ(page->ScrollSnap()->CurrentPage(), 2);
    // Five pages have indices 0 to 4, so page 2 lies at 2 / 4 = 0.5 of the scroll range.
    EXPECT_NEAR(page->Scroll()->horizontalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_TRUE(Tab(2)->IsSelected());
    EXPECT_EQ(Tab(2)->LastAnimation(), "Active");
    EXPECT_EQ(wheel_.attached, std::vector<std::string>{"WheelButton"});
    EXPECT_FALSE(UINavigationPage::IsMoving);
    // Energy rewards fly into the Wheel tab.
    EXPECT_EQ(targets_.registered, (std::vector<std::string>{"tili:EffectTrans"}));
}

TEST_F(NavigationPageTest, TabTaps) {
    Make();
    // Drops the two entries from the start, so the last check of this test sees only changes
    // caused by its own taps.
    pages.clear();
    TapTab(0);
    EXPECT_EQ(mgr_->CurrentPage(), 0);
    EXPECT_EQ(sounds_.played().back(), "ShopClick.mp3");
    EXPECT_EQ(Logged("entrance click, module 17"), 1);
    EXPECT_TRUE(UINavigationPage::IsMoving);
    // A single frame is enough to start the scroll and not enough to finish it, which gives the
    // mid-move picture checked next.
    engine().RunFrame();
    {
        // Mid-move: the current page and the two the scroll lies between.
        const auto on = CanvasesOn();
        EXPECT_TRUE(on[0]);
        EXPECT_LE(std::count(on.begin(), on.end(), true), 3);
        EXPECT_FALSE(on[4]);
    }
    Settle();
    EXPECT_FALSE(UINavigationPage::IsMoving);
    EXPECT_EQ(CanvasesOn(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(Tab(2)->LastAnimation(), "Deactive");
    // The selected tab alone has a flexible width, so it takes the bar's spare room; the tab just
    // left has to give its share back.
    EXPECT_EQ(Tab(2)->Layout()->flexibleWidth(), 0);
    EXPECT_EQ(Tab(0)->Layout()->flexibleWidth(), 1);

    TapTab(0);  // the selected tab again
    EXPECT_EQ(again, std::vector<std::int32_t>{0});
    // The count is still 1 from the first tap: tapping the selected tab raises its own event in
    // place of a page change and a report.
    EXPECT_EQ(Logged("entrance click"), 1) << "no report";

    wheel_.spinning = true;
    TapTab(3);
    EXPECT_EQ(mgr_->CurrentPage(), 0);
    // A tap refused because of a spin still gives a sound, but the plain click and not the page's
    // own one.
    EXPECT_EQ(sounds_.played().back(), "UIClick.mp3");
    wheel_.spinning = false;
    // This tap asks with force, so the fake ends auto-play and answers false. The page therefore
    // stays at 0 although nothing blocks the wheel afterwards.
    wheel_.autoPlay = true;
    TapTab(4);
    EXPECT_EQ(mgr_->CurrentPage(), 0) << "the tap only ends auto-play";
    EXPECT_EQ(wheel_.forcedStops, 1);
    // One entry after four taps: the repeated tap, the one during the spin and the one during
    // auto-play raised no page change.
    EXPECT_EQ(pages, std::vector<int>{0});
}

// A finger on the Wheel tab's middle: on the wheel page it presses the spin button there;
// on any other page the hidden spin button takes no taps and the tab leads back.
TEST_F(NavigationPageTest, TheWheelTabsMiddleIsTheSpinButtonOnlyOnTheWheelPage) {
    Make();
    engine::GameObject& wheelTab = Tab(2)->gameObject();
    // The hit test runs anew on each call, because the object on top at the same screen point
    // changes with the page.
    const auto hit = [&] { return engine::ui::ObjectAt(engine::ui::ScreenCenterOf(wheelTab)); };
    ASSERT_NE(hit(), nullptr);
    EXPECT_EQ(hit()->name(), "WheelButton");
    for (int other : {0, 3, 4}) {
        TapTab(other);
        Settle();
        ASSERT_EQ(mgr_->CurrentPage(), other);
        ASSERT_NE(hit(), nullptr);
        // Either the tab or something inside it may be hit, since the topmost graphic can be one
        // of the tab's parts.
        EXPECT_TRUE(hit() == &wheelTab || hit()->transform().IsChildOf(wheelTab.transform())) << hit()->name();
        EXPECT_NE(hit()->name(), "WheelButton") << "from page " << other;
        // A real pointer click and not TapTab: it only leads back to page 2 if the hidden spin
        // button lets it through.
        engine::ui::ClickAt(engine::ui::ScreenCenterOf(wheelTab));
        Settle();
        EXPECT_EQ(mgr_->CurrentPage(), 2) << "from page " << other;
        ASSERT_NE(hit(), nullptr);
        EXPECT_EQ(hit()->name(), "WheelButton");
    }
}

// Between the pages' controls a tap goes through to the 3D scene's button under it (the
// pet on the wheel page, say); a drag there still swipes the pages.
TEST_F(NavigationPageTest, ATapOnTheSceneBetweenThePagesControlsPressesTheSceneButtonUnderIt) {
    Make();
    engine::GameObject* eye = engine::GameObject::Create("SceneCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->set_fieldOfView(40);
    // The fake hands this camera out for any index, which is how the scene hit test gets something
    // to look through.
    static_cast<WheelCamera*>(Global::Camera())->camera = camera;
    engine::GameObject* pet = engine::GameObject::Create("Pet");
    // The pet stands straight ahead of the camera, so the middle of the screen falls on its box,
    // while the point 300 pixels up and to the side must stay outside it.
    pet->transform().set_position({0, 0, 10});
    pet->AddComponent<engine::BoxCollider>()->set_size({2, 2, 2});
    int downs = 0, clicks = 0;
    auto* button = pet->AddComponent<Button3D>();
    button->OnPointerDown() += [&] { ++downs; };
    button->OnClick() += [&] { ++clicks; };
    // Content off and on, as when the loading cover leaves: the pages' tap mask goes.
    states_->ContentEnabled().SetValue(false, GameStateChannel::Wheel);
    states_->ContentEnabled().SetValue(true, GameStateChannel::Wheel);
    engine().RunFrame();

    const engine::Vector2 center{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    struct Case {
        const char* what;
        engine::Vector2 at;
        int clicks;
    };
    const Case cases[] = {
        {"on the pet", center, 1},
        {"on open sea", {center.x + 300, center.y + 300}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lambdas on the button add to the same two counters in both cases, so each case
        // starts them from zero.
        downs = clicks = 0;
        engine::GameObject* hit = engine::ui::ObjectAt(c.at);
        ASSERT_NE(hit, nullptr);
        // Both points hit the same catching object, with or without a button behind it. Whether
        // the pet was met shows only in the two counters.
        EXPECT_EQ(hit->name(), "SceneRaycast");
        engine::ui::ClickAt(c.at);
        EXPECT_EQ(downs, c.clicks);
        EXPECT_EQ(clicks, c.clicks);
    }

    clicks = 0;
    // The drag starts on the pet and goes 500 pixels left, which brings in the page to the right:
    // 2 becomes 3. The press must turn into a swipe and not into a click on the pet.
    engine::ui::Drag(center, {center.x - 500, center.y}, 10);
    Settle();
    EXPECT_EQ(mgr_->CurrentPage(), 3) << "the drag swiped to the build page";
    EXPECT_EQ(clicks, 0);
    // The fake camera must let go of the component before its object is destroyed, as it stays in
    // use until TearDown.
    static_cast<WheelCamera*>(Global::Camera())->camera = nullptr;
    engine::Destroy(pet);
    engine::Destroy(eye);
}

TEST_F(NavigationPageTest, TutorialLocksTheCardAndUnionTabs) {
    // Set before Make(), because the tabs take their lock state while the page is built.
    user_->set_GuideStep(1);
    Make();
    auto* card = dynamic_cast<NavigationButtonNormal*>(Tab(1));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->LockState(), "Lock");
    EXPECT_EQ(dynamic_cast<NavigationButtonNormal*>(Tab(0))->LockState(), "Normal");
    // The count is taken after the start's own sounds, so an equal count afterwards means the
    // locked tab stayed silent.
    const std::size_t sounds = sounds_.played().size();
    TapTab(1);
    EXPECT_EQ(sounds_.played().size(), sounds) << "no sound";
    EXPECT_EQ(mgr_->CurrentPage(), 2);
    // One event unlocks both locked tabs; no frame has to pass before the new state can be read.
    EventCenter::Invoke(EventNames::PlayNavigationUnlockAni);
    EXPECT_EQ(card->LockState(), "Unlock");
    EXPECT_EQ(dynamic_cast<NavigationButtonNormal*>(Tab(4))->LockState(), "Unlock");
}

TEST_F(NavigationPageTest, DotsSeparatorsAndTheDiscount) {
    Make();
    auto build = std::dynamic_pointer_cast<NavigationBuildData>(mgr_->GetNavigationDataByIndex(3));
    ASSERT_NE(build, nullptr);
    // The number alone does not light the dot. The tab redraws on a refresh event carrying its own
    // page's name, so "shop" leaves it dark and "build" shows it with the text "3".
    build->SetCanBuildNum(3);
    EventCenter::Invoke(EventNames::RefreshNavigationNoticeStatus, std::string("shop"));
    EXPECT_FALSE(Tab(3)->DotContainer()->activeSelf()) << "another page's refresh";
    EventCenter::Invoke(EventNames::RefreshNavigationNoticeStatus, std::string("build"));
    EXPECT_TRUE(Tab(3)->DotContainer()->activeSelf());
    EXPECT_TRUE(Tab(3)->GreenDot()->activeSelf());
    EXPECT_EQ(Tab(3)->GreenDotNum()->text(), "3");
    TapTab(3);
    Settle();
    EXPECT_TRUE(Tab(3)->DotContainer()->activeSelf()) << "shown while selected";
    EXPECT_FALSE(Tab(2)->DotContainer()->activeSelf());

    auto* buildTab = dynamic_cast<NavigationButtonBuild*>(Tab(3));
    EXPECT_TRUE(buildTab->DiscountBadge()->activeSelf());
    EXPECT_EQ(buildTab->DiscountText()->text(), "-30%");

    // The last tab has no neighbour to its right, so its separator stays off.
    EXPECT_FALSE(Tab(4)->CutLine()->activeSelf());
    auto height = [&](int i) { return dynamic_cast<engine::ui::RectTransform&>(Tab(i)->CutLine()->transform()).sizeDelta().y; };
    EXPECT_EQ(height(0), 100);
    // The safe area begins 60 pixels above the bottom edge. It has to be set before the event,
    // which makes the separators take their new height, from 100 to 120, with no frame in between.
    engine::Screen::set_safeArea({0, 60, engine::Screen::width() * 1.0f, engine::Screen::height() - 60.0f});
    EventCenter::Invoke(EventNames::RefreshSafeArea);
    EXPECT_EQ(height(0), 120);
}

TEST_F(NavigationPageTest, JumpsGoToNewPagesOnly) {
    Make();
    // Counted after the start, so the refused jumps below must leave it unchanged and the first
    // accepted one adds exactly one.
    const int swipes = Swipes();
    EventCenter::Invoke(EventNames::JumpToAssignedPage, NavigationPageIndex::Wheel);
    // The value -1 names no page and is ignored, just like the jump to the page already shown.
    EventCenter::Invoke(EventNames::JumpToDefaultPage, std::int32_t{-1});
    // The name raised from data without its page does not reach the typed listener.
    EventCenter::Invoke(OwnedEventName::FromRuntimeText("JumpToAssignedPage"));
    EXPECT_EQ(Swipes(), swipes);
    EXPECT_EQ(mgr_->CurrentPage(), 2);
    EventCenter::Invoke(EventNames::JumpToAssignedPage, NavigationPageIndex::Build);
    EXPECT_EQ(Swipes(), swipes + 1);
    // The current page changes with the jump itself, before the scroll has arrived; the canvases
    // are checked only after Settle().
    EXPECT_EQ(mgr_->CurrentPage(), 3);
    Settle();
    EventCenter::Invoke(EventNames::JumpToDefaultPage, std::int32_t{4});
    Settle();
    EXPECT_EQ(mgr_->CurrentPage(), 4) << "the pager's page change selects the tab";
    EXPECT_EQ(CanvasesOn(), (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(NavigationPageTest, TheBarSlidesFromFurtherOnTheWheelPage) {
    Make();
    auto* area = page->_barArea.get();
    const float origin = page->OriginOffsetMin();
    UINavigationPage::ShowNaviationBar(true, true);
    // Showing first drops the bar to its hidden place at once and then slides it up. That place is
    // 284 below rest on the wheel page and 136 on the build page, so the distance depends on the
    // current page.
    EXPECT_FLOAT_EQ(area->offsetMin().y, origin - 284);
    engine().RunFor(0.5);
    EXPECT_FLOAT_EQ(area->offsetMin().y, origin);
    EXPECT_TRUE(page->BarCanvas()->enabled());
    TapTab(3);
    Settle();
    UINavigationPage::ShowNaviationBar(false, true);
    // Hiding starts from the resting place, and the canvas goes off once the slide has ended, so
    // the bar stays visible on its way down.
    EXPECT_FLOAT_EQ(area->offsetMin().y, origin);
    engine().RunFor(0.5);
    EXPECT_FLOAT_EQ(area->offsetMin().y, origin - 136);
    EXPECT_FALSE(page->BarCanvas()->enabled());
    // Forced hiding wins over a later request to show the bar.
    mgr_->SetForceHideNavigationBar(true);
    UINavigationPage::ShowNaviationBar(true, false);
    EXPECT_FALSE(page->BarCanvas()->enabled()) << "forced hidden";
    UINavigationPage::ShowNaviationPage(false, false);
    EXPECT_FALSE(page->PageCanvas()->enabled());
}

TEST_F(NavigationPageTest, WithoutContentInputTheMaskCatchesTaps) {
    Make();
    engine::GameObject* mask = page->_raycastMask.get();
    // The Game channel still says true here; the Wheel channel's false alone brings up the mask
    // and stops the scroll.
    states_->ContentEnabled().SetValue(false, GameStateChannel::Wheel);
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_FALSE(page->Scroll()->horizontal());
    // It takes the taps and leaves the pages under it in sight.
    EXPECT_TRUE(engine::ui::IsPressableNow(*mask->GetComponent<engine::ui::Button>()));
    // The check covers the whole page, so only faults whose path ends in the mask's name are
    // counted here.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&page->gameObject(), {}))
        if (fault.path.ends_with("/RaycastMask")) ADD_FAILURE() << fault.path << " " << fault.what;
    // Set before content input comes back, because that is when the page decides whether the mask
    // may go.
    wheel_.autoPlay = true;
    states_->ContentEnabled().SetValue(true, GameStateChannel::Wheel);
    EXPECT_TRUE(mask->activeSelf()) << "auto-play: kept until a tap on the mask";
    EXPECT_FALSE(page->Scroll()->horizontal());
    // The tap on the mask asks the wheel with force, which ends auto-play. The mask goes and
    // scrolling returns, though the fake answered that same ask with false.
    engine::ui::Click(*mask);
    EXPECT_EQ(wheel_.forcedStops, 1);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_TRUE(page->Scroll()->horizontal());
}

TEST_F(NavigationPageTest, MarkedContentLandsInItsPage) {
    // Comes before Make(), as the page puts itself under the canvas's Content while being built.
    canvasGo_ = MakeGameCanvas({"Content"});
    Make();
    EXPECT_EQ(page->transform().parent(), &Global::Canvas()->Content->transform());
    engine::GameObject* content = engine::GameObject::Create("Window");
    // Kept inactive until the marker has its layer; activation then moves the object at once,
    // without a frame. GuardCard is index 1, hence the second entry of the page parents.
    content->SetActive(false);
    content->AddComponent<engine::ui::RectTransform>();
    content->AddComponent<NavigationPageLayout>()->layer = NavigationPageIndex::GuardCard;
    content->SetActive(true);
    EXPECT_EQ(content->transform().parent(), mgr_->PageChildTransList()[1]);
    EXPECT_EQ(content->transform().parent()->name(), "PageParent");
    engine().RunFrame();
    EXPECT_EQ(content->GetComponent<NavigationPageLayout>(), nullptr) << "the marker goes once started";
}

// The pages that hold windows ask their features once, while the pager is being built
// (the windows then land in their pages by their markers).
class PageContents final : public IShopPage, public ICardPage, public IUnionPage {
public:
    // Each method records the index of its page, so the list shows both who was asked and in which
    // order.
    void ShowShopPage() override { asked.push_back(0); }
    void JumpToShop(ShopGroupType) override {}
    void ShowCardPage() override { asked.push_back(1); }
    void ShowUnionPage() override { asked.push_back(4); }
    std::vector<int> asked;
};

TEST_F(NavigationPageTest, EachWindowPageAsksItsFeatureOnceWhenBuilt) {
    PageContents contents;
    Services::Provide<IShopPage>(contents, &contents);
    Services::Provide<ICardPage>(contents, &contents);
    Services::Provide<IUnionPage>(contents, &contents);
    Make();
    // The wheel and build pages are not in the list: only pages 0, 1 and 4 fill themselves from
    // these services.
    EXPECT_EQ(contents.asked, (std::vector<int>{0, 1, 4}));
    TapTab(4);
    Settle();
    TapTab(2);
    Settle();
    EXPECT_EQ(contents.asked.size(), 3u) << "page changes ask nothing";
    // The contents object lives on this test's stack, so its services must be withdrawn before the
    // test returns.
    Services::RemoveAllFor(&contents);
}

}  // namespace game::test

namespace game::test {

TEST_F(NavigationPageTest, BubblesShowOnceAndPointAtTheirTab) {
    Make();
    EventCenter::Invoke(EventNames::ShowNavigationBubble, std::string("shop"));
    EXPECT_EQ(Tab(0)->Bubble(), nullptr) << "the page record wants no bubble";

    // Made directly, since the event above creates no bubble for this page.
    Tab(0)->CreateBubble();
    NavigationNoticeBubble* bubble = Tab(0)->Bubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->IsShowing());
    bubble->Show("first", ArrowDirection::Left);
    engine().RunFor(0.5);
    EXPECT_TRUE(bubble->IsShowing());
    bubble->Show("second", ArrowDirection::Left);  // up already: kept
    EXPECT_EQ(bubble->DescText()->text(), "first");
    auto& rect = dynamic_cast<engine::ui::RectTransform&>(bubble->transform());
    // The pivot sits 50 units in from the side the arrow is on. A width of 200 would give 50 / 200
    // = 0.25 for Left and 1 - 0.25 = 0.75 for Right.
    EXPECT_FLOAT_EQ(rect.pivot().x, 50 / rect.rect().width);
    EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 1.0f);
    bubble->Hide();
    engine().RunFor(0.3);
    EXPECT_FALSE(bubble->gameObject().activeSelf());
    // Once hidden, the bubble takes a new text and side again, unlike the second Show above, which
    // came while it was up.
    bubble->Show("third", ArrowDirection::Right);
    engine().RunFor(0.5);
    EXPECT_EQ(bubble->DescText()->text(), "third");
    EXPECT_FLOAT_EQ(rect.pivot().x, 1 - 50 / rect.rect().width);
}


// A tab tap reports its entrance click to the data centre: position Custom (1000 in the
// record), the tab's module; a tap on the selected tab reports nothing.
class NavigationReportTest : public NavigationPageTest {
protected:
    void SetUp() override {
        NavigationPageTest::SetUp();
        pivotra::KTHttpClient::Setup();
        devserver::Server::Options options;
        // The server runs on the engine's clock, so its time moves with the frames the test runs.
        options.clock = &engine().clock();
        server_ = std::make_unique<devserver::Server>(options);
        dataCenter_ = std::make_unique<devserver::DataCenter>(*server_);
        server_->Start();
        // The id is kept because TearDown must remove the settler before the server it came from
        // is destroyed.
        settler_ = engine().AddSettler(server_->Settler(&pivotra::KTHttpClient::InFlight));
        ReportHelper::SetReportApi(dataCenter_->Url());
    }
    void TearDown() override {
        engine().RemoveSettler(settler_);
        server_.reset();
        NavigationPageTest::TearDown();
    }
    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<devserver::DataCenter> dataCenter_;
    int settler_ = 0;
};

TEST_F(NavigationReportTest, ATabTapReportsItsEntranceClickToTheDataCentre) {
    Make();
    TapTab(3);
    // The request needs some frames to arrive. The loop ends at the first record, or after 600
    // frames, and then the size check fails.
    for (int i = 0; i < 600 && dataCenter_->Records().empty(); ++i) engine().RunFrame();
    const auto records = dataCenter_->Records();
    ASSERT_EQ(records.size(), 1u);
    ASSERT_TRUE(records[0].accepted);
    const std::vector<std::string> columns = records[0].Columns();
    ASSERT_GE(columns.size(), 3u);
    // Only the last three columns are compared; what comes before them is left open. Module 14 is
    // the Build tab's, where the shop tab logs 17.
    EXPECT_EQ(std::vector<std::string>(columns.end() - 3, columns.end()), (std::vector<std::string>{"1000", "14", "1"}));

    Settle();
    TapTab(3);
    // Gives a wrongly sent second report 60 frames to arrive, so the count of 1 means something.
    engine().RunFrames(60);
    EXPECT_EQ(dataCenter_->Records().size(), 1u);
}

}  // namespace game::test
