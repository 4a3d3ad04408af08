#pragma once
// The debug console: one persistent object that runs the "@" commands typed into the
// chat, gift-code, e-mail or console input. It exists only in test and pre-release
// build packs; elsewhere ExcuteCommand is false and every such text stays a text.
//
// A command never runs a shell, opens a path or prints a secret: each is a fixed action
// with a checked argument. "@CGI custom" takes a host name or address with an optional
// port only, and the address built from it must be a server address.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class GameDebuger : public ComponentSingleton<GameDebuger, Made::ByScene, Second::Leaves> {
public:
    static constexpr const char* LogTag = "GameDebuger";
    static constexpr const char* CgiKey = "Debug.Cgi";
    static constexpr const char* FpsKey = "Debug.FPS";
    static constexpr const char* LoggerKey = "Debug.Logger";
    static constexpr const char* LanguageSelectorKey = "Debug.LanguageSelector";
    static constexpr const char* CountryKey = "CommandTestCountry";
    static constexpr const char* ReporterShowKey = "Reporter_show";
    static constexpr float QuitDelaySeconds = 0.5f;
    // The console's widgets: "Tester", "FPSDisplay", "LanguageSelector", "Reporter".
    static constexpr const char* AssetDir = "Debuger/";

    // Creates the console in a pack that allows it; null elsewhere. Instance() does not
    // create it.
    static GameDebuger* GetInstance();
    // False without a console; otherwise HandleDebugCMD.
    static bool ExcuteCommand(std::string_view text);
    // The stored host override (empty without one).
    static std::string CustomHostOfLocalCache();
    // Whether a custom host argument is a bare host name or address with an optional
    // port, whose "https://" address is a server address.
    static bool IsValidCustomHost(std::string_view host);

    void OnAwake() override;

    bool HandleDebugCMD(std::string_view text);
    void DestroyReporter();
    void CloseLangSelector();
    // Creates a named widget, under the console (kept with it) or on its own and kept
    // across scene loads; a missing asset logs and gives none.
    engine::GameObject* InstGameobject(const std::string& name, bool parentUnderConsole);
    // The debug button panel.
    engine::GameObject* CreateDebugButton();
    static void DestroyGo(engine::GameObject* go);

    // The handlers' state.
    bool fpsOpen() const { return _fpsOpen; }
    bool logOpen() const { return _logOpen; }
    bool langOpen() const { return _langOpen; }
    bool appVerify() const { return _iosVerifyStatus; }
    const std::string& CurHost() const { return _curHost; }
    engine::GameObject* fpsDisplay() const { return _fpsGo.get(); }
    engine::GameObject* logViewer() const { return _logGo.get(); }
    engine::GameObject* languageSelector() const { return _langGo.get(); }

private:
    void ToggleFps();
    void OpenLog();
    void CloseLogger();
    void ToggleLang();
    void HandleCgi(std::string argument);
    void SaveCGISetting(const std::string& host);
    void HandleAdTest(const std::string& argument);
    void HandleStackTrace(const std::string& argument);
    void HandleCountry(const std::string& argument);
    void HandleCrash(const std::string& argument);

    bool _fpsOpen = false, _logOpen = false, _langOpen = false, _iosVerifyStatus = false;
    engine::Ref<engine::GameObject> _fpsGo, _logGo, _langGo;
    std::string _curHost;
};

}  // namespace game
