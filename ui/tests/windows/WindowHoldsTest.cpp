// Holds a window keeps for its presentation: the input stays held while the window shows
// and its presentation runs, and comes back as the window closes, whichever way it closes,
// though the hidden window's presentation can no longer end.

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/GameCanvas.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/NextWindowPress.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {
namespace {

// A presentation that moves only while its object is active, as a skeleton or animator
// of the window does.
class ActivePresentation : public engine::Component {
public:
    void Update() override { played += engine::Time::deltaTime(); }
    double played = 0;
};

class WindowHoldsTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        canvas_ = MakeMainGameCanvas();
        root_ = canvas_->GetComponent<GameCanvas>();
    }
    void TearDown() override {
        engine::Destroy(canvas_);
        WindowsTest::TearDown();
    }
    // The window opened with a presentation of `seconds`, held the window's way.
    UIWin* OpenPresenting(WinID id, double seconds) {
        UIWin* win = OpenNow(id);
        if (!win) return nullptr;
        engine::Ref<ActivePresentation> shown = win->gameObject().AddComponent<ActivePresentation>();
        win->EndAtClose(GameStateUtils::DisableInputUntil(
            GameStateUtils::Condition([shown, seconds] { return !shown || shown->played >= seconds; })));
        return win;
    }
    bool InputEnabled() const { return states_->InputEnabled().Value(); }
    engine::GameObject* canvas_ = nullptr;
    GameCanvas* root_ = nullptr;
};

TEST_F(WindowHoldsTest, TheHoldLastsWhileTheWindowShowsAndItsPresentationRuns) {
    UIWin* win = OpenPresenting(WinID::UIRuleWin, 2);
    ASSERT_NE(win, nullptr);
    engine().RunFor(1);
    EXPECT_FALSE(InputEnabled());
    EXPECT_TRUE(root_->disableAll()->activeSelf());
    engine().RunFor(1.5);
    EXPECT_TRUE(InputEnabled()) << "the presentation ended";
    EXPECT_EQ(PressNextWindow(*root_), 1);
    win->CloseWithoutParam();
}

TEST_F(WindowHoldsTest, AWindowClosedWhileItPresentsLeavesTheNextWindowItsPress) {
    struct Case {
        const char* way;
        std::function<void(UIManager&, UIWin&)> close;
    } cases[] = {
        {"its own close", [](UIManager&, UIWin& win) { win.CloseWithoutParam(); }},
        {"the manager closing every popup", [](UIManager& ui, UIWin&) { ui.CloseAllWinNotBottom(); }},
        {"a full screen opening", [](UIManager& ui, UIWin&) {
             CoroutineProxy::Start(UntypedWindowOpen::OpenWin(ui, WinID::UIMainEntrance, {}, {}));
         }},
        {"its going (a logout)", [](UIManager&, UIWin& win) { engine::Destroy(&win.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        UIWin* win = OpenPresenting(WinID::UIRuleWin, 2);
        ASSERT_NE(win, nullptr);
        engine().RunFor(0.5);
        ASSERT_FALSE(InputEnabled());
        c.close(*manager_, *win);
        engine().RunFor(3);
        EXPECT_TRUE(InputEnabled()) << "held by " << states_->InputEnabled().GetChangedChannels();
        EXPECT_FALSE(root_->disableAll()->activeSelf());
        EXPECT_EQ(PressNextWindow(*root_), 1);
        if (UIWin* full = manager_->GetWinInstance(WinID::UIMainEntrance)) full->CloseWithoutParam();
        Frames(2);
    }
}

}  // namespace
}  // namespace game::test
