#pragma once
// The layer of buttons and counters over the slingshot screen: shot and bottle counters
// with their quick purchases, the windbell's refresh clock, the exchange button with the
// event's remaining time, the messages, friends, help, exit and return buttons, the red
// point, the tap hint and the magic bottle's use.
//
// Read first: OnEnter, OnUseMagicStick.

#include <cstdint>
#include <string>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {
class ShopListItem;
}

namespace game::slingshot {

class AngryBirdView;

class AngryBirdMainUI : public GameComponent {
public:
    static constexpr float ClickMeInterval = 60;
    static constexpr float ShownX = -50, HiddenX = 60;
    static constexpr float ExitShownX = 0, ExitHiddenX = -100;
    // The side buttons are in view.
    static inline bool Visible = false;

    AngryBirdView* view = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- buttons ----
    void OnMessageClick();
    void OnFriendClick();
    void OnHelpClick();
    void OnExchangeClick();
    void OnExitClick();
    void OnReturnClick();
    void OnBirdClick();
    void OnMagicStickClick();

    // The own windbell's buttons, or a friend's (return instead of exit and bottle).
    void OnEnter();
    void OnEnterFriend();
    void SetGuiding(bool guiding);
    void SetBtnsEnable(bool value);
    void SetBtnsVisible(bool value, bool animation);
    void SetRemainTimeActive();
    void UpdateWindbellTime(std::int64_t remainSeconds);
    void ShowClickMe();
    void OnLoadBird();
    void RefreshRedPoint();
    // The event's name, shown in its corner when the refresh clock is not.
    void SetNameActive(bool active);

    void ShowUseMagicStick();
    engine::Routine OnUseMagicStick();
    engine::Routine MagicStickSequence();

    // What a test or a person reads off the layer.
    std::string BirdCountText() const;
    std::string MagicStickCountText() const;
    std::string RemainTimeText() const;
    std::string ExchangeTimeText() const;
    bool Shown(const char* child) const;

private:
    engine::Routine ExchangeClock();
    void OnShotBirdChanged(const std::int64_t& count);
    void OnMagicStickChanged(const std::int64_t& count);
    void OnExtraVisible(bool value);
    void Show(const char* child, bool shown);
    engine::GameObject* Child(const char* child) const;
    engine::ui::Text* TextOf(const char* child) const;
    void SetText(const char* child, const std::string& text);

    engine::RoutineHandle _exchangeClock;
    bool _remainTimeShown = false;
    bool _labelShown = false;
};

}  // namespace game::slingshot
