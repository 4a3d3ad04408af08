// The windows the start-up queue shows, queued at once as the start-up does: each is a
// popup, so the queue waits while one shows and they come one at a time; each is closed
// by a finger on its own close button.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/UIQuit.h"
#include "core/CoroutineProxy.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "screens/settings/SettingsPrefabs.h"
#include "state/GameTask.h"
#include "state/TaskManager.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/PopupPresses.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {
namespace {

json Entry(const char* name, const char* prefab) { return {{"name", name}, {"kind", "Prefab"}, {"prefab", prefab}}; }

class StartupWindowsTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        UIQuit::RegisterPrefab();
        RegisterSettingsPrefabs();
        Pack({Bundle("assets/quit", {Entry("UI_Quit", UIQuit::PrefabPath)}),
              Bundle("assets/settings", {Entry("BonusExchangePanel", "Settings/BonusExchangePanel"),
                                         Entry("UIBonusTips", "Settings/UIBonusTips")})});
        LoadManifest();
        MakeMainGameCanvas();
        engine::GameObject::Find("GameController")->AddComponent<TaskManager>();
    }

    // The windows of `ids` showing now.
    std::vector<WinID> Showing(const std::vector<WinID>& ids) const {
        std::vector<WinID> shown;
        for (WinID id : ids)
            if (manager_->IsWinShowing(id)) shown.push_back(id);
        return shown;
    }
};

TEST_F(StartupWindowsTest, QueuedTogetherTheyComeOneAtATime) {
    struct Window {
        WinID id;
        const char* close;
    };
    const std::vector<Window> windows = {{WinID::BonusExchangePanel, "Container/Close"},
                                         {WinID::BonusExchangeTips, "Container/Close"},
                                         {WinID::UIQuit, "ContinueBtn"}};
    std::vector<WinID> ids;
    for (const Window& w : windows) {
        ids.push_back(w.id);
        GameTask::Create([this, id = w.id] { CoroutineProxy::Start(manager_->OpenWin(id)); }, {},
                         TaskPriority::GameStart)
            ->Invoke();
    }
    std::vector<WinID> order;
    for (std::size_t next = 0; next < windows.size(); ++next) {
        // The next one comes, and no other beside it, however long the player takes.
        for (int frame = 0; frame < 120; ++frame) {
            engine().RunFrame();
            const std::vector<WinID> shown = Showing(ids);
            ASSERT_LE(shown.size(), 1u) << "frame " << frame << ": " << WinConfig::Name(shown.front()) << " and "
                                        << WinConfig::Name(shown.back()) << " stand open at once";
        }
        const std::vector<WinID> shown = Showing(ids);
        ASSERT_EQ(shown.size(), 1u) << "the queue stopped after " << next << " windows";
        order.push_back(shown.front());
        UIWin* win = manager_->GetWinInstance(shown.front());
        const auto it = std::find_if(windows.begin(), windows.end(), [&](const Window& w) { return w.id == shown.front(); });
        engine::Transform* close = win->transform().Find(it->close);
        ASSERT_NE(close, nullptr) << it->close;
        EXPECT_TRUE(engine::ui::ClickAt(engine::ui::ScreenCenterOf(close->gameObject()))) << WinConfig::Name(it->id);
    }
    engine().RunFor(2.0);
    EXPECT_EQ(order, ids) << "in the order queued";
    EXPECT_TRUE(Showing(ids).empty());
}

// The gift-code panel shown at the start, over the main screen's HUD (on its own canvas at
// its layer): a press on the HUD's star button opens nothing under the panel.
TEST_F(StartupWindowsTest, TheGiftCodePanelHoldsTheHudUnderIt) {
    engine::GameObject* hud = engine::GameObject::Create("UIMain");
    hud->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    auto* layer = hud->AddComponent<engine::ui::Canvas>();
    layer->set_overrideSorting(true);
    layer->set_sortingOrder(20);  // the HUD's own layer, between the content and the popups
    engine::GameObject* star = engine::GameObject::Create("StarButton", &hud->transform());
    star->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({160, 160});
    star->transform().set_localPosition({-440, 820, 0});
    star->AddComponent<engine::ui::Image>();
    int assistants = 0;
    star->AddComponent<engine::ui::Button>()->onClick().AddListener([&] { ++assistants; });

    UIWin* gift = OpenNow(WinID::BonusExchangePanel);
    ASSERT_NE(gift, nullptr);
    engine().RunFor(1.0);
    const engine::Vector2 at = engine::ui::ScreenCenterOf(*star);
    EXPECT_EQ(PressEscaping(gift->gameObject(), at), "");
    engine::ui::ClickAt(at);
    EXPECT_EQ(assistants, 0);
    gift->CloseWithoutParam();
    engine().RunFor(1.0);
    EXPECT_TRUE(engine::ui::ClickAt(at));
    EXPECT_EQ(assistants, 1);
}

}  // namespace
}  // namespace game::test
