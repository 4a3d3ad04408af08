#pragma once
// The quit window that the back key and the settings open: log out, quit, or go on.

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {

class UIQuit : public UIWin {
public:
    static constexpr const char* PrefabPath = "Quit/UI_Quit";

    engine::Ref<engine::ui::Button> _logoutBtn, _quitBtn, _continueBtn, _closeBtn;

    void OnAwake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The window's object tree: "LogoutBtn", "QuitBtn", "ContinueBtn", "CloseBtn".
    static void RegisterPrefab();

    // Signs out of the current platform, raises "Logout" and closes.
    void OnLogout();
};

}  // namespace game
