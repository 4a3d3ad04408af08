#pragma once
// The debug console's widgets: the debug button panel, the frame-rate overlay, the
// debug language selector and the log viewer. Each is made by the console
// (GameDebuger::InstGameobject).

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameComponent.h"
#include "core/ProcessState.h"
#include "engine/Component.h"
#include "engine/Console.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class Dropdown;

// The debug button panel: a small button that opens a panel of test buttons and a
// command field.
class Tester : public engine::Component {
public:
    static constexpr int CheckEveryFrames = 58;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnOpen();
    void OnClose();
    void OnLog();
    void OnQcEnv();
    void OnPreEnv();
    void OnReleaseEnv();
    void OnFps();
    void OnSimulateAppStoreVerify();
    void OnCleanPrefs();
    void OnCleanCache() {}
    void OnTestEnv() {}
    void OnStdEnv() {}
    void OnEndEdit();

    engine::Ref<engine::GameObject> _button, _panel;
    engine::Ref<engine::ui::InputField> _input;

private:
    bool _buttonShown = true;
};

// Smoothed frame time: t moves a tenth of the way to each frame's duration.
class FPSDisplay : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    float smoothedSeconds() const { return _deltaTime; }
    engine::Ref<engine::ui::Text> _text;

private:
    float _deltaTime = 0;
    static inline engine::Ref<FPSDisplay> s_current;
    static inline const bool s_joined = ProcessState::Join("FPSDisplay.current", [] { s_current = nullptr; });
};

// The debug language selector: a choice sets the device's language and quits, so that
// the next start uses it.
class LanguageSelector : public engine::Component {
public:
    void Awake() override;
    void OnLanguageChanged(int index);
    void OnClose();
    engine::Ref<Dropdown> languageDrop;
    std::vector<std::string> _supportedLanguageList;
};

// The in-game log viewer: the console's messages since it opened, newest last. Opened
// with every log level on, it keeps only a bounded tail (MaxEntries messages, each cut to
// MaxEntryUnits) and repeats of one message as a count, and writes nothing itself: a long
// session neither grows it without end nor floods a terminal. Its list is expanded when
// the debug panel's log button asked for it ("Reporter_show").
class Reporter : public GameComponent {
public:
    static constexpr std::size_t MaxEntries = 500;
    static constexpr std::size_t MaxEntryUnits = 1000;
    // The newest entries the list's text shows.
    static constexpr std::size_t ShownEntries = 20;

    struct Entry {
        engine::LogType type;
        std::string text;
        int count = 1;
    };

    void Awake() override;
    void LateUpdate() override;
    // Its close control: the console closes the log (DestroyReporter).
    void OnClose();

    const std::deque<Entry>& entries() const { return _entries; }
    // Messages that fell off the front of the tail.
    std::size_t dropped() const { return _dropped; }
    bool expanded() const { return _expanded; }

    engine::Ref<engine::ui::Text> _title, _lines;
    engine::Ref<engine::GameObject> _list;

private:
    void OnMessage(std::string_view text, const engine::StackTrace& trace, engine::LogType type);

    std::deque<Entry> _entries;
    std::size_t _dropped = 0;
    bool _expanded = false;
    bool _dirty = false;
};

}  // namespace game
