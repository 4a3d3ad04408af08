#pragma once
// The broadcast banner: server announcements, structured broadcasts and the daily guide
// texts scroll across the main screen, three passes each, while the wheel page shows with
// nothing in front of it. The banner is loaded on the first text and destroyed when it
// fades out (texts still queued go with it); one scroller drains a banner's queue, so a
// text that arrives while another scrolls waits for it. The banner is the newest Horn made
// (Instance()); what outlives a banner (its load, the check loop) joins ProcessState with
// Reset.

#include <deque>
#include <memory>
#include <string>

#include "core/ComponentSingleton.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace pb {
enum LoginType : int;
}  // namespace pb

namespace game {

class GameAssetRequest;

class Horn : public ComponentSingleton<Horn> {
public:
    static constexpr const char* AssetPath = "Common/TopTip/Horn";
    static constexpr float ScrollSpeed = 120;  // units per second
    static constexpr int Passes = 3;
    static constexpr double CheckInterval = 0.5;

    enum class Status : std::int32_t { None = 0, FadingIn = 1, Show = 2, FadingOut = 3 };

    static void Show(const std::string& msg);
    // A banner exists and is not at rest.
    static bool Visible();
    // The wheel page shows with nothing in front of it.
    static bool ShowEnable();
    static const std::string& CurrentlyShowingMsg() { return s_currentlyShowingMsg; }
    static bool CurrentlyVisible() { return s_currentlyVisible; }
    static bool IsChecking() { return s_visibleStateCheckingRoutine.IsRunning(); }
    // Forgets the banner and the check loop (tests).
    static void Reset();
    // Puts the "Logout" listener on the bus from now on, again after each login's clear
    // of it (the start-up calls it once).
    static void ListenToLogouts();

    void FadeIn();
    void FadeOut();
    void Reset2Center();
    void Reset2LeftUp();
    void Reset2RightUp();

    Status State() const { return _state; }
    const std::deque<std::string>& Queue() const { return _msgList; }
    engine::ui::Text* Label() const { return _txt.get(); }
    engine::ui::CanvasGroup* Group() const { return _canvasGroup.get(); }

    void OnAwake() override;
    void OnDestroyed() override;

private:
    // Anchors the text at `anchor` (both corners) with its pivot and position.
    void PlaceText(engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 position);
    static engine::Routine ShowPanel(std::string msg);
    static engine::Routine CheckHornVisibleState();
    static void OnLogout(const ::pb::LoginType&);
    static void AddLogoutListener();
    engine::Routine DesposeMSG();

    static inline std::shared_ptr<GameAssetRequest> s_request;
    static inline engine::RoutineHandle s_visibleStateCheckingRoutine;
    static inline bool s_currentlyVisible = false;
    static inline std::string s_currentlyShowingMsg;
    static inline bool s_isIniting = false;

    engine::Ref<engine::ui::Text> _txt;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::GameObject> _rootGO;
    std::deque<std::string> _msgList;
    Status _state = Status::None;
    bool _scrolling = false;
    bool _fadedOut = false;  // went by its own fade-out, not with the scene
};

}  // namespace game
