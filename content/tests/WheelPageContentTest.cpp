// The navigation page of the packed launch cache, as the login makes it: every part the
// pager, the bar, its tabs and bubble, the spin button, the energy display and the bet
// selector look up by name is there with the component the code takes from it, every
// animator state and trigger the code plays is in its controller, the sounds they play
// are packed, and a press on the spin button lands on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetBundleLoader.h"
#include "assets/ButtonShaker.h"
#include "assets/AssetBundleManager.h"
#include "assets/CurveRecord.h"
#include "assets/GlobalAssets.h"
#include "assets/tests/AssetLayerReset.h"
#include "client/StartScene.h"
#include "core/Services.h"
#include "core/tests/CapturedLines.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/tests/EngineFixture.h"
#include "engine/tests/TempDir.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "ui/LongPressButton.h"
#include "screens/main/NavigationGroup.h"
#include "features/main/NavigationMgr.h"
#include "screens/main/UINavigationPage.h"
#include "features/main/IWheelButton.h"
#include "features/slot/WheelBetController.h"
#include "features/slot/WheelButtonEnergy.h"
#include "features/slot/WheelButtonMgr.h"
#include "features/slot/WheelButtonNew.h"
#include "screens/reward/RewardCollectItem.h"
#include "state/GameStateMgr.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Each test boots the startup preload against the packed directory and a temporary persistent
// path, and ends up with page_, the navigation page prefab. The asset tests read that prefab
// without making a page. The live tests fill managers_, run a frame and call InitNavigationPage,
// which gives them an instance to press and watch. TearDown undoes both kinds.
class WheelPageContentTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::set_streamingAssetsPath(ISLAND_PACKED_DIR);
        fs::create_directories(temp_.path());
        engine::Application::set_persistentDataPath(temp_.path().string());
        ResetAssetLayerState();
        // Hooked up before the preload starts, so what is logged while the cache loads is counted
        // too; the check for "a bare page" depends on that.
        lines_ = std::make_shared<CapturedLines>();
        pivotra::KTLogger::AddLoggerOutput(lines_);
        StartScene::RegisterStartup();
        // The preload is a routine that moves on as frames run, so the test drives them itself.
        // The cap of 1000 frames turns a load that never ends into a failed assertion instead of a
        // hang.
        engine::RoutineHandle preload = AssetBundleManager::Loader().StartRoutine(Global::Assets().PreloadOnStartup());
        for (int frame = 0; frame < 1000 && preload.IsRunning(); ++frame) engine().RunFrame();
        // A fatal failure in SetUp makes GoogleTest skip the test body but still call TearDown, so
        // TearDown must cope with a fixture that is only partly filled.
        ASSERT_FALSE(preload.IsRunning());
        page_ = Global::Assets().NavigationPagePrefab();
        ASSERT_NE(page_, nullptr) << "the launch cache holds no \"NavigationPage\"";
    }
    // Order matters: the live page and the managers go first, then a frame runs so their
    // destruction can finish, and after that the asset layer and the bundles they drew on are
    // released. The page is fetched through Instance() because page_ is the prefab, not the live
    // object.
    void TearDown() override {
        if (UINavigationPage* page = UINavigationPage::Instance()) engine::Destroy(&page->gameObject());
        if (managers_) engine::Destroy(managers_);
        engine().RunFrame();
        ResetAssetLayerState();
        // After this page_ must not be touched, since the prefab came from the bundles being
        // unloaded.
        engine::assets::AssetBundle::UnloadAllAssetBundles(true);
        EngineTest::TearDown();
    }
    // Counts captured lines, not occurrences: a line holding `part` twice counts once. An empty
    // `part` would match every line.
    int Lines(std::string_view part) const {
        return static_cast<int>(std::count_if(lines_->lines.begin(), lines_->lines.end(), [&](const CapturedLines::Line& l) {
            return l.text.find(part) != std::string::npos;
        }));
    }
    // Searches the prefab, not the live page. It gives null both when the path is absent and when
    // the object lacks the component, so callers that go on to use the result assert on it first.
    NavigationGroup* Group() const {
        engine::Transform* t = page_->transform().Find("NavigationBarArea/NavigationGroup");
        return t ? t->gameObject().GetComponent<NavigationGroup>() : nullptr;
    }

    engine::test::TempDir temp_{"wheelpage"};
    std::shared_ptr<CapturedLines> lines_;
    // Not owned: this is the prefab from the asset layer, so nothing here destroys it.
    GameObject* page_ = nullptr;
    // Set only by the tests that bring the page to life; it stays null in the others, which is why
    // TearDown checks it.
    GameObject* managers_ = nullptr;
};

// Has<T> with its type filled in fits Part::check as it stands. The tables ask for a base type and
// a derived type on the same object, as with NavigationButtonBase and NavigationButtonWheel, so a
// lookup by base type has to find the derived component.
template <class T>
bool Has(const GameObject& go) {
    return go.GetComponent<T>() != nullptr;
}
// For parts that only have to exist. It cannot fail, so the `what` of such a row is never printed
// and is left empty in the tables.
bool Any(const GameObject&) { return true; }

// The states (or, for a trigger, the parameters) an animator's controller must hold.
std::string MissingStates(const GameObject& go, const std::vector<std::string>& states, bool triggers = false) {
    auto* animator = go.GetComponent<engine::anim::Animator>();
    // An animator without a controller is reported the same way as no animator at all. The text is
    // not empty, so the callers' comparison with "" fails instead of passing for lack of anything
    // to look in.
    if (!animator || !animator->runtimeAnimatorController()) return "no animator";
    const engine::anim::AnimatorController& c = *animator->runtimeAnimatorController();
    std::string missing;
    for (const std::string& s : states) {
        // In trigger mode the type counts as well as the name: a bool parameter with the right
        // name is still reported, as " trigger " and the name.
        if (triggers) {
            const auto* p = c.FindParameter(s);
            if (!p || p->type != engine::anim::AnimatorControllerParameterType::Trigger) missing += " trigger " + s;
        } else if (!c.FindState(s)) {
            missing += " state " + s;
        }
    }
    // Empty means nothing is missing. The loop does not stop at the first gap, so one run names
    // all of them.
    return missing;
}

// One row of an expectation table: where the object sits, what must be true of it, and the words
// for the message when it is not.
struct Part {
    std::string path;  // from the asset's root; empty for the root itself
    // A std::function and not a plain type test, because the AddEnergyTips row needs a lambda that
    // searches the children.
    std::function<bool(const GameObject&)> check;
    // Completes the sentence "has no ...", so it names the component and not the object.
    const char* what;
};

// The parts missing under `root`, one line each.
std::string Missing(const GameObject& root, const std::vector<Part>& parts) {
    // Rows are independent and all of them are tried. With the object gone, the Scrollbar row
    // adds: no "Scrollbar". With the object there but bare, it adds: "Scrollbar" has no scrollbar.
    std::string missing;
    for (const Part& p : parts) {
        // An empty path means the root's own transform and skips Find, which serves only for
        // descendants.
        const engine::Transform* t = p.path.empty() ? &root.transform() : root.transform().Find(p.path);
        if (!t) missing += "\n  no \"" + p.path + "\"";
        else if (!p.check(t->gameObject())) missing += "\n  \"" + p.path + "\" has no " + p.what;
    }
    return missing;
}

TEST_F(WheelPageContentTest, ThePagerAndTheBarHaveEveryPartThePageTakes) {
    EXPECT_EQ(Lines("a bare page"), 0);
    std::vector<Part> parts = {
        {"", Has<UINavigationPage>, "page"},
        {"", Has<engine::ui::Canvas>, "page canvas"},
        {"PageContainerGo", Has<engine::ui::ScrollRect>, "scroll view"},
        {"PageContainerGo", Has<engine::ui::HorizontalScrollSnap>, "scroll-snap"},
        {"NavigationBarArea", Has<engine::ui::Canvas>, "bar canvas"},
        {"NavigationBarArea/NavigationBar", Any, ""},
        {"NavigationBarArea/NavigationGroup", Has<NavigationGroup>, "tab group"},
        {"RaycastMask", Has<engine::ui::Button>, "button"},
        {"Scrollbar", Has<engine::ui::Scrollbar>, "scrollbar"},
    };
    // Pages are numbered from 0 to PageCount - 1, and the canvas is expected on the PageParent
    // inside each page, not on the page object.
    for (int i = 0; i < UINavigationPage::PageCount; ++i)
        parts.push_back({"PageContainerGo/PageContainer/Page" + std::to_string(i) + "/PageParent",
                         Has<engine::ui::Canvas>, "page canvas"});
    EXPECT_EQ(Missing(*page_, parts), "");
    // The loop above shows that each expected page is there; the exact count shows that there is
    // no extra one beside them.
    EXPECT_EQ(page_->transform().Find("PageContainerGo/PageContainer")->childCount(), UINavigationPage::PageCount);

    const auto* page = page_->GetComponent<UINavigationPage>();
    ASSERT_NE(page, nullptr);
    // Finding the objects by path does not prove that the component's own references are set, so
    // these fields are checked separately.
    EXPECT_NE(page->_pageContainerGo.get(), nullptr);
    EXPECT_NE(page->_barArea.get(), nullptr);
    EXPECT_NE(page->_navgationBar.get(), nullptr);
    EXPECT_NE(page->_scrollbar.get(), nullptr);
    EXPECT_NE(page->_raycastMask.get(), nullptr);
    EXPECT_FALSE(page->_childMasks.empty());
    // Not merely set: the field must point at the very tab group that sits under the bar.
    EXPECT_EQ(page->_navigationGroup.get(), Group());
}

TEST_F(WheelPageContentTest, EveryTabAssetHasItsPartsAnimatorStatesAndBubble) {
    NavigationGroup* group = Group();
    ASSERT_NE(group, nullptr);
    // Rows that hold for all four tab assets, the wheel tab included.
    const std::vector<Part> common = {
        {"", Has<NavigationButtonBase>, "tab"},
        {"", Has<engine::ui::Button>, "button"},
        {"", Has<engine::ui::LayoutElement>, "layout element"},
        {"SpecialBg", Any, ""},
        {"CutLine", Any, ""},
        {"DotGo/RedDot/num", Has<engine::ui::Text>, "text"},
        {"DotGo/GreenDot/num", Has<engine::ui::Text>, "text"},
        {"IconContainer", Any, ""},
    };
    // Left out for the wheel tab, which carries Icon_normal and Icon_select under IconContainer
    // instead of a single Icon.
    const std::vector<Part> normal = {
        {"Name", Has<engine::ui::Text>, "text"},
        {"IconContainer/Icon", Has<engine::ui::Image>, "image"},
    };
    struct Case {
        const char* name;
        GameObject* asset;
        // Decides whether the Name and Icon rows and the second animator, the one on
        // IconContainer, are required.
        bool isNormal;
        std::vector<Part> own;
    };
    const std::vector<Case> cases = {
        {"normal", group->normalTab.get(), true, {{"", Has<NavigationButtonNormal>, "normal tab"}}},
        {"guard card", group->guardCardTab.get(), true, {{"", Has<NavigationButtonGuardCard>, "card tab"}}},
        {"build", group->buildTab.get(), true,
         {{"", Has<NavigationButtonBuild>, "build tab"}, {"Discount/DiscountNum", Has<engine::ui::Text>, "text"}}},
        {"wheel", group->wheelTab.get(), false,
         {{"", Has<NavigationButtonWheel>, "wheel tab"},
          {"Container/BetBtnContainer", Any, ""},
          {"Container/WheelButtonContainer/WheelButton", Any, ""},
          {"IconContainer/Icon_normal", Any, ""},
          {"IconContainer/Icon_select", Any, ""},
          {"EffectTrans", Any, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fatal, because the lines below dereference the asset; a null one ends the test here, and
        // SCOPED_TRACE gives its name.
        ASSERT_NE(c.asset, nullptr);
        EXPECT_EQ(Missing(*c.asset, common), "");
        EXPECT_EQ(Missing(*c.asset, c.own), "");
        // This is the animator on the tab's root, which plays active and inactive. The lock states
        // further down belong to a separate animator on IconContainer.
        EXPECT_EQ(MissingStates(*c.asset, {NavigationButtonBase::ACTIVE_ANI, NavigationButtonBase::DEACTIVE_ANI}), "");
        if (c.isNormal) {
            EXPECT_EQ(Missing(*c.asset, normal), "");
            EXPECT_EQ(MissingStates(c.asset->transform().Find("IconContainer")->gameObject(),
                                    {NavigationButtonNormal::ANI_NORMAL, NavigationButtonNormal::ANI_LOCK,
                                     NavigationButtonNormal::ANI_UNLOCK}),
                      "");
        }
        const auto* tab = c.asset->GetComponent<NavigationButtonBase>();
        ASSERT_NE(tab, nullptr);
        // The bubble is reached through the base class, so each kind of tab has to bring one, the
        // wheel tab too.
        ASSERT_NE(tab->bubbleAsset.get(), nullptr);
        EXPECT_EQ(Missing(*tab->bubbleAsset, {{"", Has<NavigationNoticeBubble>, "bubble"},
                                              {"desc", Has<engine::ui::Text>, "text"},
                                              {"arrow", Any, ""}}),
                  "");
    }
}

TEST_F(WheelPageContentTest, TheWheelTabHoldsTheSpinButtonTheEnergyAndTheBetWithTheirParts) {
    using namespace slot;
    NavigationGroup* group = Group();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->wheelTab.get(), nullptr);
    engine::Transform& tab = group->wheelTab->transform();
    // The button, the energy display and the bet selector are separate subtrees of the tab. All
    // three are asserted before use, since each is dereferenced below.
    engine::Transform* button = tab.Find("Container/WheelButtonContainer/WheelButton");
    engine::Transform* energy = tab.Find("Container/WheelButtonContainer/WheelButtonEnergy");
    engine::Transform* bet = tab.Find("Container/BetBtnContainer/WheelBet");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(energy, nullptr);
    ASSERT_NE(bet, nullptr);

    EXPECT_EQ(Missing(button->gameObject(), {{"", Has<WheelButtonNew>, "spin button"},
                                             {"", Has<LongPressButton>, "long-press button"},
                                             {"", Has<engine::ui::Image>, "image to press"},
                                             {"BgBase/Icon", Any, ""},
                                             {"BgBase/ProgressBlackBg", Has<engine::ui::Image>, "image"},
                                             {"Progress", Has<engine::ui::Image>, "image"},
                                             {"LightEffectContainer", Any, ""}}),
              "");
    EXPECT_EQ(MissingStates(button->gameObject(), {WheelButtonNew::ANI_DOWN, WheelButtonNew::ANI_PRESSING, WheelButtonNew::ANI_UP}), "");
    // The ring has its own animator on Progress, apart from the button's press animator on the
    // root.
    EXPECT_EQ(MissingStates(button->Find("Progress")->gameObject(), {WheelButtonNew::PROGRESS_NORMAL, WheelButtonNew::PROGRESS_LOOP}), "");
    EXPECT_GT(button->gameObject().GetComponent<LongPressButton>()->DurationThreshold, WheelButtonNew::ShowAutoPrgressDelayTime)
        << "the ring fills between the delay and the long press";
    auto* skeleton = button->gameObject().GetComponentInChildren<engine::anim::SkeletonGraphic>(true);
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->skeletonDataAsset(), nullptr);
    for (const char* name : {WheelButtonNew::SkeletonClick, WheelButtonNew::SkeletonHold, WheelButtonNew::SkeletonNormal})
        EXPECT_NE(skeleton->skeletonDataAsset()->FindAnimation(name), nullptr) << name;
    // A missing click animation was already reported by the loop above without ending the test, so
    // this only guards the dereference.
    if (const auto* click = skeleton->skeletonDataAsset()->FindAnimation(WheelButtonNew::SkeletonClick)) {
        ASSERT_FALSE(click->events.empty());
        EXPECT_EQ(click->events.back().name, "clickComplete");
        // Checks the last event against the length of the animation. For a click lasting 0.5 s the
        // event has to fall between 0.4999 and 0.5001 s.
        EXPECT_NEAR(click->events.back().time, click->duration, 1e-4f) << "the click ends with its event";
    }

    EXPECT_EQ(Missing(energy->gameObject(), {{"", Has<WheelButtonEnergy>, "energy display"},
                                             {"BgBase/EnergyNum", Has<engine::ui::Text>, "text"},
                                             {"BgBase/Bubble", Any, ""},
                                             {"ExtraEnergy/ExtraSpins/Num", Has<engine::ui::Text>, "text"},
                                             {"ExtraEnergy/EnergyRecover/CountDown", Has<engine::ui::Text>, "text"},
                                             {"ExtraEnergy/EnergyRecover/AddEnergy/addEnergyText", Has<engine::ui::Text>, "text"},
                                             {"AddEnergyTips", [](const GameObject& go) {
                                                  // The text may sit at any depth under AddEnergyTips,
                                                  // so the children are searched instead of naming a
                                                  // path.
                                                  return go.GetComponentInChildren<engine::ui::Text>(true) != nullptr;
                                              }, "text"}}),
              "");

    EXPECT_EQ(Missing(bet->gameObject(), {{"", Has<WheelBetController>, "bet controller"},
                                          {"BetBtn", Has<WheelBetButton>, "bet button"},
                                          {"BetBtn", Has<LongPressButton>, "long-press button"},
                                          {"BetBtn", Has<engine::ui::Image>, "image to press"},
                                          {"BetBtn/BetNum", Has<engine::ui::Text>, "text"},
                                          {"MultipleIndicator", Has<WheelBetMultipleIndicator>, "indicator"},
                                          {"MultipleIndicator", Has<engine::ui::CanvasGroup>, "canvas group"},
                                          {"MultipleIndicator/Multiple/Text", Has<engine::ui::Text>, "text"},
                                          {"MultipleIndicator/BetNewLevelTip/tips", Has<engine::ui::Text>, "text"}}),
              "");
    EXPECT_EQ(MissingStates(bet->Find("BetBtn")->gameObject(), {WheelBetButton::ANI_DOWN, WheelBetButton::ANI_UP, WheelBetButton::ANI_SHOW}), "");
    // The same three names are checked twice, as trigger parameters and then as states, so a
    // controller that has the trigger but no state of that name still fails.
    const std::vector<std::string> triggers = {WheelBetMultipleIndicator::TRIGGER_SHOW, WheelBetMultipleIndicator::TRIGGER_SHOWAGAIN,
                                               WheelBetMultipleIndicator::TRIGGER_LOOP};
    EXPECT_EQ(MissingStates(bet->Find("MultipleIndicator")->gameObject(), triggers, true), "");
    EXPECT_EQ(MissingStates(bet->Find("MultipleIndicator")->gameObject(), triggers), "");
}

// The live bar: every tab shows its page's icon; the bar slides on its own two curves,
// which start at the start and end at the end of the slide.
TEST_F(WheelPageContentTest, EveryTabShowsItsIconAndTheBarSlidesOnItsCurves) {
    // The managers are created and given a frame before the page is made, so they are already in
    // place when InitNavigationPage runs.
    managers_ = GameObject::Create("GameController");
    managers_->AddComponent<GameStateMgr>();
    managers_->AddComponent<NavigationMgr>();
    engine().RunFrame();
    UINavigationPage::InitNavigationPage();
    ASSERT_NE(UINavigationPage::Instance(), nullptr);
    // Ordered by NavigationPageIndex: entry 0 belongs to the shop tab and entry 2 to the wheel
    // tab. The loop runs up to PageCount, so a new or moved page needs a matching change here.
    const char* icons[] = {"NavigationIcon_Shop", "NavigationIcon_GuardCard", "NavigationIcon_Wheel", "NavigationIcon_Build",
                           "NavigationIcon_Union"};
    for (int i = 0; i < UINavigationPage::PageCount; ++i) {
        NavigationButtonBase* tab = UINavigationPage::GetBtn(static_cast<NavigationPageIndex>(i));
        ASSERT_NE(tab, nullptr) << i;
        ASSERT_NE(tab->Icon(), nullptr) << i;
        ASSERT_NE(tab->Icon()->sprite(), nullptr) << i;
        EXPECT_EQ(tab->Icon()->sprite()->name(), icons[i]) << i;
    }
    for (const char* name : {"NavigationUp", "NavigationDown"}) {
        const engine::anim::AnimationCurve curve = CurveRecord::GetCurve(name);
        // A curve with a single key holds one value and could not run from 0 to 1, so at least two
        // keys are required before the ends are compared.
        ASSERT_GT(curve.length(), 1) << name;
        EXPECT_NEAR(curve.Evaluate(0), 0, 1e-4f) << name;
        EXPECT_NEAR(curve.Evaluate(1), 1, 1e-4f) << name;
    }
    // Asked last, so that lines logged by the GetCurve calls above are included in the count.
    EXPECT_EQ(Lines("No Curve"), 0);
}

TEST_F(WheelPageContentTest, TheSoundsOfTheBarAndTheSpinButtonArePacked) {
    std::string error;
    // Opens the audio bundle straight from its local path, without going through the sound player.
    // `error` is printed if it cannot be opened.
    auto audios = engine::assets::AssetBundle::LoadFromFile(AssetBundleManager::GetLocalAssetBundlePath("lz4_audios"), &error);
    ASSERT_NE(audios, nullptr) << error;
    for (const char* sound : {"ButtonDown.mp3", "ButtonUp.mp3", "ButtonWheelStart.mp3", "SwipeScreen.mp3", "ShopClick.mp3",
                              "UIClick.mp3"}) {
        const engine::assets::BundleEntry* entry = audios->Find(sound);
        ASSERT_NE(entry, nullptr) << sound;
        // The name alone is not enough: an entry packed under the right name as another kind of
        // asset would fail here.
        EXPECT_EQ(entry->kind, engine::assets::AssetKind::AudioClip) << sound;
    }
    // A failed assertion above returns before this line; the bundle is then released by
    // UnloadAllAssetBundles in TearDown.
    audios->Unload(true);
}

// The live page the login makes: the Wheel tab's controls are the packed ones, not made
// in code; a press at the spin button's centre reaches it, and its click animation's end
// lets the next press play the click again.
TEST_F(WheelPageContentTest, ThePageTheLoginMakesCarriesThePackedControlsAndAPressReachesTheSpinButton) {
    using namespace slot;
    managers_ = GameObject::Create("GameController");
    auto* states = managers_->AddComponent<GameStateMgr>();
    managers_->AddComponent<NavigationMgr>();
    auto* mgr = managers_->AddComponent<WheelButtonMgr>();
    engine().RunFrame();
    // Switched on for the Game channel before the page exists. Of the live tests only this one
    // presses the button, and only this one sets it.
    states->ContentEnabled().SetValue(true, GameStateChannel::Game);

    UINavigationPage::InitNavigationPage();
    ASSERT_NE(UINavigationPage::Instance(), nullptr);
    // Waits for a page move that has already started, for at most 200 frames. The button has to be
    // at rest before its screen centre is taken, or the press would aim at a spot it has since
    // left.
    for (int i = 0; i < 200 && UINavigationPage::Instance()->ScrollSnap()->MoveStarted(); ++i) engine().RunFrame();
    engine().RunFrame();
    GameObject* live =
        GameObject::Find("UINavigationPage/NavigationBarArea/NavigationGroup/Tab2/Container/WheelButtonContainer/WheelButton");
    ASSERT_NE(live, nullptr);
    WheelButtonNew* button = mgr->Button();
    ASSERT_NE(button, nullptr) << "the spin button registered with its manager";
    EXPECT_EQ(&button->gameObject(), live);
    // The identity check above would still pass if a second component had been added beside the
    // packed one, so the components are counted as well.
    EXPECT_EQ(live->GetComponents<WheelButtonNew>().size(), 1u) << "the packed button is used, not one added in code";
    EXPECT_NE(WheelButtonNew::PawIconTrans, nullptr);
    EXPECT_NE(GameObject::Find("UINavigationPage/NavigationBarArea/NavigationGroup/Tab2/Container/WheelButtonContainer/"
                               "WheelButtonEnergy")
                  ->GetComponent<WheelButtonEnergy>()
                  ->EnergyText(),
              nullptr);

    ASSERT_TRUE(engine::ui::CanReceivePointer(*live));
    const engine::Vector2 at = engine::ui::ScreenCenterOf(*live);
    // The topmost object at that point may be a child of the button, so the search goes up through
    // its parents. When nothing is hit the comparison uses null and fails with a message, without
    // dereferencing it.
    EXPECT_EQ(engine::ui::ObjectAt(at) ? engine::ui::ObjectAt(at)->GetComponentInParent<WheelButtonNew>() : nullptr, button)
        << "a press at the button's centre lands on "
        << (engine::ui::ObjectAt(at) ? engine::ui::ObjectAt(at)->name() : std::string("nothing"));
    engine::ui::PointerDown(at);
    // No frame runs between the press and this check, so the state has to change within the
    // pointer call itself.
    EXPECT_EQ(mgr->CurrentState, WheelButtonState::FingerDown);
    engine::ui::PointerUp(at);
    EXPECT_EQ(mgr->CurrentState, WheelButtonState::FingerUp);

    auto* skeleton = live->GetComponentInChildren<engine::anim::SkeletonGraphic>();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->animationState(), nullptr);
    const engine::anim::TrackEntry* first = skeleton->animationState()->GetCurrent(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), WheelButtonNew::SkeletonClick);
    // One second has to be long enough for the click animation to reach its closing event; a
    // longer animation would need a longer wait here.
    engine().RunFor(1.0);  // the click animation ends with "clickComplete"
    engine::ui::PointerDown(at);
    const engine::anim::TrackEntry* again = skeleton->animationState()->GetCurrent(0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name(), WheelButtonNew::SkeletonClick);
    // If the second press were refused and the first click were still the current entry, its track
    // time would be about 1.0 by now. A click that has just been started is close to 0.
    EXPECT_LT(again->trackTime(), 0.5f) << "a click still marked as playing refuses the next";
    engine::ui::PointerUp(at);
}

// Energy landing on the live spin button shakes its paw icon for 23 frames, then puts
// the icon back at rest; a hidden icon does not shake.
TEST_F(WheelPageContentTest, EnergyLandingOnTheSpinButtonShakesItsPawIcon) {
    using namespace slot;
    managers_ = GameObject::Create("GameController");
    managers_->AddComponent<GameStateMgr>();
    managers_->AddComponent<NavigationMgr>();
    auto* mgr = managers_->AddComponent<WheelButtonMgr>();
    engine().RunFrame();
    UINavigationPage::InitNavigationPage();
    ASSERT_NE(UINavigationPage::Instance(), nullptr);
    // The same wait as in the press test, so the shake is measured on a page that has stopped
    // moving.
    for (int i = 0; i < 200 && UINavigationPage::Instance()->ScrollSnap()->MoveStarted(); ++i) engine().RunFrame();
    engine().RunFrame();
    ASSERT_NE(mgr->Button(), nullptr);
    // Taken through the service interface, then compared with the static field, so that both ways
    // of reaching the icon lead to the same object.
    engine::Transform* paw = Services::Get<IWheelButton>().PawIconTrans();
    ASSERT_NE(paw, nullptr);
    EXPECT_EQ(paw, WheelButtonNew::PawIconTrans);
    auto* shaker = paw->gameObject().GetComponentInChildren<EntranceShakerWithCollectEffect>(true);
    ASSERT_NE(shaker, nullptr) << "the paw icon carries the entrance shaker";
    auto* animator = shaker->gameObject().GetComponent<engine::anim::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->enabled()) << "still until something lands";

    // Calls the arrival step directly on a flight's parameters, so the test needs no flying item
    // and no travel time.
    auto land = [] {
        RewardCollectItem::Param flight({0, 0, 2}, {}, nullptr);
        flight.ResetByHandler(15, true);  // an energy flight aims its shake at the spin button
        flight.ArriveShake();
    };
    // The hidden case comes first, while the animator is still off from the start; after a real
    // shake, an enabled animator would no longer tell the two cases apart.
    mgr->ShowIcon(false);
    land();
    EXPECT_FALSE(animator->enabled()) << "a hidden icon does not shake";

    mgr->ShowIcon(true);
    ASSERT_TRUE(paw->gameObject().activeInHierarchy());
    // Read before anything lands, because the shake is free to change the scale from then on.
    const engine::Vector3 rest = paw->localScale();
    land();
    EXPECT_TRUE(animator->enabled());
    // Tests both sides of the limit: with 23 shake frames the animator is still on after 22 and
    // off after one more.
    engine().RunFrames(EntranceShakerWithCollectEffect::ShakeFrames - 1);
    EXPECT_TRUE(animator->enabled());
    // Forces the scale away from rest by hand. Without this the last check could pass merely
    // because nothing had changed the icon.
    paw->set_localScale({1.2f, 0.8f, 1});  // where the wobble has taken it
    engine().RunFrames(1);
    EXPECT_FALSE(animator->enabled());
    // Compared exactly and without a tolerance, so the saved scale has to be put back, not just
    // approached by the end of the wobble.
    EXPECT_EQ(paw->localScale(), rest);
}

}  // namespace
}  // namespace game::test
