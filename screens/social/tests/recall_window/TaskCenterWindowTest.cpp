// The task centre through the window manager with its packed asset: opened, closed and
// opened again (the hidden window shown again, or a new one once the popups' clean-up
// destroyed the hidden one), it shows its recall page each time.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "screens/social/RecallPrefabs.h"
#include "screens/social/TaskCenterContentRecall.h"
#include "screens/social/UITaskCenter.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {
namespace {

class TaskCenterWindowTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        RegisterRecallPrefabs();
        Pack({Bundle("assets/common", {WindowEntry("UIMainEntrance", {{"type", 0}})}),
              Bundle("assets/taskcenter",
                     {json{{"name", "UITaskCenter"}, {"kind", "Prefab"}, {"prefab", UITaskCenter::AssetPath}}})});
        LoadManifest();
    }
    UITaskCenter* Window() const {
        return dynamic_cast<UITaskCenter*>(manager_->GetWinInstance(WinID::UITaskCenter));
    }
};

TEST_F(TaskCenterWindowTest, OpenedAgainItShowsItsRecallPage) {
    struct Case {
        float hiddenSeconds;
        bool kept;  // the hidden window is still there
        const char* what;
    };
    engine::Ref<UITaskCenter> last;
    for (const Case c : {Case{0, false, "the first time"}, Case{1, true, "the hidden window shown again"},
                         Case{PopupMgr::MaxCacheTime + 5, false, "a new window after the hidden one went"}}) {
        SCOPED_TRACE(c.what);
        engine().RunFor(c.hiddenSeconds);
        EXPECT_EQ(static_cast<bool>(last), c.kept);
        UIWin* opened = OpenNow(WinID::UITaskCenter);
        ASSERT_NE(opened, nullptr);
        engine().RunFor(1);
        UITaskCenter* window = Window();
        ASSERT_NE(window, nullptr);
        TaskCenterContentBase* page = window->Content(UITaskCenter::TabType::Recall);
        ASSERT_NE(page, nullptr);
        EXPECT_NE(dynamic_cast<TaskCenterContentRecall*>(page), nullptr);
        EXPECT_TRUE(page->gameObject().activeInHierarchy());
        EXPECT_EQ(page->transform().parent(), window->transform().Find("Container/Content"));
        last = window;
        window->CloseWithoutParam();
        engine().RunFor(1);
        EXPECT_FALSE(manager_->IsWinShowing(WinID::UITaskCenter));
    }
}

}  // namespace
}  // namespace game::test
