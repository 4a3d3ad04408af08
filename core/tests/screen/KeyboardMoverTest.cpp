/*
 * Drives a component that lifts a window above the soft keyboard and lets it down again, using a
 * headless keyboard whose opening, height and closing are set by hand. The mover picks up the
 * keyboard's state as frames run, so each change is followed by at least one frame before its
 * status is checked. The lift is the keyboard's share of the screen height, scaled to the popup
 * canvas, plus a margin of 114 and minus an optional offset. Position changes take time, while
 * status and target height are already up to date after one frame.
 */
#include "core/KeyboardMover.h"

#include <gtest/gtest.h>

#include "core/tests/CoreFakes.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "platform/SoftKeyboardHeadless.h"

namespace game {
namespace {

class KeyboardMoverTest : public test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Screen and canvas heights together set the scale: 1138 canvas units stand for 1920
        // pixels.
        engine::Screen::SetResolution(1080, 1920);
        keyboard_ = std::make_shared<platform::SoftKeyboardHeadless>();
        // The test keeps its own pointer to the installed keyboard so that it can act as the user.
        platform::ISoftKeyboard::Install(keyboard_);
        auto* popupGo = engine::GameObject::Create("Popup");
        popup_ = popupGo->AddComponent<engine::ui::RectTransform>();
        popup_->set_sizeDelta({640, 1138});
        test::InstallCoreFakes({.PopupCanvas = [this] { return popup_; },
                          .PlaySound = [this](const std::string& name) { sounds_.push_back(name); }});

        // Fields are set before the mover wakes, as a scene sets them.
        auto* window = engine::GameObject::Create("ChatWindow");
        // An active object would wake the mover inside AddComponent, before _root and _inputField
        // are set, and it would then stay disabled.
        window->SetActive(false);
        root_ = window->AddComponent<engine::ui::RectTransform>();
        field_ = engine::GameObject::Create("Input", root_)->AddComponent<engine::ui::InputField>();
        mover_ = window->AddComponent<KeyboardMover>();
        mover_->_root = root_;
        mover_->_inputField = field_;
        window->SetActive(true);
    }
    void TearDown() override {
        // The fakes hold lambdas that capture this fixture, so they are removed before it goes
        // away.
        test::ResetCoreFakes();
        ServicesTest::TearDown();
    }

    std::shared_ptr<platform::SoftKeyboardHeadless> keyboard_;
    engine::ui::RectTransform* popup_ = nullptr;
    engine::ui::RectTransform* root_ = nullptr;
    engine::ui::InputField* field_ = nullptr;
    KeyboardMover* mover_ = nullptr;
    std::vector<std::string> sounds_;
};

TEST_F(KeyboardMoverTest, LiftInCanvasUnits) {
    const struct {
        float keyboard, screen, popup;
        std::optional<float> offset;
        float lift;
    } cases[] = {
        {800, 1920, 1138, std::nullopt, 588.1667f},  // 800 / 1920 * 1138 + 114
        {800, 1920, 1138, 600, 0},                   // never below 0
        {800, 1920, 1138, 100, 488.1667f},
        {0, 1920, 1138, std::nullopt, 114},
        {1000, 2000, 1000, std::nullopt, 614},
        {800, 0, 1138, std::nullopt, 114},  // no screen yet: the margin alone
    };
    for (const auto& c : cases) {
        engine::Screen::SetResolution(1080, static_cast<int>(c.screen));
        popup_->set_sizeDelta({640, c.popup});
        // The callback receives the offset by reference and writes the value to subtract: 588.1667
        // - 100 = 488.1667.
        if (c.offset) mover_->Init([o = *c.offset](float& offset) { offset = o; });
        else mover_->Init(nullptr);
        EXPECT_NEAR(c.lift, mover_->GetMoveHeight(c.keyboard), 1e-3f) << c.keyboard << " " << c.offset.value_or(-1);
    }
}

TEST_F(KeyboardMoverTest, LiftsOnceTheHeightIsKnownAndDropsWhenClosed) {
    keyboard_->Open(field_);
    engine().RunFrames(1);  // height still 0: lost focus, content stays down
    EXPECT_EQ(platform::ISoftKeyboard::Status::LostFocus, mover_->keyboardStatus());
    EXPECT_EQ(KeyboardMover::MoveStatus::UnMove, mover_->Status());

    keyboard_->SetHeight(800);
    sounds_.clear();
    engine().RunFrames(1);
    // Status and height() already give the target here. The position is read only after another
    // 0.25 seconds, when the slide has ended.
    EXPECT_EQ(KeyboardMover::MoveStatus::HasMoved, mover_->Status());
    EXPECT_NEAR(588.1667f, mover_->height(), 1e-3f);
    engine().RunFor(0.25);
    EXPECT_NEAR(588.1667f, root_->anchoredPosition().y, 1e-2f);
    EXPECT_EQ(std::vector<std::string>{"PanelShow.mp3"}, sounds_);

    keyboard_->SetHeight(900);  // follows the keyboard's height
    engine().RunFor(0.25);
    // 900 / 1920 * 1138 + 114 = 647.4375. The window moves on to the new height without playing
    // the opening sound again.
    EXPECT_NEAR(900.0f / 1920 * 1138 + 114, root_->anchoredPosition().y, 1e-2f);
    EXPECT_EQ(1u, sounds_.size());

    keyboard_->Dismiss();
    engine().RunFrames(1);
    EXPECT_EQ(KeyboardMover::MoveStatus::UnMove, mover_->Status());
    EXPECT_EQ("PanelHide.mp3", sounds_.back());
    engine().RunFor(0.1);
    // Status went back to UnMove when the keyboard closed, so UnMove does not mean that the window
    // is already at rest.
    EXPECT_GT(root_->anchoredPosition().y, 1);  // still on its way down
    engine().RunFor(0.15);
    EXPECT_NEAR(0, root_->anchoredPosition().y, 1e-3f);

    sounds_.clear();
    keyboard_->Open(field_);
    keyboard_->SetHeight(800);
    engine().RunFrames(3);
    // The sound belongs to the change of state, so further frames with the keyboard open do not
    // repeat it.
    EXPECT_EQ(1, std::count(sounds_.begin(), sounds_.end(), "PanelShow.mp3"));
}

TEST_F(KeyboardMoverTest, KeyboardThatLosesItsHeightIsClosed) {
    keyboard_->Open(field_);
    keyboard_->SetHeight(800);
    engine().RunFrames(2);
    ASSERT_EQ(KeyboardMover::MoveStatus::HasMoved, mover_->Status());
    // Once the window is lifted, a height of 0 is taken as the end of input: the mover closes the
    // keyboard itself and resets its own height. Before a lift, the same 0 only means that the
    // height is not known yet.
    keyboard_->SetHeight(0);
    engine().RunFrames(1);
    EXPECT_EQ(1, keyboard_->CloseCalls());
    EXPECT_EQ(KeyboardMover::MoveStatus::UnMove, mover_->Status());
    EXPECT_EQ(0, mover_->height());
}

TEST_F(KeyboardMoverTest, WithoutAnInputFieldItNeverMoves) {
    auto* go = engine::GameObject::Create("Bare");
    auto* root = go->AddComponent<engine::ui::RectTransform>();
    auto* bare = go->AddComponent<KeyboardMover>();
    // This object was active from the start, so the mover woke without an input field and switched
    // itself off. Setting _root afterwards does not turn it on again.
    bare->_root = root;
    EXPECT_FALSE(bare->enabled());
    keyboard_->Open(field_);
    // The same keyboard height lifts the regular window, so a root still at 0 after a full second
    // shows that the disabled mover ignores it.
    keyboard_->SetHeight(800);
    engine().RunFor(1);
    EXPECT_EQ(0, root->anchoredPosition().y);
    EXPECT_EQ(KeyboardMover::MoveStatus::UnMove, bare->Status());
}

TEST_F(KeyboardMoverTest, StatusChangesAreLogged) {
    // No keyboard has been opened, which is why the message carries the status Done and a height
    // of 0.
    mover_->set_Status(KeyboardMover::MoveStatus::WaitMove);
    EXPECT_EQ(1, Logged("Set status oldValue = UnMove, newValue = WaitMove, _keyboardStatus = Done, KeyboardHeight = 0"));
}

}  // namespace
}  // namespace game
