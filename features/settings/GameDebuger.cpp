#include "features/settings/GameDebuger.h"

#include <algorithm>
#include <cctype>

#include "assets/CGIUtil.h"
#include "core/CoroutineProxy.h"
#include "core/JsonPrettyPrinter.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "features/settings/IAdvertTestScreen.h"
#include "features/settings/ISettingsHost.h"
#include "features/slot/SlotHandOvers.h"
#include "features/slot/SlotMgr.h"
#include "platform/ICrashReporter.h"
#include "state/Global.h"
#include "state/IQuit.h"
#include "state/NewDays.h"

namespace game {

namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
std::string Trim(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

engine::Routine QuitLater(float seconds) {
    co_await engine::Seconds{seconds};
    Services::Get<IQuit>().QuitGame();
}

}  // namespace

GameDebuger* GameDebuger::GetInstance() {
    if (GameDebuger* console = Instance()) return console;
    if (!Services::Get<ISettingsHost>().AllowsConsole()) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("GameDebuger");
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<GameDebuger>();
}

bool GameDebuger::ExcuteCommand(std::string_view text) {
    GameDebuger* console = Instance();
    return console && console->HandleDebugCMD(text);
}

std::string GameDebuger::CustomHostOfLocalCache() { return engine::PlayerPrefs::GetString(CgiKey, ""); }

bool GameDebuger::IsValidCustomHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::string_view name = host;
    if (const std::size_t colon = host.rfind(':'); colon != std::string_view::npos) {
        const std::string_view port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        if (std::stoi(std::string(port)) > 65535) return false;
        name = host.substr(0, colon);
    }
    if (name.empty()) return false;
    // Letters, digits, dots and hyphens only: no scheme, path, user, query or blank.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return false;
    if (name.front() == '.' || name.front() == '-' || name.back() == '-') return false;
    return Global::IsServerAddress("https://" + std::string(host) + "/");
}

void GameDebuger::OnAwake() {
    // Each handler restores its stored switch.
    if (engine::PlayerPrefs::GetInt(FpsKey, 0) == 1) {
        _fpsOpen = true;
        _fpsGo = InstGameobject("FPSDisplay", true);
    }
    if (engine::PlayerPrefs::GetInt(LoggerKey, 0) == 1) OpenLog();
    if (engine::PlayerPrefs::GetInt(LanguageSelectorKey, 0) == 1) {
        _langOpen = true;
        _langGo = InstGameobject("LanguageSelector", true);
    }
    if (engine::PlayerPrefs::HasKey(CgiKey)) _curHost = engine::PlayerPrefs::GetString(CgiKey, "");
}

engine::GameObject* GameDebuger::InstGameobject(const std::string& name, bool parentUnderConsole) {
    std::string error;
    engine::GameObject* tpl =
        engine::assets::PrefabRegistry::BuildTemplate(std::string(AssetDir) + name, name, nullptr, &error);
    if (!tpl) {
        KTDebug::LogError(LogTag, "load debuger asset from assetbundle failed:" + name);
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*tpl, parentUnderConsole ? &transform() : nullptr);
    engine::Destroy(tpl);
    go->set_name(name);
    if (!parentUnderConsole) engine::DontDestroyOnLoad(go);
    go->SetActive(true);
    return go;
}

engine::GameObject* GameDebuger::CreateDebugButton() { return InstGameobject("Tester", false); }

void GameDebuger::DestroyGo(engine::GameObject* go) {
    if (go) engine::Destroy(go);
}

bool GameDebuger::HandleDebugCMD(std::string_view text) {
    const std::string upper = Upper(text);
    const auto rest = [&](std::size_t n) { return Trim(std::string_view(upper).substr(n)); };
    if (upper == "@FPS") {
        ToggleFps();
    } else if (upper == "@LOGWIN" || upper == "@LOG") {
        OpenLog();
    } else if (upper == "@LANG") {
        ToggleLang();
    } else if (StartsWith(upper, "@CGI ")) {
        HandleCgi(rest(4));
    } else if (upper == "@NEWDAY") {
        NewDays::NewDay();
    } else if (upper == "@__IOS_APPSTORE_VERIFY__") {
        _iosVerifyStatus = !_iosVerifyStatus;
        Global::IsAppVerify = _iosVerifyStatus;
    } else if (StartsWith(upper, "@TESTAD")) {
        HandleAdTest(Trim(text.substr(7)));
    } else if (StartsWith(upper, "@JSONPP")) {
        JsonPrettyPrinter::enabled = !JsonPrettyPrinter::enabled;
    } else if (StartsWith(upper, "@NOLOG")) {
        _logOpen = false;
        engine::PlayerPrefs::SetInt(LoggerKey, 0);
        KTDebug::EnableDebugLog(false);
    } else if (StartsWith(upper, "@ST ")) {
        HandleStackTrace(Lower(rest(3)));
    } else if (StartsWith(upper, "@COUNTRY")) {
        HandleCountry(rest(8));
    } else if (StartsWith(upper, "@CRASH")) {
        HandleCrash(rest(6));
    } else if (StartsWith(upper, "@SLOT")) {
        if (slot::SlotMgr* slot = slot::SlotMgr::Instance()) slot->HandleCommand();
    } else {
        return false;
    }
    return true;
}

void GameDebuger::ToggleFps() {
    if (_fpsOpen) {
        _fpsOpen = false;
        DestroyGo(_fpsGo.get());
        _fpsGo = nullptr;
        engine::PlayerPrefs::SetInt(FpsKey, 0);
        return;
    }
    _fpsOpen = true;
    engine::PlayerPrefs::SetInt(FpsKey, 1);
    _fpsGo = InstGameobject("FPSDisplay", true);
}

void GameDebuger::OpenLog() {
    if (_logOpen) return;
    _logOpen = true;
    engine::PlayerPrefs::SetInt(LoggerKey, 1);
    KTDebug::EnableDebugLog(true);
    if (!_logGo) _logGo = InstGameobject("Reporter", true);
}

void GameDebuger::CloseLogger() {
    if (!_logOpen) return;
    _logOpen = false;
    engine::PlayerPrefs::SetInt(LoggerKey, 0);
    KTDebug::EnableDebugLog(false);
    DestroyGo(_logGo.get());
    _logGo = nullptr;
}

void GameDebuger::DestroyReporter() { CloseLogger(); }

void GameDebuger::ToggleLang() {
    if (!_langOpen) {
        engine::PlayerPrefs::SetInt(LanguageSelectorKey, 1);
        _langGo = InstGameobject("LanguageSelector", true);
        _langOpen = true;
        return;
    }
    CloseLangSelector();
}

void GameDebuger::CloseLangSelector() {
    engine::PlayerPrefs::SetInt(LanguageSelectorKey, 0);
    DestroyGo(_langGo.get());
    _langGo = nullptr;
    _langOpen = false;
}

void GameDebuger::HandleCgi(std::string argument) {
    if (argument.empty()) return;
    argument = Lower(argument);
    if (argument == "reset") {
        if (_curHost.empty()) return;
        SaveCGISetting("");
        return;
    }
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < argument.size()) {
        const std::size_t blank = argument.find(' ', start);
        words.push_back(Trim(argument.substr(start, blank == std::string::npos ? std::string::npos : blank - start)));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    ISettingsHost& host = Services::Get<ISettingsHost>();
    std::string chosen;
    const std::string& which = words.front();
    if (which == "custom") {
        chosen = words.size() > 1 ? words[1] : std::string();
        // Anything beyond a host and port (a scheme, a path, a third word) is refused.
        if (!chosen.empty() && (words.size() > 2 || !IsValidCustomHost(chosen))) {
            KTDebug::LogWarning(LogTag, "@CGI custom: not a host name or address with an optional port");
            return;
        }
    } else if (which == "test") {
        chosen = host.TestHost();
    } else if (which == "pre") {
        chosen = host.PreHost();
    } else if (which == "release") {
        chosen = host.ProductionHost();
    }
    if (chosen.empty() || chosen == _curHost) return;
    KTDebug::LogInfo("GameCommandCgi", "SaveCGISetting: " + chosen);
    SaveCGISetting(chosen);
}

void GameDebuger::SaveCGISetting(const std::string& host) {
    _curHost = host;
    Services::Get<ISettingsHost>().SetCustomServerHost(host);
    CGIUtil::UpdateCgiText();
    if (host.empty())
        engine::PlayerPrefs::DeleteKey(CgiKey);
    else
        engine::PlayerPrefs::SetString(CgiKey, host);
    engine::PlayerPrefs::Save();
    // The next start logs in against the chosen server.
    CoroutineProxy::StartWithoutStop(QuitLater(QuitDelaySeconds));
}

void GameDebuger::HandleAdTest(const std::string& argument) {
    if (argument.empty())
        Services::Get<IAdvertTestScreen>().ShowTestUI();
    else
        Services::Get<ISceneSubsidy>().Trigger(argument, "");
}

void GameDebuger::HandleStackTrace(const std::string& argument) {
    const bool on = argument == "on";
    for (engine::LogType type : {engine::LogType::Log, engine::LogType::Assert, engine::LogType::Error,
                                 engine::LogType::Warning})
        engine::Console::SetStackTraceEnabled(type, on);
    engine::Console::SetStackTraceEnabled(engine::LogType::Exception, true);
}

void GameDebuger::HandleCountry(const std::string& argument) {
    if (!Global::userData) return;
    if (argument.empty()) {
        engine::PlayerPrefs::DeleteKey(CountryKey);
        return;
    }
    const std::string code = Lower(argument);
    if (!std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
        KTDebug::LogWarning(LogTag, "@COUNTRY takes ASCII letters only");
        return;
    }
    Global::userData->SetCountry(code);
    engine::PlayerPrefs::SetString(CountryKey, code);
    // The local payment channels follow the country at the shop's next check.
}

void GameDebuger::HandleCrash(const std::string& argument) {
    using Kind = platform::ICrashReporter::TestCrashKind;
    auto reporter = platform::ICrashReporter::Instance();
    if (argument.empty()) {
        reporter->ReportUnhandledError("test exception please ignore");
        return;
    }
    if (argument == "0") reporter->TestCrash(Kind::AccessViolation);
    else if (argument == "1") reporter->TestCrash(Kind::FatalError);
    else if (argument == "2") reporter->TestCrash(Kind::Abort);
    else if (argument == "3") reporter->TestCrash(Kind::PureVirtualCall);
}

}  // namespace game
