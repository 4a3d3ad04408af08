#pragma once
// Set-up for the window system's tests: the asset layer's fixture (fresh engine, package
// folder, asset state reset) and the interface layer's own state reset, with packed test
// windows, the game states and their holds, the popup counter, the back-key stack, the
// window manager and the popup curves.
//
// Test windows are built by one prefab builder from their bundle entry's data:
//   {"type": 0|1, "back": 0|1|2, "destroyAtClose": bool, "popup": PopupType or absent,
//    "isPopup": bool, "text": "shown text"}

#include <any>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/PhysicalBtnBack.h"
#include "assets/tests/AssetsFixture.h"
#include "core/CoroutineProxy.h"
#include "core/EventNames.h"
#include "core/LanguageController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Popup.h"
#include "ui/UntypedWindowOpen.h"
#include "ui/WindowBase.h"
#include "ui/WindowId.h"
#include "ui/WindowManager.h"
#include "ui/WindowPrefabs.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/UiLayerReset.h"

namespace game {

struct TypedRecord {
    std::string text;
    int count = 0;
};

// Test ids of their own: records over two ids the typed tests pack typed test windows
// for, and the test windows' text result under the ids they stand for.
struct TestWindowIds {
    static constexpr WindowId<TypedRecord> Plain{WinID::UISocialShare};
    static constexpr WindowId<std::optional<TypedRecord>> Optional{WinID::UIUseMiniShield};
    static constexpr WindowId<void, std::string> Menu{WinID::UIMenu};
    static constexpr WindowId<void, std::string> Bulletins{WinID::UIBulletins};
};

}  // namespace game

namespace game::test {

// Every hook of every test window, as "<object>.<hook>".
inline std::vector<std::string> g_hooks;

// Takes whatever its tests pass and closes with a text, or without one.
class TestWin : public UIWinOf<void, std::string> {
public:
    void OnAwake() override { Log("Awake"); }
    void OnStart() override { Log("Start"); }
    void OnWinEnable() override { Log("Enable"); }
    void OnWinDisable() override { Log("Disable"); }
    void OnOpen(const std::any& openParams) override {
        Log("Open");
        lastParams = openParams;
    }
    void OnClose() override {
        Log("Close");
        UIWin::OnClose();
    }
    void OnWinDestroy() override { Log("Destroy"); }
    void HandlerForBackButton() override {
        Log("Back");
        UIWin::HandlerForBackButton();
    }
    std::any lastParams;

private:
    void Log(const char* hook) { g_hooks.push_back(gameObject().name() + "." + hook); }
};

inline void BuildTestWindow(engine::GameObject& root, const json& data) {
    root.AddComponent<engine::ui::RectTransform>();
    if (data.contains("popup")) {
        auto* popup = root.AddComponent<Popup>();
        popup->type = static_cast<PopupType>(data.at("popup").get<int>());
        popup->isPopup = data.value("isPopup", true);
    }
    auto* win = root.AddComponent<TestWin>();
    win->winType = static_cast<WinType>(data.value("type", 1));
    win->_backButtonType = static_cast<BackButtonInteractiveType>(data.value("back", 0));
    win->_destroyAtClose = data.value("destroyAtClose", false);
    engine::GameObject* title = engine::GameObject::Create("Title", &root.transform());
    title->AddComponent<engine::ui::RectTransform>();
    title->AddComponent<engine::ui::Text>()->set_text(data.value("text", ""));
}

inline json WindowEntry(const std::string& name, json data = json::object()) {
    return {{"name", name}, {"kind", "Prefab"}, {"prefab", "Test/Window"}, {"data", std::move(data)}};
}

// The real dialog assets.
inline json DialogEntry(const std::string& name) {
    return {{"name", name}, {"kind", "Prefab"}, {"prefab", "UI/" + name}};
}

class WindowsTest : public AssetsTest {
protected:
    static constexpr int kScale = static_cast<int>(PopupType::Scale);
    static constexpr int kFade = static_cast<int>(PopupType::Fade);

    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    WindowsTest();
    ~WindowsTest() override;
    void SetUp() override;
    void TearDown() override;

    // Starts an open on the shared routine host, as callers do. By the untyped door: the
    // test windows stand under real ids and take whatever their tests pass.
    engine::RoutineHandle Open(WinID id, UIWin::ErasedCloseCallback onClose = {}, std::any params = {}) {
        return CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*manager_, id, std::move(onClose), std::move(params)));
    }
    engine::RoutineHandle OpenCommon(WinID id, UIWin::ErasedCloseCallback onClose = {}, std::any params = {}) {
        return CoroutineProxy::Start(
            UntypedWindowOpen::OpenCommonWin(*manager_, id, std::move(onClose), std::move(params)));
    }
    void Finish(const engine::RoutineHandle& handle) {
        RunUntil([&] { return !handle.IsRunning(); });
    }
    // Opens and waits for the open to end; the window, or null.
    UIWin* OpenNow(WinID id, UIWin::ErasedCloseCallback onClose = {}, std::any params = {}) {
        Finish(Open(id, std::move(onClose), std::move(params)));
        return manager_->GetWinInstance(id);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().RunFrame();
    }

    // The references held on the request of a window path; 0 when none is recorded.
    static int References(const std::string& path) {
        auto it = GameAssets::Requests().find(path);
        return it == GameAssets::Requests().end() ? 0 : it->second->referencedCount();
    }

    std::vector<std::string> Hooks(const std::string& object) const {
        std::vector<std::string> out;
        for (const std::string& h : g_hooks)
            if (h.starts_with(object + ".")) out.push_back(h.substr(object.size() + 1));
        return out;
    }

    UIManager* manager_ = nullptr;
    GameStateMgr* states_ = nullptr;
    PopupMgr* popups_ = nullptr;
};

}  // namespace game::test
