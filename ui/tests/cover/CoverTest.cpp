// The leaf and cloud cover, the widget animations on the virtual clock, the empty-list
// message, and the launch cache the start-up preload reads.

#include <gtest/gtest.h>

#include "state/Button3D.h"
#include "state/IClickSound.h"
#include "state/ICloudCover.h"
#include "core/Services.h"
#include "assets/AssetsStartup.h"
#include "assets/CanvasSingleton.h"
#include "assets/CurveRecord.h"
#include "assets/DolphinMgr.h"
#include "assets/GameAssets.h"
#include "assets/GlobalAssets.h"
#include "assets/ObjectCache.h"
#include "assets/SpriteCache.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "ui/CloudManage.h"
#include "ui/NoMessage.h"
#include "ui/Popup.h"
#include "ui/SceneChanger.h"
#include "ui/WidgetAnimations.h"
#include "ui/tests/shared/SharedFixture.h"

namespace game::test {
namespace {

using engine::Vector3;
using engine::assets::PrefabRegistry;

// The "data" key is left out altogether when no data is passed, since the default `nullptr`
// becomes a JSON null. An entry with data carries it under that key, as the launch cache does with
// its resource list.
json PrefabEntry(const std::string& name, const std::string& path, json data = nullptr) {
    json e = {{"name", name}, {"kind", "Prefab"}, {"prefab", path}};
    if (!data.is_null()) e["data"] = std::move(data);
    return e;
}

// The texture is 64 x 64 whatever `w` and `h` are; they set the sprite's rect alone. The callers
// here stay within it (64 x 32 and 8 x 8). The pivot is the centre.
std::shared_ptr<engine::assets::Sprite> MakeSprite(const std::string& name, float w, float h) {
    return std::make_shared<engine::assets::Sprite>(name, std::make_shared<engine::assets::Texture2D>(name, 64, 64),
                                                    engine::Rect{0, 0, w, h}, engine::Vector2{0.5f, 0.5f}, 100.f,
                                                    engine::Vector4{});
}

// Turns a request into a routine, so a test can start it and poll the handle's `IsRunning`. The
// request is taken by value on purpose: the coroutine's frame then holds its own share for as long
// as it is suspended.
engine::Routine Await(std::shared_ptr<GameAssetRequest> request) { co_await request; }

// Compares by the length of the difference, so the tolerance of a thousandth covers the whole
// vector, not each axis on its own.
bool Near(Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-3f; }

// ---- the cloud cover ----

class CloudManageTest : public SharedUiTest {
protected:
    // Order matters: the builders are registered and the bundle is packed before the manifest is
    // loaded, and the component comes last, so both cover paths can be resolved by the time a test
    // calls Show.
    void SetUp() override {
        SharedUiTest::SetUp();
        AddStates();
        for (const char* path : {CloudManage::LeafPath, CloudManage::CloudPath}) {
            PrefabRegistry::Register(path, [](engine::GameObject& root, const nlohmann::json&) {
                root.AddComponent<engine::ui::RectTransform>();
                auto data = std::make_shared<engine::anim::SkeletonData>("Cover");
                // These lengths set the timing of all cover tests: a show plays "close" for 1 s
                // and a hide plays "open" for 0.5 s. `HideToEnd` waits a fixed time based on the
                // second, so change them together.
                data->animations = {{"close", 1.0f, {}}, {"open", 0.5f, {}}};
                UiObject(SceneChanger::MaskName, &root)
                    ->AddComponent<engine::anim::SkeletonGraphic>()
                    ->set_skeletonDataAsset(data);
                UiObject("LoadingRoot", &root);
                TextObject("Progress", &root);
                TextObject("Hint", &root);
                auto* changer = root.AddComponent<SceneChanger>();
                // The names read backwards at first: the cover closes over the screen when it is
                // shown and opens to reveal the screen when it is hidden. Hence "close" is the
                // show animation and "open" the hide one.
                changer->_animShow = "close";
                changer->_animHide = "open";
            });
        }
        // "Spare" is no cover. It is a small text asset that `EveryFifthShowReleasesUnusedAssets`
        // loads and lets go, to see when unused assets are dropped.
        Pack({Bundle("assets/cloud", {PrefabEntry("Leaf", CloudManage::LeafPath), PrefabEntry("Cloud", CloudManage::CloudPath),
                                      TextEntry("Spare")})});
        LoadManifest();
        cloud_ = engine::GameObject::Create("CameraRig")->AddComponent<CloudManage>();
    }

    // Runs one show to its end; false when it did not end in time.
    bool ShowToEnd(int index) {
        engine::RoutineHandle h = CoroutineProxy::Start(cloud_->Show(index));
        RunUntil([&] { return !h.IsRunning(); });
        // `RunUntil` may also stop because its time is up, so the handle is asked again instead of
        // taking the return as success. Callers wrap this in ASSERT_TRUE or EXPECT_TRUE to catch a
        // show that hangs.
        return !h.IsRunning();
    }
    // Waits a fixed time instead of polling: 0.7 s covers the 0.5 s "open" animation and leaves
    // 0.2 s for the frames around it.
    void HideToEnd() {
        cloud_->Hide();
        RunSeconds(0.7);
    }

    // Owned by its game object in the scene, not by the fixture.
    // `DestroyReleasesTheRequestsAndTheCovers` destroys that object, after which this pointer must
    // not be used.
    CloudManage* cloud_ = nullptr;
};

TEST_F(CloudManageTest, ShowLoadsBothCoversBlockingTouchesAndForwardsToTheVisibleOne) {
    engine::RoutineHandle show = CoroutineProxy::Start(cloud_->Show(CloudManage::cloud));
    // No frame has been run yet, so this also pins that Show marks itself visible and playing as
    // soon as it is started, before any loading has finished. Code that asks in the same frame
    // relies on that.
    EXPECT_TRUE(cloud_->Visible());
    EXPECT_TRUE(cloud_->IsPlayingOpen());
    engine().RunFrame();
    EXPECT_FALSE(GameStateMgr::Instance()->InputEnabled().Value());  // no touches while a cover loads
    RunUntil([&] { return !show.IsRunning(); });
    EXPECT_FALSE(cloud_->IsPlayingOpen());
    // The count is static, yet this test expects 1 after its first show and the every-fifth test
    // counts from 1 as well. Both hold in one process only if the count is back at zero when a
    // test begins.
    EXPECT_EQ(CloudManage::OpenTimes(), 1);
    SceneChanger* visible = cloud_->CurChanger();
    ASSERT_NE(visible, nullptr);
    EXPECT_EQ(visible->gameObject().name(), "Cloud");

    // Both calls go to the manager, which passes them to the cover now showing. The progress is a
    // fraction and is shown as a percentage: 0.42 becomes "42%".
    cloud_->set_Progress(0.42f);
    cloud_->SetHintText("Sailing");
    EXPECT_EQ(visible->progressText()->text(), "42%");
    EXPECT_EQ(visible->hintText()->text(), "Sailing");

    // The cover that already shows is neither replayed nor counted.
    EXPECT_TRUE(ShowToEnd(CloudManage::cloud));
    EXPECT_EQ(CloudManage::OpenTimes(), 1);

    HideToEnd();
    EXPECT_FALSE(cloud_->Visible());
    EXPECT_EQ(cloud_->CurChanger(), nullptr);
    cloud_->set_Progress(0.9f);  // no cover: nothing happens
    // `visible` may still be read because hiding keeps the cover object. The empty text proves two
    // things: hiding cleared the earlier "42%", and the 0.9 set afterwards never reached the
    // hidden cover, which would read "90%".
    EXPECT_EQ(visible->progressText()->text(), "");
}

// Covers the overlap of two routines: a hide that has already given input back but has not quite
// finished, and a show that begins in that gap. The new show has to end, and the old hide must not
// switch off the cover they share.
TEST_F(CloudManageTest, AShowTheFrameAHideGivesInputBackKeepsTheCoverUp) {
    ASSERT_TRUE(ShowToEnd(CloudManage::leaf));
    SceneChanger* leaf = cloud_->CurChanger();
    ASSERT_NE(leaf, nullptr);
    cloud_->Hide();
    engine().RunFrame();
    ASSERT_FALSE(GameStateMgr::Instance()->InputEnabled().Value()) << "no touches while the cover opens";
    // Stops in the very first frame with input enabled. Running even a little longer could let the
    // hide finish, and the overlap this test is about would not happen.
    RunUntil([] { return GameStateMgr::Instance()->InputEnabled().Value(); });
    // A tap in the first frame with input back leads somewhere else behind the cover.
    EXPECT_TRUE(ShowToEnd(CloudManage::leaf)) << "the new show waited for good";
    // One second is twice the hide animation, so a leftover step of the old hide would have run by
    // now and be seen in the next checks.
    RunSeconds(1);
    EXPECT_TRUE(leaf->gameObject().activeSelf()) << "the ending hide took the new show's cover down";
    EXPECT_TRUE(cloud_->Visible());
    // A normal hide afterwards must still work: the cover goes inactive and input returns, so the
    // overlap left no block on touches behind.
    HideToEnd();
    EXPECT_FALSE(leaf->gameObject().activeSelf());
    EXPECT_TRUE(GameStateMgr::Instance()->InputEnabled().Value());
}

TEST_F(CloudManageTest, EveryFifthShowReleasesUnusedAssets) {
    // A released request stays listed until unused assets are released.
    const std::string spare = "Cloud/Spare";
    for (int i = 1; i <= 10; ++i) {
        auto request = GameAssets::LoadAsync<engine::assets::TextAsset>(spare);
        engine::RoutineHandle load = CoroutineProxy::Start(Await(request));
        RunUntil([&] { return !load.IsRunning(); });
        ASSERT_TRUE(request->IsDone());
        // The request gives up its use before the show starts, which makes the asset unused by the
        // time the show may release such assets. Loaded anew in each round, it is there to be
        // released again at show 10.
        request->Unload();
        // `i % 2` switches between the two cover indices, so the count is shown to run across both
        // covers and not per cover.
        ASSERT_TRUE(ShowToEnd(i % 2));
        EXPECT_EQ(CloudManage::OpenTimes(), i);
        // Both sides are booleans and must agree. At show 4 the request is still listed, so false
        // equals false; at show 5 it is gone, so true equals true. A release that comes too early
        // fails as surely as one that never comes.
        EXPECT_EQ(GameAssets::Requests().count(spare) == 0, i % 5 == 0) << "show " << i;
        // Needed for the count: showing a cover that is already up is not counted, so each round
        // has to end with none showing.
        HideToEnd();
    }
}

TEST_F(CloudManageTest, HideWithoutACoverOnlyClearsVisibleAndASecondShowWaitsForTheLoad) {
    cloud_->Hide();
    EXPECT_FALSE(cloud_->Visible());
    engine::RoutineHandle first = CoroutineProxy::Start(cloud_->Show(CloudManage::leaf));
    // Started before the first show has had a frame to load anything, so both want the same cover
    // at once. The second has to wait for the running load; starting its own would raise the
    // reference count checked below to 2.
    engine::RoutineHandle second = CoroutineProxy::Start(cloud_->Show(CloudManage::leaf));
    RunUntil([&] { return !first.IsRunning() && !second.IsRunning(); });
    EXPECT_EQ(GameAssets::Requests().at(CloudManage::LeafPath)->referencedCount(), 1);  // loaded once
    EXPECT_EQ(cloud_->CurChanger()->gameObject().name(), "Leaf");
}

TEST_F(CloudManageTest, TheRigGetsItsCoverThroughTheProvidedService) {
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    EXPECT_FALSE(ICloudCover::Visible(nullptr));
    // Asking for the service before it is provided is allowed: a stand-by answer comes back and
    // the rig simply gets no cover, so callers need no check of their own.
    EXPECT_FALSE(Services::Get<ICloudCover>().AddToRig(*rig));  // not provided: no cover
    CloudManage::Provide();
    CloudManage::Provide();  // idempotent
    engine::Ref<CloudManage> cover = Services::Get<ICloudCover>().AddToRig(*rig);
    ASSERT_TRUE(cover);
    EXPECT_FALSE(ICloudCover::Visible(cover.get()));
    // The handle is dropped because the end of the show does not matter here; visibility is set at
    // the start, without a frame being run.
    CoroutineProxy::Start(cover->Show(CloudManage::leaf));
    EXPECT_TRUE(ICloudCover::Visible(cover.get()));
}

TEST_F(CloudManageTest, DestroyReleasesTheRequestsAndTheCovers) {
    ASSERT_TRUE(ShowToEnd(CloudManage::leaf));
    // A `Ref` and not a plain pointer, since it turns false once its object is destroyed. That is
    // what the check after the frame reads; a plain pointer would be left dangling.
    engine::Ref<engine::GameObject> cover = &cloud_->CurChanger()->gameObject();
    engine::Destroy(&cloud_->gameObject());
    engine().RunFrame();
    EXPECT_FALSE(cover);
    // Accepts either outcome of a release: the request is gone from the list, or is still listed
    // with no references. The count is looked up first because `at` throws for an absent key.
    EXPECT_EQ(GameAssets::Requests().count(CloudManage::LeafPath) ? GameAssets::Requests().at(CloudManage::LeafPath)->referencedCount() : 0, 0);
}

// ---- widget animations ----

class WidgetAnimationTest : public SharedUiTest {
protected:
    // The shared curve record, through the start-up preload's launch cache: every curve
    // linear from 0 to 1, "itemDrop" and the hide curves from 1 to 0.
    void LoadCurves() {
        PrefabRegistry::Register("Test/Curves", [](engine::GameObject& root, const nlohmann::json&) {
            auto* record = root.AddComponent<CurveRecord>();
            const auto up = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);
            const auto down = engine::anim::AnimationCurve::Linear(0, 1, 1, 0);
            // Popup curves are keyed by the number of the popup type, the others by name. Scale is
            // the one popup type given a curve here.
            record->_popCurve = {{static_cast<std::int32_t>(PopupType::Scale), up}};
            record->_curves = {{"sliderPanelShow", up}, {"sliderHeadShow", up}, {"sliderPanelHide", down},
                               {"sliderHeadHide", down}, {"itemDrop", down}};
        });
        // Three names lead to the curves: the launch cache entry "CurveRecord" names the resource
        // "Curves", which is the prefab entry beside it, which points at the builder registered
        // above as "Test/Curves". If one link is renamed, `Curves()` stays null and the check at
        // the end fails.
        Pack({Bundle("assets/fonts", {TextEntry("MainFont")}),
              Bundle("assets/platform/marrowby/loginbutton", {TextEntry("LoginButton")}),
              Bundle("assets/common_reward", {SpriteEntry("Reward_Money")}),
              Bundle("assets/common", {PrefabEntry("Curves", "Test/Curves"),
                                       PrefabEntry("AssetLoadOnLaunchCache", GlobalAssets::LaunchCachePath,
                                                   {{"resources", {{{"name", "CurveRecord"}, {"resource", "Curves"}}}}})})});
        LoadManifest();
        engine::RoutineHandle preload = AssetBundleManager::Loader().StartRoutine(Global::Assets().PreloadOnStartup());
        RunUntil([&] { return !preload.IsRunning(); });
        ASSERT_NE(Global::Assets().Curves(), nullptr);
    }

    // A button with a red dot (the image on its last child).
    engine::GameObject* Button(UIShaker::ShakeType type, bool dotShowing) {
        engine::GameObject* go = UiObject("Button");
        // The icon is made before the dot so that the dot ends up as the last child, which is
        // where the shaker is expected to find it.
        UiObject("Icon", go);
        dot_ = UiObject("RedPoint", go)->AddComponent<engine::ui::Image>();
        dot_->gameObject().SetActive(dotShowing);
        // The object is inactive while the shaker is added and given its type, so the animation
        // chosen on activation is the one asked for and not the default. Tests can therefore check
        // the starting scale straight after this returns.
        go->SetActive(false);
        shaker_ = go->AddComponent<UIShaker>();
        shaker_->SetShakeType(type);
        go->SetActive(true);
        return go;
    }
    // True for any scale that differs from one by a thousandth or more, larger as well as smaller.
    // A widget resting at a base of 1.2 would count too, so `UntilPulse` suits widgets whose rest
    // scale is one.
    bool Squashed() const { return !Near(shaker_->transform().localScale(), Vector3::one()); }
    // Seconds (in frames) until the widget's scale first leaves one; -1 within `limit`.
    double UntilPulse(double limit) {
        // The scale is read after each frame, never before the first, so a pulse already under way
        // is reported after one frame. Tests that measure a gap must therefore let the previous
        // pulse end first.
        double t = 0;
        while (t < limit) {
            engine().RunFrame();
            t += engine::Time::deltaTime();
            if (Squashed()) return t;
        }
        return -1;
    }

    // Both are set by `Button` and point into its newest object; an earlier button is no longer
    // followed after another call.
    UIShaker* shaker_ = nullptr;
    engine::ui::Image* dot_ = nullptr;
};

TEST_F(WidgetAnimationTest, APulseButtonPulsesEveryFiveSecondsOnlyWhileItsDotShows) {
    Button(UIShaker::ShakeType::gapScaleWithRedPoint, false);
    // Twelve seconds hold two full gaps of five, so a pulse that was merely late would be caught.
    EXPECT_EQ(UntilPulse(12), -1);  // never without a showing dot

    dot_->gameObject().SetActive(true);
    const double first = UntilPulse(6);
    ASSERT_GT(first, 0);
    EXPECT_LE(first, 5.1);
    RunSeconds(0.6);  // the pulse lasts half a second and ends at rest
    EXPECT_FALSE(Squashed());
    const double second = UntilPulse(6);  // the gap restarts when a pulse ends
    // The 0.6 s run above used 0.5 s for the pulse and about 0.1 s of the next gap, so 5 - 0.1 =
    // 4.9 s remain. Had the gap been counted from the start of the pulse, only about 4.4 s would.
    EXPECT_NEAR(second, 4.9, 0.1);
    RunSeconds(0.6);

    // Here the image is disabled while its object stays active; at the start of the test the
    // object itself was inactive. Either way the dot does not show, and there must be no pulse.
    dot_->set_enabled(false);
    EXPECT_EQ(UntilPulse(11), -1);
}

TEST_F(WidgetAnimationTest, BreathingStartsAfterHalfASecondAndDisableRestoresTheScale) {
    engine::GameObject* go = Button(UIShaker::ShakeType::ButtonBreathAnimation, true);
    const double first = UntilPulse(2);
    EXPECT_GT(first, 0.4);
    EXPECT_LT(first, 0.7);
    // `UntilPulse` has just returned with the scale away from one, so the button is switched off
    // in mid-breath and the restored scale is a real change.
    go->SetActive(false);
    EXPECT_TRUE(Near(go->transform().localScale(), Vector3::one()));
}

TEST_F(WidgetAnimationTest, AppearScaleGrowsFromSixTenthsToTheBase) {
    const std::pair<UIShaker::ShakeType, float> cases[] = {
        {UIShaker::ShakeType::listItemAppearScale, 1.0f},
        {UIShaker::ShakeType::WheelEnergyText, 1.2f},
    };
    for (auto [type, base] : cases) {
        engine::GameObject* go = Button(type, false);
        // Read before any frame runs: the small scale is applied on activation, so the item never
        // appears at full size first. For the base of 1.2 the start is 0.6 * 1.2 = 0.72.
        EXPECT_TRUE(Near(go->transform().localScale(), Vector3::one() * (0.6f * base)));
        RunSeconds(0.5);
        EXPECT_TRUE(Near(go->transform().localScale(), Vector3::one() * base)) << static_cast<int>(type);
        engine::Destroy(go);
        engine().RunFrame();
    }
}

TEST_F(WidgetAnimationTest, ActiveButtonEffectPopsInThenPulses) {
    engine::GameObject* go = Button(UIShaker::ShakeType::ActiveButtonEffect, true);
    EXPECT_TRUE(Near(go->transform().localScale(), Vector3::one() * 0.5f));
    RunSeconds(0.3);
    // The pop from 0.5 has to be over here, or the next call would take its remainder for a pulse
    // and return after one frame.
    EXPECT_FALSE(Squashed());
    EXPECT_GT(UntilPulse(6), 0);
}

TEST_F(WidgetAnimationTest, DropWithoutAChildLogs) {
    engine::GameObject* go = UiObject("Item");
    go->SetActive(false);
    go->AddComponent<UIShaker>()->SetShakeType(UIShaker::ShakeType::listItemAppearDrop);
    go->SetActive(true);
    // No frame is run, so the message comes from the activation itself, and just once.
    EXPECT_EQ(Lines("there must be a child when using drop"), 1);
}

TEST_F(WidgetAnimationTest, GroupAppearStaggersPresentItemsAndSkipsInactiveOnes) {
    LoadCurves();
    engine::GameObject* root = UiObject("Group");
    std::vector<engine::Ref<engine::GameObject>> items;
    for (const char* name : {"A", "B", "C"}) items.emplace_back(UiObject(name, root));
    items[1]->SetActive(false);
    // An empty entry is put in on purpose: the group must pass over it without failing.
    items.emplace_back(nullptr);
    root->SetActive(false);
    auto* group = root->AddComponent<UIGroupAppear>();
    // Keeps activation from starting the animation, so its time runs from the explicit `Show`
    // below.
    group->showImmediately = false;
    group->gap = 0.5f;
    group->delay = 0.25f;
    group->SetupItems(items);
    root->SetActive(true);
    group->Show();
    EXPECT_TRUE(Near(items[0]->transform().localScale(), Vector3::zero()));
    EXPECT_TRUE(Near(items[1]->transform().localScale(), Vector3::one()));  // inactive: untouched
    RunSeconds(0.3);
    EXPECT_FALSE(Near(items[0]->transform().localScale(), Vector3::zero()));  // first started
    EXPECT_TRUE(Near(items[2]->transform().localScale(), Vector3::zero()));   // C waits one gap, B takes none
    RunSeconds(0.5);
    EXPECT_FALSE(Near(items[2]->transform().localScale(), Vector3::zero()));
    // Switched off soon after C has started, so the rest scales must come from what the group
    // remembered and not from a finished animation.
    root->SetActive(false);  // rest scales come back
    EXPECT_TRUE(Near(items[0]->transform().localScale(), Vector3::one()));
    EXPECT_TRUE(Near(items[2]->transform().localScale(), Vector3::one()));
}

TEST_F(WidgetAnimationTest, SliderPanelSlidesInAndOutAndIgnoresTheCurrentState) {
    LoadCurves();
    engine::GameObject* go = UiObject("Panel");
    go->GetComponent<engine::ui::RectTransform>()->set_sizeDelta({300, 200});
    // Size and position are set before the panel is added, because it takes its height and its
    // shown place from them at that moment. Hidden means one height higher: 50 + 200 = 250.
    go->transform().set_localPosition({10, 50, 0});
    auto* panel = go->AddComponent<SliderPanel>();
    panel->autoActive = true;
    EXPECT_FLOAT_EQ(panel->panelHeight, 200);
    EXPECT_TRUE(Near(go->transform().localPosition(), {10, 250, 0}));  // hidden above its place
    EXPECT_FALSE(panel->visible());

    engine::RoutineHandle same = CoroutineProxy::Start(panel->Hide());
    EXPECT_FALSE(same.IsRunning());  // already hidden: at once, without sound
    EXPECT_EQ(Lines("PanelHide.mp3"), 0);

    engine::RoutineHandle show = CoroutineProxy::Start(panel->Show());
    EXPECT_TRUE(panel->visible());
    // The two waits bracket the slide: still running at 0.3 s, over at 0.5 s. The routine ends
    // with the slide and not with the stretch, which has reached about 0.75 by then and is full at
    // 0.8 s.
    RunSeconds(0.3);
    EXPECT_TRUE(show.IsRunning());
    RunSeconds(0.2);
    EXPECT_FALSE(show.IsRunning());
    EXPECT_TRUE(Near(go->transform().localPosition(), {10, 50, 0}));
    EXPECT_NEAR(go->transform().localScale().y, 0.75f, 0.05f);  // still stretching in
    EXPECT_TRUE(go->activeSelf());
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(go->transform().localScale().y, 1);

    engine::RoutineHandle hide = CoroutineProxy::Start(panel->Hide());
    RunUntil([&] { return !hide.IsRunning(); });
    EXPECT_TRUE(Near(go->transform().localPosition(), {10, 250, 0}));
    EXPECT_FALSE(go->activeSelf());  // autoActive: active exactly while visible

    // With false as the second argument the panel jumps to its place without sliding: the position
    // is checked with no frame in between. It also has to wake the object, which the hide above
    // left inactive.
    CoroutineProxy::Start(panel->SetVisible(true, false));
    EXPECT_TRUE(Near(go->transform().localPosition(), {10, 50, 0}));
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(WidgetAnimationTest, ASliderPanelDestroyedWhileItSlidesEndsItsRoutine) {
    LoadCurves();
    engine::GameObject* go = UiObject("Panel");
    go->GetComponent<engine::ui::RectTransform>()->set_sizeDelta({300, 200});
    auto* panel = go->AddComponent<SliderPanel>();
    panel->autoActive = true;
    engine::RoutineHandle show = CoroutineProxy::Start(panel->Show());
    // Well inside the slide, which the previous test finds still running at 0.3 s. A routine that
    // went on waiting for the destroyed panel would make `RunUntil` give up and the last check
    // fail.
    RunSeconds(0.1);
    ASSERT_TRUE(show.IsRunning());
    engine::Destroy(go);
    RunUntil([&] { return !show.IsRunning(); });
    EXPECT_FALSE(show.IsRunning());
}

TEST_F(WidgetAnimationTest, AMissingCurveIsFlatAndLogged) {
    // `LoadCurves` is deliberately not called, so there is no record to look in. The caller still
    // gets a usable curve that evaluates to 0, and a log line names what was asked for.
    EXPECT_EQ(CurveRecord::GetCurve("nope").Evaluate(0.5f), 0);
    EXPECT_EQ(Lines("No Curve Of Name : nope"), 1);
    EXPECT_EQ(CurveRecord::GetPopupCurve(4).length(), 0);
    EXPECT_EQ(Lines("No Curve About Pop Type : Scale"), 1);
}

// ---- the empty-list message ----

class NoMessageTest : public SharedUiTest {
protected:
    void SetUp() override {
        SharedUiTest::SetUp();
        PrefabRegistry::Register(NoMessageWrapper::AssetPath, [](engine::GameObject& root, const nlohmann::json&) {
            root.AddComponent<engine::ui::RectTransform>();
            auto* cache = root.AddComponent<SpriteCache>();
            // Just two picture and colour pairs have a sprite, so a test that loads a message has
            // to ask for Envelope with Brown or Role with Orange.
            for (const char* name : {"envelopeBrown", "roleOrange"})
                cache->resources.push_back({name, MakeSprite(name, 64, 32)});
            auto* message = root.AddComponent<NoMessage>();
            message->_assetCache = cache;
            message->_img = UiObject("Img", &root)->AddComponent<engine::ui::Image>();
            message->_text = TextObject("Text", &root);
        });
        Pack({Bundle("assets/nomessage", {PrefabEntry("NoMessage", NoMessageWrapper::AssetPath)})});
        LoadManifest();
    }
    NoMessageWrapper* Wrapper(NoMessageWrapper::PictureType picture, NoMessageWrapper::ColorType color) {
        engine::GameObject* go = UiObject("Empty");
        // Inactive while the two kinds are set, so the wrapper sees them when it first wakes. That
        // first activation makes it hide itself; a later one, in `ShowAndLoad`, starts the load.
        go->SetActive(false);
        auto* wrapper = go->AddComponent<NoMessageWrapper>();
        wrapper->pictureType = picture;
        wrapper->colorType = color;
        go->SetActive(true);  // created: it hides itself at once
        EXPECT_FALSE(go->activeSelf());
        return wrapper;
    }
    void ShowAndLoad(NoMessageWrapper* wrapper) {
        wrapper->gameObject().SetActive(true);
        // The wait may end without a message, which is why the tests check `noMessage()` for null
        // before they use it.
        RunUntil([&] { return wrapper->noMessage() != nullptr; });
    }
};

TEST_F(NoMessageTest, WithoutTextOnlyThePictureShows) {
    NoMessageWrapper* wrapper = Wrapper(NoMessageWrapper::PictureType::Envelope, NoMessageWrapper::ColorType::Brown);
    ShowAndLoad(wrapper);
    NoMessage* message = wrapper->noMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->transform().parent(), &wrapper->transform());
    // The copy draws with its own parts, not the asset's.
    EXPECT_EQ(message->_img->transform().parent(), &message->transform());
    EXPECT_EQ(message->_text->transform().parent(), &message->transform());
    EXPECT_EQ(&message->_assetCache->gameObject(), &message->gameObject());
    EXPECT_EQ(message->_img->sprite()->name(), "envelopeBrown");
    EXPECT_FALSE(message->_text->gameObject().activeSelf());
    engine().RunFrame();
    EXPECT_FALSE(wrapper->enabled());  // its work is done
}

TEST_F(NoMessageTest, TextSetBeforeTheLoadShowsInTheColourAndSizeOfTheKind) {
    NoMessageWrapper* wrapper = Wrapper(NoMessageWrapper::PictureType::Role, NoMessageWrapper::ColorType::Orange);
    // There is no message to write to yet, so the wrapper has to keep the text and hand it over
    // once the load is done.
    wrapper->SetText("No friends yet");
    ShowAndLoad(wrapper);
    NoMessage* message = wrapper->noMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->_img->sprite()->name(), "roleOrange");
    EXPECT_TRUE(message->_text->gameObject().activeSelf());
    EXPECT_EQ(message->_text->text(), "No friends yet");
    EXPECT_EQ(message->_text->fontSize(), NoMessage::SizeRole);
    const engine::Color c = message->_text->color();
    // Colour parts run from 0 to 1; scaled to 255 and held within a half, they must round to the
    // intended byte values.
    EXPECT_NEAR(c.r * 255, 126, 0.5);
    EXPECT_NEAR(c.g * 255, 47, 0.5);
    EXPECT_NEAR(c.b * 255, 7, 0.5);
    // Clearing the text after the load takes the other path, straight to the message, and must
    // hide the text object and not leave an empty one showing.
    wrapper->SetText("");
    EXPECT_FALSE(message->_text->gameObject().activeSelf());
}

TEST_F(NoMessageTest, SpriteNamesJoinPictureAndColour) {
    using P = NoMessageWrapper::PictureType;
    using C = NoMessageWrapper::ColorType;
    EXPECT_EQ(NoMessage::SpriteName(P::Envelope, C::Dark), "envelopeDark");
    EXPECT_EQ(NoMessage::SpriteName(P::Role, C::Brown), "roleBrown");
}

// ---- the launch cache ----

class LaunchCacheTest : public SharedUiTest {};

TEST_F(LaunchCacheTest, ThePreloadFindsTheCanvasAndTheDolphinsLoad) {
    // The resource list mixes good entries with two bad ones: "Missing" names an asset that no
    // bundle holds, and the last has a number for a name and no resource. Each is to be logged
    // once and skipped, while the canvas and the rest still load.
    Pack({Bundle("assets/fonts", {TextEntry("MainFont")}),
          Bundle("assets/platform/marrowby/loginbutton", {TextEntry("LoginButton")}, {"assets/common"}),
          Bundle("assets/common_reward", {SpriteEntry("Reward_Money")}),
          Bundle("assets/common",
                 {PrefabEntry("TopTip", "Common/TopTip/TopTip"), PrefabEntry("GlobalCanvas", "Common/GlobalCanvas"),
                  PrefabEntry("AssetLoadOnLaunchCache", GlobalAssets::LaunchCachePath,
                              {{"resources",
                                {{{"name", "GlobalCanvas"}, {"resource", "GlobalCanvas"}},
                                 {{"name", "TopTip"}, {"resource", "TopTip"}},
                                 {{"name", "UIGrey"}, {"resource", "UIGrey"}},
                                 {{"name", "Missing"}, {"resource", "NoSuchAsset"}},
                                 {{"name", 3}}}}}),
                  {{"name", "UIGrey"}, {"kind", "Material"}, {"shader", "UI/Grey"}}},
                 {"assets/fonts"}),
          Bundle("assets/dolphin", {PrefabEntry("DolphinMgr", DolphinMgr::MgrPath,
                                                {{"position", {{{"startPos", {-18, 12}}, {"endPos", {-6, 20}}}}}}),
                                    PrefabEntry("Dolphin", DolphinMgr::DolphinPath)})});
    LoadManifest();
    engine::RoutineHandle preload = AssetBundleManager::Loader().StartRoutine(Global::Assets().PreloadOnStartup());
    RunUntil([&] { return !preload.IsRunning(); });
    ASSERT_NE(Global::Assets().GlobalCanvasPrefab(), nullptr);
    EXPECT_NE(CanvasSingleton::GetCanvas(), nullptr);
    EXPECT_EQ(Lines("Global.assets.globalCanvasPrefab is NULL!"), 0);
    EXPECT_EQ(Lines("launch cache: no asset NoSuchAsset for Missing"), 1);
    EXPECT_EQ(Lines("launch cache: an entry without name or resource"), 1);

    engine::RoutineHandle dolphins = CoroutineProxy::Start(DolphinMgr::Init());
    RunUntil([&] { return !dolphins.IsRunning(); });
    EXPECT_EQ(Lines("Load failed"), 0);
    ASSERT_NE(DolphinMgr::Instance(), nullptr);
    // The single start and end pair comes from the "data" of the packed manager entry, so this
    // shows that an entry's data reaches the built component.
    ASSERT_EQ(DolphinMgr::Instance()->position.size(), 1u);
    EXPECT_FLOAT_EQ(DolphinMgr::Instance()->position[0].endPos.y, 20);
    EXPECT_NE(DolphinMgr::Instance()->pool(), nullptr);
}

TEST_F(LaunchCacheTest, ObjectCacheLaterEntriesWinAndSetAndDeleteChangeTheTable) {
    engine::GameObject* go = UiObject("Cache");
    // Inactive, so the tables cannot be filled on waking before the lists below are set. The first
    // `Get` has to fill them, which `HasInit` then confirms.
    go->SetActive(false);
    auto* cache = go->AddComponent<ObjectCache>();
    engine::GameObject* first = UiObject("First");
    engine::GameObject* second = UiObject("Second");
    cache->resources = {{"a", first, nullptr}, {"a", second, nullptr}};
    auto sprite = MakeSprite("s", 8, 8);
    cache->sprites = {{"s", sprite}};
    // `any_cast` needs the exact stored type, here a plain `GameObject*`, and throws for another.
    // An unknown name gives an empty `any`, so check `has_value` before casting.
    EXPECT_EQ(std::any_cast<engine::GameObject*>(cache->Get("a")), second);  // filled on first use
    EXPECT_TRUE(cache->HasInit());
    EXPECT_EQ(cache->GetSprite("s"), sprite);
    EXPECT_FALSE(cache->Get("b").has_value());
    EXPECT_EQ(cache->GetSprite("b"), nullptr);
    cache->Set("b", first);
    cache->Delete("a");
    cache->DeleteSprite("s");
    // Deleting a name that was never there must do nothing.
    cache->DeleteSprite("never");
    EXPECT_FALSE(cache->Get("a").has_value());
    EXPECT_EQ(std::any_cast<engine::GameObject*>(cache->Get("b")), first);
    EXPECT_EQ(cache->GetSprite("s"), nullptr);
}

TEST_F(LaunchCacheTest, AButton3DRaisesItsEventsOnlyWhileEnabled) {
    auto* button = engine::GameObject::Create("Chest")->AddComponent<Button3D>();
    int downs = 0, ups = 0, clicks = 0;
    // Static because a member function of a local struct cannot use the enclosing function's
    // ordinary locals. It outlives the test body, so it is set to zero by hand for repeated runs.
    static int sounds;
    sounds = 0;
    button->OnPointerDown().Add([&] { ++downs; });
    button->OnPointerUp().Add([&] { ++ups; });
    button->OnClick().Add([&] { ++clicks; });
    ASSERT_TRUE(Services::Has<IClickSound>());  // provided by the asset layer
    struct CountedSound final : IClickSound {
        void PlayClickSound() override { ++sounds; }
    };
    static CountedSound counted;
    // The asset layer's own sound is taken out first, so the counting one takes its place. That
    // one is static because the service is handed over by reference and may be reached after this
    // body ends.
    Services::Remove<IClickSound>();
    Services::Provide<IClickSound>(counted, &counted);
    button->Enabled = false;
    button->HandlePointerDown();
    button->HandlePointerUp();
    button->HandleClick();
    // None of the counters can go below zero, so a sum of zero means that all four are zero.
    EXPECT_EQ(downs + ups + clicks + sounds, 0);
    button->Enabled = true;  // no animator: the events are raised all the same
    button->HandlePointerDown();
    button->HandlePointerUp();
    button->HandleClick();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
    // Down, up and click together make one sound, not one for each event.
    EXPECT_EQ(sounds, 1);
}

}  // namespace
}  // namespace game::test
