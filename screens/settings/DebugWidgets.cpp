/*
 * Looks up the parts of four debug widgets by path, wires their buttons and keeps their displays
 * current. The button panel turns clicks and typed text into console commands that go through Run,
 * while the language selector writes the choice and then quits the game. The log viewer collects
 * messages as they arrive but builds its text in LateUpdate, sleeping until OnMessage wakes it.
 * GameDebuger is the shared hub: it executes the commands, holds the key of the expanded flag and
 * is asked to close the selector and the viewer.
 */
#include "screens/settings/DebugWidgets.h"

#include <algorithm>
#include <cmath>

#include "core/LanguageController.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "core/Utf16.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/settings/Dropdown.h"
#include "features/settings/GameDebuger.h"
#include "features/settings/ISettingsHost.h"
#include "state/Global.h"
#include "state/IQuit.h"

namespace game {

namespace {

// Null when the path does not exist; the callers test for it, so a layout without some part loses
// just that part.
engine::GameObject* Part(engine::Transform& root, std::string_view path) {
    engine::Transform* t = root.Find(path);
    return t ? &t->gameObject() : nullptr;
}

void Run(std::string_view command) { GameDebuger::ExcuteCommand(command); }

}  // namespace

// ---- Tester ----

void Tester::Awake() {
    _button = Part(transform(), "Button");
    _panel = Part(transform(), "Panel");
    if (engine::GameObject* field = Part(transform(), "Panel/Layout/Input"))
        _input = field->GetComponent<engine::ui::InputField>();
    using Click = engine::ui::UIEvent<>::Listener;
    // A path that is missing or has no Button is skipped silently, so a renamed layout node shows
    // up as a dead button and not as an error.
    const auto bind = [this](std::string_view path, void (Tester::*method)()) {
        if (engine::GameObject* go = Part(transform(), path))
            if (auto* button = go->GetComponent<engine::ui::Button>()) button->onClick().AddListener(Click(this, method));
    };
    bind("Button", &Tester::OnOpen);
    bind("Panel/Close", &Tester::OnClose);
    bind("Panel/Layout/Log", &Tester::OnLog);
    bind("Panel/Layout/QcEnv", &Tester::OnQcEnv);
    bind("Panel/Layout/PreEnv", &Tester::OnPreEnv);
    bind("Panel/Layout/ReleaseEnv", &Tester::OnReleaseEnv);
    bind("Panel/Layout/Fps", &Tester::OnFps);
    bind("Panel/Layout/AppStoreVerify", &Tester::OnSimulateAppStoreVerify);
    bind("Panel/Layout/CleanPrefs", &Tester::OnCleanPrefs);
    bind("Panel/Layout/CleanCache", &Tester::OnCleanCache);
    bind("Panel/Layout/Run", &Tester::OnEndEdit);
    // Sets the starting state: small button shown, panel hidden. This agrees with _buttonShown
    // starting as true.
    OnClose();
}

void Tester::Start() {
    if (engine::GameObject* go = Part(transform(), "Panel/Layout/Platform"))
        if (auto* text = go->GetComponent<engine::ui::Text>())
            text->set_text("当前平台：" + Services::Get<ISettingsHost>().CurrentPlatformName());
}

void Tester::Update() {
    const int frame = engine::Time::frameCount();
    engine::CatchUpAtRest(*this);  // shows its button by the game's state
    // Sleeps to the next multiple of CheckEveryFrames: at frame 130 that is 130 - 14 + 58 = 174.
    // It is set before the returns below, so each path through Update sleeps again.
    engine::SleepUntilFrame(*this, frame - frame % CheckEveryFrames + CheckEveryFrames);
    if (frame % CheckEveryFrames != 0) return;
    const bool show = Global::gameStatus != GameStatus::Playing;
    // Compares with the state last applied here, not with the button itself, so a button hidden by
    // OnOpen stays hidden until the game status changes.
    if (show == _buttonShown) return;
    _buttonShown = show;
    if (_button) _button->SetActive(show);
}

void Tester::OnOpen() {
    if (_button) _button->SetActive(false);
    if (_panel) _panel->SetActive(true);
}

void Tester::OnClose() {
    if (_button) _button->SetActive(true);
    if (_panel) _panel->SetActive(false);
}

void Tester::OnLog() {
    Run("@log");
    engine::PlayerPrefs::SetInt(GameDebuger::ReporterShowKey, 1);
}
void Tester::OnQcEnv() { Run("@cgi test"); }
void Tester::OnPreEnv() { Run("@cgi pre"); }
void Tester::OnReleaseEnv() { Run("@cgi release"); }
void Tester::OnFps() { Run("@fps"); }
void Tester::OnSimulateAppStoreVerify() { Run("@__IOS_APPSTORE_VERIFY__"); }
// Wipes every stored preference, including the flag OnLog saves to have the log list expanded.
void Tester::OnCleanPrefs() { engine::PlayerPrefs::DeleteAll(); }

// Bound to the panel's Run button. The field is cleared whether or not the text was a command,
// because Run drops the result.
void Tester::OnEndEdit() {
    if (!_input) return;
    const std::string text = _input->text();
    Run(text);
    _input->set_text("");
}

// ---- FPSDisplay ----

void FPSDisplay::Awake() {
    // A new overlay replaces the one before it, so that one reading at most is registered.
    if (s_current && s_current.get() != this) engine::Destroy(&s_current->gameObject());
    s_current = this;
    _text = gameObject().GetComponent<engine::ui::Text>();
}

void FPSDisplay::OnDestroy() {
    // The replaced overlay may be destroyed after the new one has registered; without this test it
    // would clear the newcomer's entry.
    if (s_current.get() == this) s_current = nullptr;
}

void FPSDisplay::Update() {
    // The average starts at 0 and climbs: a first frame of 0.035 s gives 0.0035 s, shown as 3 ms
    // (285 fps). Steady frames of 0.0165 s settle at 16 ms (60 fps), both numbers being truncated.
    // Unscaled time keeps the reading independent of the game's time scale.
    _deltaTime += (engine::Time::unscaledDeltaTime() - _deltaTime) * 0.1f;
    if (!_text || _deltaTime <= 0) return;
    const auto ms = static_cast<long long>(std::trunc(_deltaTime * 1000.0f));
    const auto fps = static_cast<long long>(std::trunc(1.0f / _deltaTime));
    _text->set_text(StringUtils::Format("{0} ms ({1} fps)", ms, fps));
}

// ---- LanguageSelector ----

void LanguageSelector::Awake() {
    if (engine::GameObject* go = Part(transform(), "Dropdown")) languageDrop = go->GetComponent<Dropdown>();
    auto controller = LanguageController::Instance();
    _supportedLanguageList = controller->SupportedLanguageList();
    if (!languageDrop) return;
    languageDrop->ClearOptions();
    languageDrop->AddOptions(_supportedLanguageList);
    // Options and _supportedLanguageList share one order, so a position in the list is the
    // dropdown's index. A current language that is not listed leaves the dropdown's selection
    // alone. The value is set without notification because a change event ends in QuitGame.
    const auto it = std::find(_supportedLanguageList.begin(), _supportedLanguageList.end(), controller->GetCurrentLanguage());
    if (it != _supportedLanguageList.end())
        languageDrop->SetValueWithoutNotify(static_cast<int>(it - _supportedLanguageList.begin()));
    languageDrop->onValueChanged().AddListener(engine::ui::UIEvent<int>::Listener(this, &LanguageSelector::OnLanguageChanged));
    if (engine::GameObject* close = Part(transform(), "Close"))
        if (auto* button = close->GetComponent<engine::ui::Button>())
            button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &LanguageSelector::OnClose));
}

void LanguageSelector::OnLanguageChanged(int index) {
    // The index comes from the dropdown and is checked before it is used on the list.
    if (index < 0 || index >= static_cast<int>(_supportedLanguageList.size())) return;
    const std::string& language = _supportedLanguageList[static_cast<std::size_t>(index)];
    auto controller = LanguageController::Instance();
    controller->SetCurrentLanguage(language);
    controller->CreateCultureInfo(language);
    Services::Get<IQuit>().QuitGame();
}

void LanguageSelector::OnClose() {
    if (GameDebuger* console = GameDebuger::Instance())
        console->CloseLangSelector();
    else
        engine::Destroy(&gameObject());
}

// ---- Reporter ----

namespace {
using MessageListener = decltype(engine::Console::messageReceived)::Listener;
}

void Reporter::Awake() {
    if (engine::GameObject* go = Part(transform(), "Title")) _title = go->GetComponent<engine::ui::Text>();
    _list = Part(transform(), "List");
    if (_list) _lines = _list->GetComponent<engine::ui::Text>();
    // Read once per viewer: while it is collapsed, LateUpdate refreshes the title alone.
    _expanded = engine::PlayerPrefs::GetInt(GameDebuger::ReporterShowKey, 0) == 1;
    if (_list) _list->SetActive(_expanded);
    if (engine::GameObject* close = Part(transform(), "Close"))
        if (auto* button = close->GetComponent<engine::ui::Button>())
            button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &Reporter::OnClose));
    Listen(engine::Console::messageReceived, MessageListener(this, &Reporter::OnMessage), this);
}

void Reporter::OnMessage(std::string_view text, const engine::StackTrace&, engine::LogType type) {
    // The cut comes before the comparison, so two messages that differ only past MaxEntryUnits
    // count as repeats. Only a repeat of the newest entry is merged: A, A, B, A gives A (x2), B,
    // A.
    const std::string_view kept = Utf16::Left(text, MaxEntryUnits);
    if (!_entries.empty() && _entries.back().type == type && _entries.back().text == kept) {
        ++_entries.back().count;
    } else {
        _entries.push_back({type, std::string(kept)});
        // The 501st entry pushes out the oldest, leaving 500 kept and 1 dropped, and the title
        // then reads "Log (501)". Repeats do not add to that number.
        if (_entries.size() > MaxEntries) {
            _entries.pop_front();
            ++_dropped;
        }
    }
    _dirty = true;
    engine::Wake(*this);
}

void Reporter::LateUpdate() {
    engine::CatchUpAtRest(*this);  // it only shows the log's lines
    // One text build a frame, however many messages came.
    if (!_dirty) {
        engine::SleepUntilWoken(*this);  // until the next message
        return;
    }
    // Cleared before the text is built, so a message logged during the build marks the viewer
    // dirty again for the next frame.
    _dirty = false;
    if (_title) _title->set_text(StringUtils::Format("Log ({0})", _entries.size() + _dropped));
    if (!_lines || !_expanded) return;
    std::string shown;
    // With 500 entries the text starts at index 480; with 20 or fewer it starts at 0.
    const std::size_t first = _entries.size() > ShownEntries ? _entries.size() - ShownEntries : 0;
    for (std::size_t i = first; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (!shown.empty()) shown += '\n';
        shown += '[';
        shown += engine::ToString(e.type);
        shown += "] ";
        shown += e.text;
        if (e.count > 1) shown += StringUtils::Format(" (x{0})", e.count);
    }
    _lines->set_text(shown);
}

void Reporter::OnClose() {
    GameDebuger* console = GameDebuger::Instance();
    if (console) console->DestroyReporter();
    // After "@NOLOG" the log is closed already and the console leaves its viewer open.
    if (!console || console->logViewer() == &gameObject()) engine::Destroy(&gameObject());
}

}  // namespace game
