// The overlay's skip button and confirmation: the button goes as soon as the game plays
// without skip permission (or outside the tutorial once hidden), and the confirmation's
// confirm skips the tutorial while its cancel only hides it.

#include "assets/PrefabBuilder.h"
#include "core/UserData.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/guide/novice/GuideServerNew.h"
#include "screens/guide/UIGuide.h"
#include "screens/guide/tests/engine/GuideOverlayFixture.h"

namespace game::test {
namespace {

// Fixture whose tests either open the real overlay through a guide or drive one bare button on its
// own.
class SkipButtonTest : public GuideOverlayTest {
protected:
    // The game status is global and outlives a test, so it goes back to Login even after a test
    // that ended, or failed, in Playing; otherwise the next test would start with the game already
    // in play.
    void TearDown() override {
        Global::gameStatus = GameStatus::Login;
        GuideOverlayTest::TearDown();
    }
    // Opens the overlay by starting a guide, then waits for the instance, which appears some
    // frames later. Two more frames pass before a test reads positions or visibility.
    UIGuide* Overlay() {
        auto guide = GuideBase::Make<HeldForced>(GuideID::Pet);
        mgr_->StartGuide(guide);
        RunUntil([] { return UIGuide::Instance() != nullptr; });
        Frames(2);
        return UIGuide::Instance();
    }
};

TEST_F(SkipButtonTest, StartsHiddenOffItsRightEdge) {
    UIGuide* overlay = Overlay();
    SkipButton* skip = overlay->skip();
    ASSERT_TRUE(skip && skip->button);
    EXPECT_FALSE(skip->button->gameObject().activeSelf());
    // The hidden place is one button width to the right of the shown one: a button 200 wide is
    // parked 200 units further along x.
    EXPECT_FLOAT_EQ(skip->hidePosition.x, skip->showPositon.x + skip->button->rect().width);
    EXPECT_EQ(skip->button->anchoredPosition().x, skip->hidePosition.x);
    EXPECT_EQ(overlay->skipConfirm()->Container->gameObject().activeSelf(), false);
}

TEST_F(SkipButtonTest, GoesWhenPlayWithoutPermissionOrOutsideTheTutorialOnceHidden) {
    struct Case {
        const char* name;
        bool enabled;
        int step;
        bool buttonActive;
        bool stays;
    };
    // Step 0 stands for the tutorial being over and 3 for being in it. The last two rows differ
    // only in whether the button is shown, which decides if it stays.
    const std::vector<Case> cases = {
        {"no permission", false, 3, true, false},
        {"permission, in the tutorial", true, 3, false, true},
        {"permission, tutorial over, hidden", true, 0, false, false},
        {"permission, tutorial over, shown", true, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous pass left the status at Playing, and the new button must live through a few
        // frames before play begins.
        Global::gameStatus = GameStatus::Login;
        // A button as the overlay's asset holds it.
        engine::GameObject* go = engine::GameObject::Create("Skip");
        PrefabBuilder::ButtonChild(*go, "SkipBtn", {200, 90});
        engine::Ref<SkipButton> skip(go->AddComponent<SkipButton>());
        Frames(1);
        ASSERT_TRUE(skip && skip->SkipBtn);
        mgr_->SkipGuideEnabled = c.enabled;
        user_->set_GuideStep(c.step);
        skip->button->gameObject().SetActive(c.buttonActive);
        Frames(3);
        EXPECT_TRUE(skip) << "nothing happens before the game plays";
        Global::gameStatus = GameStatus::Playing;
        Frames(2);
        EXPECT_EQ(static_cast<bool>(skip), c.stays);
        // A button that went by itself needs no destroying; the frame after lets the removal
        // finish before the next case.
        if (skip) engine::Destroy(go);
        Frames(1);
    }
}

TEST_F(SkipButtonTest, CancelOnlyHidesTheConfirmation) {
    UIGuide* overlay = Overlay();
    SkipConfirm* confirm = overlay->skipConfirm();
    user_->set_GuideStep(4);
    overlay->skip()->SkipBtn->onClick().Invoke();
    EXPECT_TRUE(confirm->Container->gameObject().activeSelf());
    confirm->Container->Find("CancelBtn")->gameObject().GetComponent<engine::ui::Button>()->onClick().Invoke();
    EXPECT_FALSE(confirm->Container->gameObject().activeSelf());
    // Longer than the 1.2 seconds in which a confirmed skip takes effect, so a late skip would
    // show here too.
    engine().RunFor(2);
    EXPECT_EQ(user_->GuideStep(), 4);
}

TEST_F(SkipButtonTest, ConfirmSkipsTheTutorial) {
    UIGuide* overlay = Overlay();
    SkipConfirm* confirm = overlay->skipConfirm();
    user_->set_GuideStep(4);
    confirm->Show();
    confirm->Container->Find("ConfirmBtn")->gameObject().GetComponent<engine::ui::Button>()->onClick().Invoke();
    EXPECT_FALSE(confirm->Container->gameObject().activeSelf());
    // The skip is not immediate: the confirmation closes at once, while the step is still 4 and
    // reaches 0 within the next 1.2 seconds.
    EXPECT_EQ(user_->GuideStep(), 4);
    engine().RunFor(1.2);
    EXPECT_EQ(user_->GuideStep(), 0);
}

}  // namespace
}  // namespace game::test
