#pragma once
// The persistent manager root: the kept-alive object "GameManager" that the start scene
// creates once per process. It holds the core managers for the whole run and relays the
// app's pause, resume and focus to registered listeners.

#include <vector>

#include "engine/Component.h"
#include "engine/Delegate.h"

namespace game {

class GameManager : public engine::Component {
public:
    static constexpr const char* NodeName = "GameManager";
    using PauseListener = engine::Delegate<void(bool)>;

    static GameManager* Instance() { return s_instance; }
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

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Forgets the instance and the listeners (tests).
    static void Reset();

private:
    static inline GameManager* s_instance = nullptr;
    static inline std::vector<PauseListener> _onGamePauseEvent;
    static inline std::vector<PauseListener> _onGameFocusEvent;
    engine::GameObject* _gameObject = nullptr;
};

}  // namespace game
