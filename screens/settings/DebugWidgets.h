#pragma once
// The debug console's widgets: the debug button panel, the frame-rate overlay and the
// debug language selector. Each is made by the console (GameDebuger::InstGameobject).

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui
namespace engine {
class GameObject;
}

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

}  // namespace game
