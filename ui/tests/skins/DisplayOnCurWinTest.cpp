// Objects bound to the window that was on top: hidden under a window opened over it,
// shown again when that one closes.

#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/GameObject.h"
#include "ui/DisplayOnCurWin.h"
#include "ui/WindowBase.h"
#include "ui/WindowManager.h"
#include "ui/tests/widgets/WidgetsFixture.h"
#include "state/BackInfo.h"

namespace game::test {
namespace {

// Binds a DisplayOnCurWin to the window on top and follows one object as another window opens and
// closes above it. Windows are faked: OpenFake lists a bare UIWin with the manager and then sends
// the open event by hand.
class DisplayOnCurWinTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        manager = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    }
    UIWin* OpenFake(WinID id) {
        auto* win = UiObject("Win")->AddComponent<UIWin>();
        win->ID = id;
        manager->AddOpenWin(win);
        // Sent after AddOpenWin, so a listener that asks the manager already finds the new window
        // listed.
        EventCenter::Invoke(EventNames::OpenWindow, BackInfo{"Win", false, {}});
        return win;
    }
    UIManager* manager = nullptr;
};

TEST_F(DisplayOnCurWinTest, HidesUnderAnotherWindowAndShowsWhenItCloses) {
    OpenFake(WinID::UIMenu);
    auto* hint = UiObject("Hint");
    auto* binder = UiObject("Binder")->AddComponent<DisplayOnCurWin>();
    binder->_goList = {hint};
    // Off and on again runs the enable step with _goList filled and UIMenu on top.
    binder->set_enabled(false);
    binder->set_enabled(true);
    ASSERT_EQ(binder->boundWinId(), WinID::UIMenu);

    UIWin* over = OpenFake(WinID::UIUpgrade);
    EXPECT_FALSE(hint->activeSelf());
    // As when opening, the manager's list changes before the event goes out.
    manager->OnCloseWin(over);
    EventCenter::Invoke(EventNames::CloseWindow, BackInfo{"Win", false, {}});
    EXPECT_TRUE(hint->activeSelf());

    binder->set_enabled(false);
    OpenFake(WinID::UIUpgrade);
    EXPECT_TRUE(hint->activeSelf());  // no longer listening
}

}  // namespace
}  // namespace game::test
