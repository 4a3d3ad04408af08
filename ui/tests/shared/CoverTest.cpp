// The scene changer's cover and percentage text, the loading indicator's delay, the
// tap-show bubble and the user-id label.

#include "state/GameStateUtils.h"
#include "core/Utils.Platform.h"
#include "engine/Input.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Selectable.h"
#include "platform/DeviceServicesHeadless.h"
#include "ui/SceneChanger.h"
#include "ui/TapShowItem.h"
#include "ui/UIUID.h"
#include "ui/tests/shared/SharedFixture.h"

namespace game::test {
namespace {

// Four small suites build their widgets from bare objects in code, then drive them with engine
// frames, simulated seconds and injected taps. The cover suite starts the changer's coroutines and
// checks the routine handle, the object's active flag and the current clip at moments picked just
// before and just after a clip's end. The indicator and label suites switch an object's active
// flag, since those widgets begin their work on being enabled. Named children are built before the
// widget component is added, and the widget is expected to have them in hand from the start.
class SceneChangerTest : public SharedUiTest {
protected:
    void SetUp() override {
        SharedUiTest::SetUp();
        AddStates();
        engine::GameObject* root = UiObject("SceneChanger");
        auto data = std::make_shared<engine::anim::SkeletonData>("Cover");
        // These two lengths decide the waits in the tests below: closing takes 1 second and
        // opening 0.5, so a changed length means changed waits.
        data->animations = {{"close", 1.0f, {}}, {"open", 0.5f, {}}};
        mask_ = UiObject(SceneChanger::MaskName, root)->AddComponent<engine::anim::SkeletonGraphic>();
        mask_->set_skeletonDataAsset(data);
        UiObject("LoadingRoot", root);
        progress_ = TextObject("Progress", root);
        // Text left over on purpose: the start-up test can then tell a label the changer emptied
        // from one that was empty anyway.
        progress_->set_text("stale");
        TextObject("Hint", root)->set_text("stale");
        changer_ = root->AddComponent<SceneChanger>();
        // Showing the cover plays the clip that closes it over the scene, and hiding it plays the
        // one that opens it again.
        changer_->_animShow = "close";
        changer_->_animHide = "open";
    }

    bool Running(const engine::RoutineHandle& h) const { return h.IsRunning(); }

    SceneChanger* changer_ = nullptr;
    engine::anim::SkeletonGraphic* mask_ = nullptr;
    engine::ui::Text* progress_ = nullptr;
};

TEST_F(SceneChangerTest, StartsHiddenWithItsTextsEmptied) {
    EXPECT_FALSE(changer_->gameObject().activeSelf());
    EXPECT_FALSE(changer_->Visible());
    EXPECT_EQ(changer_->maskSkeleton(), mask_);
    EXPECT_FALSE(changer_->loadingGO()->activeSelf());
    EXPECT_EQ(changer_->progressText()->text(), "");
    EXPECT_EQ(changer_->hintText()->text(), "");
}

TEST_F(SceneChangerTest, ProgressShowsAClampedTruncatedPercent) {
    // The fraction is cut off, not rounded: 0.456 gives 45% and 0.999 gives 99%, so 100% appears
    // at a full 1 or above. Values outside 0 to 1 are pulled to the nearer end, as 1.5 and -0.2
    // show.
    const std::pair<float, const char*> cases[] = {
        {1.5f, "100%"}, {-0.2f, "0%"}, {0.456f, "45%"}, {0.999f, "99%"}, {0, "0%"}, {1, "100%"},
    };
    // Switched off first, so that the first case proves that setting a progress also turns the
    // label on.
    progress_->gameObject().SetActive(false);
    for (auto [value, text] : cases) {
        changer_->set_Progress(value);
        EXPECT_EQ(progress_->text(), text) << value;
        EXPECT_TRUE(progress_->gameObject().activeSelf());
    }
    changer_->ProgressHide();
    EXPECT_EQ(progress_->text(), "");
    EXPECT_FALSE(progress_->gameObject().activeSelf());
}

TEST_F(SceneChangerTest, ShowEndsWhenTheCoverHasClosedAndHideOpensIt) {
    engine::RoutineHandle show = CoroutineProxy::Start(changer_->Show());
    EXPECT_TRUE(changer_->Visible());
    EXPECT_FALSE(changer_->gameObject().activeSelf());  // shown at the frame's end
    engine().RunFrame();
    EXPECT_TRUE(changer_->gameObject().activeSelf());
    // One frame and 0.9 seconds are short of the 1 second closing clip, so the routine must still
    // run; the next 0.2 seconds carry it past the end.
    RunSeconds(0.9);
    EXPECT_TRUE(Running(show));
    RunSeconds(0.2);
    EXPECT_FALSE(Running(show));

    changer_->SetHintText("Loading island");
    // The hint and the percentage are filled here so that the checks after the hide can see them
    // cleared.
    changer_->set_Progress(0.5f);
    changer_->Hide();
    EXPECT_FALSE(changer_->Visible());
    engine().RunFrames(2);
    EXPECT_EQ(mask_->animationState()->GetCurrent(0)->name(), "open");
    EXPECT_FALSE(GameStateMgr::Instance()->InputEnabled().Value());  // no touches while it opens
    // Longer than the 0.5 second opening clip. Input comes back and the object goes off once the
    // clip is over.
    RunSeconds(0.6);
    EXPECT_FALSE(changer_->gameObject().activeSelf());
    EXPECT_TRUE(GameStateMgr::Instance()->InputEnabled().Value());
    EXPECT_EQ(changer_->hintText()->text(), "");
    EXPECT_FALSE(progress_->gameObject().activeSelf());
}

TEST_F(SceneChangerTest, HideRightAfterShowWaitsForTheShowToFinish) {
    engine::RoutineHandle show = CoroutineProxy::Start(changer_->Show());
    changer_->Hide();
    // Visible() follows the latest request, not the picture: it is already false while the cover
    // is still closing.
    EXPECT_FALSE(changer_->Visible());
    // At 0.8 seconds the closing clip still plays. At 1.2 it has ended and the waiting hide has
    // started the opening clip, which is over well before 1.8.
    RunSeconds(0.8);
    EXPECT_TRUE(changer_->gameObject().activeSelf());
    EXPECT_EQ(mask_->animationState()->GetCurrent(0)->name(), "close");
    RunSeconds(0.4);
    EXPECT_FALSE(Running(show));
    EXPECT_EQ(mask_->animationState()->GetCurrent(0)->name(), "open");
    RunSeconds(0.6);
    EXPECT_FALSE(changer_->gameObject().activeSelf());
}

TEST_F(SceneChangerTest, ASecondShowOnlyWaitsAndAHideWhileHiddenDoesNothing) {
    changer_->Hide();
    engine().RunFrame();
    EXPECT_FALSE(changer_->gameObject().activeSelf());

    CoroutineProxy::Start(changer_->Show());
    RunSeconds(0.5);
    // The second show joins halfway through the clip. It is done by 1.1 seconds in all; had it
    // restarted the 1 second clip at 0.5, it would run until 1.5.
    engine::RoutineHandle second = CoroutineProxy::Start(changer_->Show());
    EXPECT_TRUE(Running(second));
    RunSeconds(0.6);
    EXPECT_FALSE(Running(second));
    EXPECT_EQ(mask_->animationState()->GetCurrent(0)->name(), "close");  // not restarted
}

class LoadingItemTest : public SharedUiTest {
protected:
    void SetUp() override {
        SharedUiTest::SetUp();
        root_ = UiObject("LoadingItem");
        // The object is off while its parts are added, so each test chooses the moment the delay
        // starts by switching it on.
        root_->SetActive(false);
        UiObject("Loading", root_);
        TextObject("LoadingText", root_);
        item_ = root_->AddComponent<LoadingItem>();
    }
    bool MarkShown() const { return item_->loadingGO()->activeSelf(); }

    engine::GameObject* root_ = nullptr;
    LoadingItem* item_ = nullptr;
};

TEST_F(LoadingItemTest, TheMarkShowsOnlyAfterTheDelay) {
    root_->SetActive(true);
    EXPECT_FALSE(MarkShown());
    EXPECT_FALSE(item_->loadingText()->gameObject().activeSelf());
    // The waits place the delay between 0.7 and 0.9 seconds.
    RunSeconds(0.7);
    EXPECT_FALSE(MarkShown());
    RunSeconds(0.2);
    EXPECT_TRUE(MarkShown());
    EXPECT_FALSE(item_->loadingText()->gameObject().activeSelf());  // the text waits for SetLoadingText
}

TEST_F(LoadingItemTest, HiddenBeforeTheDelayEndsTheMarkNeverShowsAndReEnablingRestarts) {
    root_->SetActive(true);
    RunSeconds(0.5);
    root_->SetActive(false);
    RunSeconds(1);
    EXPECT_FALSE(MarkShown());
    root_->SetActive(true);
    // Time from the first enabling must not count: 0.5 and 0.5 together would be past the delay,
    // yet the mark is still off. It appears 0.9 seconds after the second enabling.
    RunSeconds(0.5);
    EXPECT_FALSE(MarkShown());
    RunSeconds(0.4);
    EXPECT_TRUE(MarkShown());

    // Disabling only the component stops the wait too.
    root_->SetActive(false);
    root_->SetActive(true);
    // The mark was on a moment ago, so the check that follows also proves that it was taken down
    // and not just left unshown.
    item_->set_enabled(false);
    RunSeconds(1);
    EXPECT_FALSE(MarkShown());
}

TEST_F(LoadingItemTest, ZeroDelayShowsTheMarkAtOnce) {
    // The delay is set before the object is enabled. No frame is run before the check, so a zero
    // delay has to show the mark within the enabling itself.
    item_->SetDelay(0);
    root_->SetActive(true);
    EXPECT_TRUE(MarkShown());
}

TEST_F(LoadingItemTest, EmptyTextShowsTheLoadingKeyAtSize22) {
    root_->SetActive(true);
    item_->SetLoadingText("Fetching");
    EXPECT_EQ(item_->loadingText()->text(), "Fetching");
    EXPECT_EQ(item_->loadingText()->fontSize(), LoadingItem::FontSize);
    EXPECT_TRUE(item_->loadingText()->gameObject().activeSelf());
    item_->SetLoadingText("");
    EXPECT_EQ(item_->loadingText()->text(), Language::GetText("Common.loading"));
}

class TapShowItemTest : public SharedUiTest {
protected:
    void SetUp() override {
        SharedUiTest::SetUp();
        bubble_ = UiObject("Bubble")->AddComponent<TapShowItem>();
        // A scale other than 1 shows that the pop-in ends at the bubble's own scale and not at a
        // fixed one.
        bubble_->transform().set_localScale({2, 2, 2});
        bubble_->gameObject().SetActive(false);
    }
    // Press and release each get a frame of their own, so the widget can see both.
    void Tap() {
        engine::Input::InjectPointerDown({10, 10});
        engine().RunFrame();
        engine::Input::InjectPointerUp({10, 10});
        engine().RunFrame();
    }

    TapShowItem* bubble_ = nullptr;
};

TEST_F(TapShowItemTest, PopsInToItsOwnScaleAndATapPopsItOut) {
    int done = 0;
    // The first argument is the tap handler, empty here so that a tap hides the bubble; the second
    // is called once the pop-in is done.
    bubble_->Show({}, [&] { ++done; });
    EXPECT_TRUE(bubble_->gameObject().activeSelf());
    EXPECT_EQ(bubble_->transform().localScale(), engine::Vector3::zero());
    EXPECT_FALSE(bubble_->IsShowing());
    RunSeconds(0.45);
    EXPECT_EQ(bubble_->transform().localScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(bubble_->IsShowing());

    Tap();
    RunSeconds(0.45);
    EXPECT_FALSE(bubble_->gameObject().activeSelf());
}

TEST_F(TapShowItemTest, ASecondShowKeepsTheFirstCallbacks) {
    int first = 0, second = 0;
    bubble_->Show([&] { ++first; });
    RunSeconds(0.45);
    bubble_->Show([&] { ++second; });
    Tap();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(bubble_->IsShowing());  // a tap handler replaces the hide
}

TEST_F(TapShowItemTest, BlockingTapHideKeepsTheBubbleUntilItsTimer) {
    bubble_->_autoHideTime = 2;
    // Any tap handler takes the place of the hide, so passing one that does nothing is enough to
    // make taps harmless.
    bubble_->Show(&TapShowItem::EmptyFunctionForBlockTapHide);
    RunSeconds(0.5);
    Tap();
    // About 1.5 seconds have passed, short of the 2 second timer; one more second covers the timer
    // and the pop-out.
    RunSeconds(1);
    EXPECT_TRUE(bubble_->IsShowing());
    RunSeconds(1);  // the timer pops it out
    EXPECT_FALSE(bubble_->gameObject().activeSelf());
}

TEST_F(TapShowItemTest, HideImmediatelyStopsTheTimer) {
    bubble_->_autoHideTime = 1;
    bubble_->Show();
    RunSeconds(0.5);
    bubble_->HideImmediately();
    EXPECT_FALSE(bubble_->gameObject().activeSelf());
    // Switched on directly and not through Show(), which would bring a timer of its own.
    bubble_->gameObject().SetActive(true);
    RunSeconds(1.5);
    EXPECT_TRUE(bubble_->gameObject().activeSelf());  // no timer left to hide it
}

class UIUIDTest : public SharedUiTest {};

TEST_F(UIUIDTest, ShowsTheUserIdWhenEnabledAndCopiesItAtATap) {
    // The test keeps its own share of the clipboard, because the services record is moved away and
    // the copied text is read at the end.
    auto clipboard = std::make_shared<platform::ClipboardHeadless>();
    Utils::NativeServices services;
    services.clipboard = clipboard;
    Utils::BindNativeServices(std::move(services));
    Global::userData->uid = 10023;
    engine::GameObject* label = UiObject("UID");
    // Off until the id is set and the button and text are in place, so that the first enabling
    // finds all of them.
    label->SetActive(false);
    label->AddComponent<engine::ui::Image>();
    auto* button = label->AddComponent<engine::ui::Button>();
    engine::ui::Text* text = TextObject("Text", label);
    label->AddComponent<UIUID>();
    label->SetActive(true);
    EXPECT_EQ(text->text(), "10023");

    Global::userData->uid = 77;  // another sign-in: the label follows at its next enable
    label->SetActive(false);
    label->SetActive(true);
    EXPECT_EQ(text->text(), "77");
    button->Press();
    EXPECT_EQ(clipboard->Text(), "77");
}

}  // namespace
}  // namespace game::test
