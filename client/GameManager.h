#pragma once
// The persistent manager root: the kept-alive object "GameManager" that the start scene
// creates once per process. It holds the core managers for the whole run and relays the
// app's pause, resume and focus to registered listeners.

#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/Delegate.h"

namespace game {

class GameManager : public ComponentSingleton<GameManager, Made::ByScene, Second::Leaves> {
public:
    static constexpr const char* NodeName = "GameManager";
    using PauseListener = engine::Delegate<void(bool)>;

    bool IsOnFocus = true;

    // Attaches the core managers, then starts the platform SDK.
    void Init();
    // A null listener is ignored; adding one twice keeps one.
    static void AddGamePauseEvent(const PauseListener& listener);
    static void RemoveGamePauseEvent(const PauseListener& listener);
    static void AddGameFocusEvent(const PauseListener& listener);
    static void RemoveGameFocusEvent(const PauseListener& listener);
    static std::size_t PauseListenerCount() { return _onGamePauseEvent.size(); }
    // Clears the window manager's data and drops every pause and focus listener.
    void OnLogOut();

    void OnAwake() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Drops every pause and focus listener (the process reset does too).
    static void Reset();

private:
    static inline std::vector<PauseListener> _onGamePauseEvent;
    static inline std::vector<PauseListener> _onGameFocusEvent;
    engine::GameObject* _gameObject = nullptr;
};

}  // namespace game
