// The camera an event's window turns off: every way out of the window brings it back to
// the main view, once no other such window is open.

#include <vector>

#include "state/Global.h"
#include "state/tests/IdleCamera.h"
#include "ui/EventViewCamera.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {
namespace {

// Checks that EventViewCamera turns the camera off for an open event window and brings the main
// view back once the last such window has gone. A recording camera, installed as the global one,
// keeps its status and the list of statuses played. A test opens a window, disables the camera for
// it, leaves the window and runs two frames before it reads the camera.
class EventViewCameraTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        PhysicalBtnBack::Init();
        host_ = engine::GameObject::Create("Camera");
        camera_ = host_->AddComponent<RecordingCamera>();
        camera_->status = CameraStatus::Main;
        Global::set_Camera(camera_);
    }
    // The global camera is cleared before its object is destroyed, so nothing that runs during the
    // teardown can reach a dead camera through it.
    void TearDown() override {
        Global::set_Camera(nullptr);
        engine::Destroy(host_);
        WindowsTest::TearDown();
    }
    void Disable(WinID id) { Finish(CoroutineProxy::Start(EventViewCamera::DisableFor(id))); }

    engine::GameObject* host_ = nullptr;
    RecordingCamera* camera_ = nullptr;
};

using Plays = std::vector<CameraStatus>;
constexpr CameraStatus Off = CameraStatus::Disable;
constexpr CameraStatus Main = CameraStatus::Main;

TEST_F(EventViewCameraTest, EveryWayOutOfTheWindowBringsTheMainViewBack) {
    enum class Way { BackKey, FromCode, CloseButton };
    struct Case {
        const char* name;
        Way leave;
        Plays plays;
    };
    const Case cases[] = {
        {"the back key", Way::BackKey, {Off, Main}},
        {"a close from code", Way::FromCode, {Off, Main}},
        // The close button turns the camera itself before it closes: nothing more to do.
        {"its close button", Way::CloseButton, {Off, Main}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The camera is shared by all rows, so the plays of the row before must go first.
        camera_->plays.clear();
        ASSERT_NE(OpenNow(WinID::UIMenu), nullptr);
        Disable(WinID::UIMenu);
        EXPECT_EQ(camera_->Status(), Off);
        EXPECT_TRUE(EventViewCamera::Holds(WinID::UIMenu));
        switch (c.leave) {
            case Way::BackKey: PhysicalBtnBack::OnClick(); break;
            case Way::FromCode: manager_->CloseWin(WinID::UIMenu); break;
            case Way::CloseButton:
                // Plays the main view before the close, as the button does. If the close played it
                // again, the list would be {Off, Main, Main} and the comparison would fail.
                Finish(CoroutineProxy::Start(camera_->Play(Main, {}, {})));
                manager_->GetWinInstance(WinID::UIMenu)->CloseWithoutParam();
                break;
        }
        Frames(2);
        EXPECT_FALSE(manager_->IsWinOpened(WinID::UIMenu));
        EXPECT_EQ(camera_->Status(), Main);
        EXPECT_EQ(camera_->plays, c.plays);
        EXPECT_FALSE(EventViewCamera::Holds(WinID::UIMenu));
    }
}

TEST_F(EventViewCameraTest, TheViewComesBackWhenTheLastEventWindowHasGone) {
    ASSERT_NE(OpenNow(WinID::UIMenu), nullptr);
    ASSERT_NE(OpenNow(WinID::UITaskCenter), nullptr);
    Disable(WinID::UIMenu);
    Disable(WinID::UITaskCenter);
    // The window opened first closes first. The camera must stay off because UITaskCenter still
    // holds it, whatever the order of opening.
    manager_->CloseWin(WinID::UIMenu);
    Frames(2);
    EXPECT_EQ(camera_->Status(), Off) << "another event window still shows";
    manager_->CloseWin(WinID::UITaskCenter);
    Frames(2);
    EXPECT_EQ(camera_->Status(), Main);

    // A window that never opened does not turn the camera off.
    camera_->plays.clear();
    // The empty list shows that nothing was played at all, not even an off followed by a quick
    // return.
    Disable(WinID::UIRuleWin);
    EXPECT_EQ(camera_->plays, Plays{});
    EXPECT_EQ(camera_->Status(), Main);
}

}  // namespace
}  // namespace game::test
