// The canvas root and its blockers, the camera-driven components, the canvas helpers
// and the black mask's reference count.

#include "engine/Screen.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "ui/BlackMask.h"
#include "ui/CameraStatusComponents.h"
#include "ui/CanvasHelpers.h"
#include "ui/GameCanvas.h"
#include "ui/tests/shared/SharedFixture.h"

namespace game::test {
namespace {

// Builds canvases and small scenes by hand and checks the components that place, sort, fit, hide
// or block them. MakeGameCanvas supplies the root for the tests that need its layers; the others
// build what they need. Game state and camera changes reach the components as state values or
// EventCenter messages, so a test sets or invokes something and then reads the widget. Work done
// on a component's first run or by Destroy needs a frame in between. BlackMaskTest has its own
// fixture, because its calls are static and share one count of callers.
class CanvasTest : public SharedUiTest {
protected:
    // "GameCanvas" with its seven layer canvases and three blockers; its component is
    // added last, as the asset would be loaded.
    GameCanvas* MakeGameCanvas() {
        engine::GameObject* root = UiObject("GameCanvas");
        root->AddComponent<engine::ui::Canvas>();
        // Distance 7 differs from both the 9 that is set later and the 5 a reset gives, so an
        // untouched canvas can be told from a changed one.
        for (const char* name : {"World", "Scene", "Content", "Popup", "DynamicContent1", "DynamicContent2", "Top"})
            UiObject(name, root)->AddComponent<engine::ui::Canvas>()->set_planeDistance(7);
        for (const char* name : {"DisableContent", "DisableUnderPopup", "DisableAll"}) UiObject(name, root);
        // The children are found by name as the component comes alive, so they have to exist
        // before this line.
        return root->AddComponent<GameCanvas>();
    }
};

TEST_F(CanvasTest, BlockersFollowTheStatesFromTheMomentTheCanvasIsEnabled) {
    GameStateMgr& states = AddStates();
    // Set before the canvas exists, so the canvas has to read the current value and not wait for a
    // change.
    states.InputEnabled().SetValue(false, GameStateChannel::Popup);
    GameCanvas* canvas = MakeGameCanvas();
    EXPECT_EQ(Global::Canvas(), canvas);
    EXPECT_TRUE(canvas->disableAll()->activeSelf());         // at once, before any change
    EXPECT_TRUE(canvas->disableUnderPopup()->activeSelf());  // input off takes the content under popups along

    states.InputEnabled().SetValue(true, GameStateChannel::Popup);
    EXPECT_FALSE(canvas->disableAll()->activeSelf());
    EXPECT_FALSE(canvas->disableUnderPopup()->activeSelf());
    states.UnderPopupEnabled().SetValue(false, GameStateChannel::Popup);
    EXPECT_TRUE(canvas->disableUnderPopup()->activeSelf());
    states.ContentEnabled().SetValue(false, GameStateChannel::Game);
    EXPECT_FALSE(canvas->disableContent()->activeSelf());

    // Disabled, the canvas stops following.
    canvas->set_enabled(false);
    // The content under popups is allowed again, but the disabled canvas keeps the blocker it
    // showed last.
    states.UnderPopupEnabled().SetValue(true, GameStateChannel::Popup);
    EXPECT_TRUE(canvas->disableUnderPopup()->activeSelf());
}

TEST_F(CanvasTest, TheGlobalRecordsFindTheCanvasByNameOnceForgotten) {
    GameCanvas* canvas = MakeGameCanvas();
    // Forgets the stored canvas, so the next Canvas() call has to search for the object by its
    // name.
    Global::ResetToDefaults();
    EXPECT_EQ(Global::Canvas(), canvas);
    engine::Destroy(&canvas->gameObject());
    // Destroy takes effect with the frame; after it the search finds nothing and gives null.
    engine().RunFrame();
    EXPECT_EQ(Global::Canvas(), nullptr);
}

TEST_F(CanvasTest, PlaneDistanceLeavesTheWorldCanvasAndInteractableShowsTheBlocker) {
    GameCanvas* canvas = MakeGameCanvas();
    canvas->SetPlaneDistance(9);
    EXPECT_FLOAT_EQ(canvas->World->planeDistance(), 7);
    for (auto* layer : {&canvas->Scene, &canvas->Content, &canvas->Popup, &canvas->DynamicContent1,
                        &canvas->DynamicContent2, &canvas->Top})
        EXPECT_FLOAT_EQ((*layer)->planeDistance(), 9);
    // Goes to the fixed distance 5, not back to the 7 the canvas had before.
    canvas->ResetPlaneDistance();
    EXPECT_FLOAT_EQ(canvas->Top->planeDistance(), 5);

    canvas->SetInteractable(false);
    EXPECT_TRUE(canvas->disableAll()->activeSelf());
    canvas->SetInteractable(true);
    EXPECT_FALSE(canvas->disableAll()->activeSelf());
}

TEST_F(CanvasTest, CanvasLayoutPutsTheObjectOnItsLayerCanvas) {
    GameCanvas* canvas = MakeGameCanvas();
    struct Case {
        CanvasLayout::Layer layer;
        engine::ui::Canvas* expected;
    };
    // The last entry casts a value outside the named layers, and it ends on the popup canvas.
    const Case cases[] = {
        {CanvasLayout::Layer::Scene, canvas->Scene.get()},
        {CanvasLayout::Layer::Content, canvas->Content.get()},
        {CanvasLayout::Layer::Popup, canvas->Popup.get()},
        {CanvasLayout::Layer::DynamicContent1, canvas->DynamicContent1.get()},
        {CanvasLayout::Layer::DynamicContent2, canvas->DynamicContent2.get()},
        {static_cast<CanvasLayout::Layer>(99), canvas->Popup.get()},
    };
    for (const Case& c : cases) {
        engine::GameObject* tmpl = engine::GameObject::CreateTemplate("Part");
        tmpl->AddComponent<engine::ui::RectTransform>();
        tmpl->AddComponent<CanvasLayout>()->layer = c.layer;
        engine::GameObject* part = engine::Instantiate(*tmpl);
        EXPECT_EQ(part->transform().parent(), &c.expected->transform()) << static_cast<int>(c.layer);
        EXPECT_EQ(part->layer(), CanvasLayout::UILayer);
    }
    engine().RunFrames(2);
    // Popup has two parts to look at, its own and the one from layer 99, so the loop does not pass
    // for want of children.
    for (engine::Transform* child : canvas->Popup->transform().children())
        EXPECT_EQ(child->gameObject().GetComponent<CanvasLayout>(), nullptr);  // removed after its first run
}

// No canvas is made here. The first object is added under the initial game status and logs
// nothing; once the status is Playing, the same component logs the status and the object's name.
TEST_F(CanvasTest, CanvasLayoutWithoutGameCanvasComplainsOnlyOutsideLogin) {
    UiObject("A")->AddComponent<CanvasLayout>();
    EXPECT_EQ(CountLines("GameCanvas is missing"), 0);
    Global::gameStatus = GameStatus::Playing;
    UiObject("B")->AddComponent<CanvasLayout>();
    EXPECT_EQ(CountLines("GameCanvas is missing: status = Playing, object = B"), 1);
}

// The number is the place in the list from back to front, so Loading, third in it, gets 2, and the
// component writes this to the canvas beside it on instantiation.
TEST_F(CanvasTest, SortingOrderFollowsTheBackToFrontList) {
    using O = CanvasSortOrder::Order;
    const std::pair<O, int> cases[] = {{O::Game, 0}, {O::Guide, 1},  {O::Loading, 2}, {O::Login, 3},
                                       {O::Tip, 4},  {O::Update, 5}, {O::Splash, 6}};
    for (auto [order, index] : cases) EXPECT_EQ(CanvasSortOrder::GetSortingOrder(order), index);

    engine::GameObject* tmpl = engine::GameObject::CreateTemplate("Loading");
    tmpl->AddComponent<engine::ui::Canvas>();
    tmpl->AddComponent<CanvasSortOrder>()->order = O::Loading;
    EXPECT_EQ(engine::Instantiate(*tmpl)->GetComponent<engine::ui::Canvas>()->sortingOrder(), 2);
}

TEST_F(CanvasTest, CanvasLayerFitsTheScreenAspect) {
    struct Case {
        int w, h;
        // The screen of 1440 x 1920 has ratio 0.75 against 0.5625 for the reference: adaptive
        // becomes 1440 x 1920 and is scaled by 1080 / 1440 = 0.75, which brings its width back to
        // 1080. The screen of 1080 x 2340 has ratio 0.46, so adaptive takes the canvas size 1000 x
        // 2000 at scale 1.
        engine::Vector2 adaptiveSize;
        float adaptiveScale;
    };
    // Reference 1080 x 1920, canvas rectangle 1000 x 2000. A screen as wide as the
    // reference or wider (relative to its height) takes the height-matched size.
    const Case cases[] = {
        {1080, 1920, {1080, 1920}, 1},
        {1440, 1920, {1440, 1920}, 0.75f},
        {1080, 2340, {1000, 2000}, 1},
    };
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.w, c.h);
        engine::GameObject* root = UiObject("Root");
        root->AddComponent<engine::ui::CanvasScaler>()->set_referenceResolution({1080, 1920});
        auto* rootRect = root->GetComponent<engine::ui::RectTransform>();
        rootRect->set_sizeDelta({1000, 2000});
        engine::GameObject* holder = UiObject("Layer", root);
        auto* layer = holder->AddComponent<CanvasLayer>();
        layer->matchHeight = UiObject("MatchHeight", holder)->GetComponent<engine::ui::RectTransform>();
        layer->matchWidth = UiObject("MatchWidth", holder)->GetComponent<engine::ui::RectTransform>();
        layer->adaptive = UiObject("Adaptive", holder)->GetComponent<engine::ui::RectTransform>();
        EXPECT_EQ(layer->canvasRect(), rootRect);
        engine().RunFrame();  // its first run fits

        // The height is fixed at 1920 and the width follows the screen: 1080 x 2340 gives 1080 *
        // 1920 / 2340, about 886.
        const engine::Vector2 heightMatched{static_cast<float>(c.w) * 1920 / static_cast<float>(c.h), 1920};
        EXPECT_EQ(layer->matchHeight->sizeDelta(), heightMatched);
        EXPECT_EQ(layer->matchWidth->sizeDelta(), (engine::Vector2{1000, 2000}));
        EXPECT_FLOAT_EQ(layer->matchWidth->localScale().x, 1);
        EXPECT_EQ(layer->adaptive->sizeDelta(), c.adaptiveSize) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(layer->adaptive->localScale().y, c.adaptiveScale) << c.w << "x" << c.h;
        // Removed with a frame of its own, so the next round does not meet this root.
        engine::Destroy(root);
        engine().RunFrame();
    }
}

TEST_F(CanvasTest, AttackPushesTheCanvasFarUntilTheWheelPage) {
    engine::GameObject* go = UiObject("Content");
    auto* canvas = go->AddComponent<engine::ui::Canvas>();
    canvas->set_planeDistance(5);
    auto* adjust = go->AddComponent<AdjustPlaneDistance>();

    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::AttackPrepare);
    EXPECT_FLOAT_EQ(canvas->planeDistance(), adjust->farPlane);
    // nearPlane keeps the distance the canvas had before, here 5.
    EXPECT_FLOAT_EQ(adjust->nearPlane, 5);
    // Not on the wheel page (the navigation reports none): it stays far.
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::AttackTarget);
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Main);
    EXPECT_FLOAT_EQ(canvas->planeDistance(), adjust->farPlane);

    // Disabled, it ignores the camera.
    canvas->set_planeDistance(5);
    adjust->set_enabled(false);
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::StealPrepare);
    EXPECT_FLOAT_EQ(canvas->planeDistance(), 5);
}

// The component must hear the camera after it has switched its own object off, or Build could not
// bring the object back after Main.
TEST_F(CanvasTest, EnableByCameraStatusFollowsTheCameraEvenWhileHidden) {
    engine::GameObject* go = UiObject("Effect");
    auto* enable = go->AddComponent<EnableByCameraStatus>();
    enable->_visibleStatusList = {CameraStatus::Wheel, CameraStatus::Build};
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Main);
    EXPECT_FALSE(go->activeSelf());
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Build);
    EXPECT_TRUE(go->activeSelf());

    // With an empty list no status counts as visible, so Wheel hides this object.
    engine::GameObject* empty = UiObject("Empty");
    empty->AddComponent<EnableByCameraStatus>();
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Wheel);
    EXPECT_FALSE(empty->activeSelf());

    engine::GameObject* fx = UiObject("Particles");
    auto* particles = fx->AddComponent<engine::anim::ParticleSystem>();
    auto* emission = fx->AddComponent<EnableByCameraStatus>();
    // In this mode the object stays active and the emission of the particle system beside it is
    // switched instead.
    emission->_chargedType = EnableByCameraStatus::ChargedType::ParticleEmission;
    emission->_visibleStatusList = {CameraStatus::Wheel};
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Main);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_FALSE(particles->emission().enabled);
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Wheel);
    EXPECT_TRUE(particles->emission().enabled);
}

TEST_F(CanvasTest, ShieldRotateAnnouncesTheEndOfTheTurn) {
    int heard = 0;
    EventCenter::SignalListener listener([&] { ++heard; });
    EventCenter::AddListener(EventNames::ShieldGainRotateFinish, listener, this);
    UiObject("Shield")->AddComponent<ShieldRotate>()->RotateFinished();
    EXPECT_EQ(heard, 1);
    // As the shield animation's clip event reaches it.
    engine::GameObject* shield = UiObject("Shield2");
    shield->AddComponent<ShieldRotate>();
    // SendMessage finds the method by its name and returns true when a component took it, so
    // renaming RotateFinished would break the link to the animation clip.
    EXPECT_TRUE(shield->SendMessage("RotateFinished"));
    EXPECT_EQ(heard, 2);
}

class BlackMaskTest : public SharedUiTest {
protected:
    void SetUp() override {
        SharedUiTest::SetUp();
        // The image child must exist before BlackMask is added, which picks it up as blackImg().
        engine::GameObject* go = UiObject("BlackMask");
        image_ = UiObject("Image", go)->AddComponent<engine::ui::Image>();
        mask_ = go->AddComponent<BlackMask>();
    }
    float alpha() const { return image_->color().a; }

    BlackMask* mask_ = nullptr;
    engine::ui::Image* image_ = nullptr;
};

TEST_F(BlackMaskTest, StartsHiddenAndTransparent) {
    EXPECT_FALSE(mask_->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_EQ(mask_->blackImg(), image_);
    EXPECT_FALSE(BlackMask::visible());
}

TEST_F(BlackMaskTest, ShownWhileAnyCallerWantsItAndHiddenWithADelayedFade) {
    // Two callers raise the count to 2, so it takes two releases to hide the mask.
    BlackMask::Active(true);
    BlackMask::Active(true);
    EXPECT_TRUE(mask_->gameObject().activeSelf());
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(alpha(), BlackMask::Alpha);
    EXPECT_TRUE(image_->enabled());

    BlackMask::Active(false);
    EXPECT_TRUE(BlackMask::visible());
    RunSeconds(1);
    EXPECT_FLOAT_EQ(alpha(), BlackMask::Alpha);

    BlackMask::Active(false);
    // visible() follows the count and turns false at once, while the picture is still at full
    // alpha.
    EXPECT_FALSE(BlackMask::visible());
    RunSeconds(0.35);  // the fade has not started yet
    EXPECT_FLOAT_EQ(alpha(), BlackMask::Alpha);
    // At 0.35 + 0.4 = 0.75 s after the release both the delay and the fade are over.
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_FALSE(image_->enabled());                // touches pass again
    EXPECT_TRUE(mask_->gameObject().activeSelf());  // the object itself stays shown
}

TEST_F(BlackMaskTest, TheCountNeverFallsBelowZero) {
    BlackMask::Active(false);
    // Releases without a caller leave the count at 0; at -2, the Active(true) below would reach -1
    // and show nothing.
    BlackMask::Active(false);
    EXPECT_EQ(BlackMask::activeTimes(), 0);
    EXPECT_FALSE(BlackMask::visible());
    BlackMask::Active(true);
    EXPECT_TRUE(BlackMask::visible());  // one caller suffices after the extra releases
}

TEST_F(BlackMaskTest, AlphaOfTheLatestCallServesTheNextFadeIn) {
    BlackMask::Active(true, 0.3f);
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(alpha(), 0.3f);
    BlackMask::Active(true, 0.5f);  // already visible: nothing changes now
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(alpha(), 0.3f);
    // The count is 2, as the second call was counted though its alpha changed nothing, so two
    // releases are needed.
    BlackMask::Active(false);
    BlackMask::Active(false);
    RunSeconds(1);
    BlackMask::Active(true, 0.6f);
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(alpha(), 0.6f);
}

TEST_F(BlackMaskTest, ImmediateShowAndHideCountTheSameWay) {
    BlackMask::ActiveImmediately(true);
    BlackMask::ActiveImmediately(true);
    EXPECT_TRUE(mask_->gameObject().activeSelf());
    BlackMask::ActiveImmediately(false);
    EXPECT_TRUE(mask_->gameObject().activeSelf());
    // The immediate way turns off the object itself, where the fading way leaves it active and
    // disables the image.
    BlackMask::ActiveImmediately(false);
    EXPECT_FALSE(mask_->gameObject().activeSelf());
    EXPECT_EQ(BlackMask::activeTimes(), 0);
}

TEST_F(BlackMaskTest, NothingHappensWithoutAMask) {
    engine::Destroy(&mask_->gameObject());
    // The mask is gone after this frame. Calls made without one are not counted, so no callers are
    // left over from them.
    engine().RunFrame();
    BlackMask::Active(true);
    BlackMask::ActiveImmediately(true);
    EXPECT_FALSE(BlackMask::visible());
    EXPECT_EQ(BlackMask::activeTimes(), 0);
}

}  // namespace
}  // namespace game::test
