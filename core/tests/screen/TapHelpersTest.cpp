/*
 * Sends taps through the static RaycastHelper::FingerTap event and counts the clicks that come
 * out, then does the same for the button of BackAreaClick. The fixture puts one box in front of a
 * camera and gives the helpers their cameras and switches through the core fakes. Those fakes read
 * fixture fields whenever they are asked, so a test changes a field and taps again. Destroyed
 * objects and components are given one frame to go before the next tap.
 */
#include <gtest/gtest.h>

#include "core/BackAreaClick.h"
#include "core/tests/CoreFakes.h"
#include "core/RaycastHelper.h"
#include "core/UIUtils.h"
#include "core/UserData.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Screen.h"
#include "engine/ui/Selectable.h"

namespace game {
namespace {

// The fakes capture this fixture, so TearDown drops them before the fixture itself ends.
class TapHelpersTest : public test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        test::ResetCoreFakes();
        auto* cameraGo = engine::GameObject::Create("Camera");
        camera_ = cameraGo->AddComponent<engine::Camera>();  // at the origin, looking along +z
        test::InstallCoreFakes({.UiCamera = [this] { return camera_; }, .GameCamera = [this] { return camera_; }});
        // A second install adds to the first: the cameras set above stay in force. Later tests
        // count on this when they replace a single entry.
        test::InstallCoreFakes({.InputEnabled = [this] { return input_; }, .ContentEnabled = [this] { return content_; }});

        island_ = Box("Island", {0, 0, 10});
        // The box stands straight ahead of the camera, its front face at z = 9, so a tap at the
        // screen's centre hits it and one near a corner passes it by.
        helper_ = island_->AddComponent<RaycastHelper>();
        helper_->set_OnClick([this] { ++clicks_; });
    }
    void TearDown() override {
        test::ResetCoreFakes();
        ServicesTest::TearDown();
    }

    engine::GameObject* Box(const char* name, engine::Vector3 at, engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent);
        // This is a world position, so a box given a parent still lands exactly at the requested
        // point and not offset by the parent.
        go->transform().set_position(at);
        go->AddComponent<engine::BoxCollider>()->set_size({2, 2, 2});
        return go;
    }
    // The event is static: one tap goes to whichever helpers are listening, not just to helper_.
    void TapCentre() { RaycastHelper::FingerTap.Invoke({540, 960}); }

    engine::Camera* camera_ = nullptr;
    engine::GameObject* island_ = nullptr;
    RaycastHelper* helper_ = nullptr;
    bool input_ = true, content_ = true;
    int clicks_ = 0;
};

TEST_F(TapHelpersTest, TapOnTheOwnColliderClicks) {
    TapCentre();
    EXPECT_EQ(1, clicks_);
    // The helper keeps what its ray struck, so a click handler can ask for the hit afterwards.
    EXPECT_EQ(island_, helper_->objHit().gameObject());
    RaycastHelper::FingerTap.Invoke({10, 10});  // beside it
    EXPECT_EQ(1, clicks_);
}

TEST_F(TapHelpersTest, TapsAreIgnoredWhenTheGameSaysSo) {
    // The input switch stops a tap even on the Popup layer, while the content switch stops only
    // helpers on the Conetent layer. The third row shows the difference: content is off, yet the
    // popup still clicks.
    const struct {
        bool input, content;
        RaycastHelper::RaycastLayout layer;
        int clicks;
    } cases[] = {
        {false, true, RaycastHelper::RaycastLayout::Popup, 0},
        {true, false, RaycastHelper::RaycastLayout::Conetent, 0},
        {true, false, RaycastHelper::RaycastLayout::Popup, 1},
        {true, true, RaycastHelper::RaycastLayout::Conetent, 1},
    };
    for (const auto& c : cases) {
        // Counted afresh for each row, so the expected number does not depend on the rows before.
        clicks_ = 0;
        input_ = c.input;
        content_ = c.content;
        helper_->_layer = c.layer;
        TapCentre();
        EXPECT_EQ(c.clicks, clicks_) << c.input << c.content << static_cast<int>(c.layer);
    }
}

TEST_F(TapHelpersTest, ChildColliderAndFarObjectsDoNotClick) {
    engine::Destroy(island_->GetComponent<engine::BoxCollider>());
    // Destruction takes effect with the frame; without it the old collider could still be struck.
    engine().RunFrames(1);
    // The child's box fills the place of the one removed, so the ray does strike something below
    // the island. The helper must still refuse it, as a click needs its own object to be hit.
    Box("Roof", {0, 0, 10}, &island_->transform());
    TapCentre();
    EXPECT_EQ(0, clicks_);

    auto* far = Box("Far", {0, 0, 150});
    int farClicks = 0;
    auto* farHelper = far->AddComponent<RaycastHelper>();
    farHelper->set_OnClick([&] { ++farClicks; });
    // Clears the way: with the island and its child gone, nothing nearer can take the hit, and
    // distance alone decides.
    engine::Destroy(island_);
    engine().RunFrames(1);
    TapCentre();
    EXPECT_EQ(0, farClicks);  // beyond 100 units
}

TEST_F(TapHelpersTest, UiUnderTheTapBlocksWhenAsked) {
    // The UI camera looks at a panel of its own, far from the game's scene.
    auto* uiCameraGo = engine::GameObject::Create("UICamera");
    // The offset of 1000 keeps the two scenes apart: the UI ray cannot strike the island, nor the
    // game ray the panel. An answer about UI therefore shows that the UI camera was used.
    uiCameraGo->transform().set_position({1000, 0, 0});
    engine::Camera* uiCamera = uiCameraGo->AddComponent<engine::Camera>();
    test::InstallCoreFakes({.UiCamera = [uiCamera] { return uiCamera; }});
    engine::GameObject* panel = Box("Panel", {1000, 0, 5});
    EXPECT_FALSE(helper_->IsRasyCastOnUI({540, 960}));  // not on the layer "UI"
    // The collider was under the tap all along; the layer alone turns the answer.
    panel->set_layer(UIUtils::UILayer);
    EXPECT_TRUE(helper_->IsRasyCastOnUI({540, 960}));
    EXPECT_FALSE(helper_->IsRasyCastOnUI({10, 10}));

    TapCentre();
    EXPECT_EQ(1, clicks_);  // not blocked unless asked
    // From here the island is still hit by the game ray, but the panel under the same screen point
    // makes the helper drop the tap, so the count stays at 1.
    helper_->_blockByUI = true;
    TapCentre();
    EXPECT_EQ(1, clicks_);
    RaycastHelper::FingerTap.Invoke({541, 961});
    EXPECT_EQ(1, clicks_);
}

TEST_F(TapHelpersTest, ListensOnlyWhileEnabled) {
    helper_->set_enabled(false);
    TapCentre();
    EXPECT_EQ(0, clicks_);
    helper_->set_enabled(true);
    TapCentre();
    EXPECT_EQ(1, clicks_);
    engine::Destroy(island_);
    // FingerTap outlives the helpers, so a destroyed one has to leave it. A subscription left
    // behind would run on an object that is gone.
    engine().RunFrames(1);
    TapCentre();
    EXPECT_EQ(1, clicks_);
}

TEST_F(TapHelpersTest, BackAreaActsAsTheBackKeyOutsideGuides) {
    int backs = 0;
    bool petGuide = false;
    // Both locals are captured by reference, so setting petGuide below changes the fake's next
    // answer without another install.
    test::InstallCoreFakes({.IsForcePetGuide = [&] { return petGuide; }, .OnBackKey = [&] { ++backs; }});
    auto* area = engine::GameObject::Create("Mask")->AddComponent<BackAreaClick>();
    engine::ui::Button* button = area->Btn();
    // The test adds no button, so the component must provide one itself, and hand out the same one
    // when asked again.
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(button, area->Btn());

    button->onClick().Invoke();
    EXPECT_EQ(1, backs);
    Services::Get<ISessionState>().userData()->set_GuideStep(3);
    button->onClick().Invoke();
    EXPECT_EQ(1, backs);
    // Back to 0 before the pet guide is switched on, so each guard is seen to block alone. Left at
    // 3, the guide step would hide a pet guide check that does nothing.
    Services::Get<ISessionState>().userData()->set_GuideStep(0);
    petGuide = true;
    button->onClick().Invoke();
    EXPECT_EQ(1, backs);
    petGuide = false;
    // The button itself is still there and is still raised; it is the component that must no
    // longer pass the click on.
    area->set_enabled(false);
    button->onClick().Invoke();
    EXPECT_EQ(1, backs);
}

}  // namespace
}  // namespace game
