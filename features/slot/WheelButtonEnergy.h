#pragma once
// The energy beside the spin button: current over maximum, the spins held above the
// maximum on a badge, and while below the maximum (out of the tutorial) a countdown to
// the next recovery with the amount it brings. When the countdown runs out it asks the
// spin-button manager for the recovery, once per countdown.

#include <cstdint>
#include <string>

#include "core/GameComponent.h"
#include "core/ProcessState.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"

namespace game::slot {

class WheelButtonEnergy : public GameComponent {
public:
    static constexpr const char* LogTag = "WheelButtonEnergy";
    static constexpr const char* AssetPath = "Common/WheelButtonEnergy";
    static constexpr float PopScale = 1.4f;
    static constexpr float PopUpSeconds = 0.25f;
    static constexpr float PopDownSeconds = 0.15f;

    // "2:05", "1:2:05"; empty below one second; whole days dropped.
    static std::string CountDownText(std::int32_t seconds);
    // Shows the shared gain tip "#+count" for 2 s.
    static engine::Routine ShowGainEnergyTips(std::int32_t count);

    void Awake() override;
    void Start() override;
    void OnComponentDestroy() override;

    void PlayEnergyAni(std::int32_t from, std::int32_t to);
    void HandleEnergyCountDown(bool isStart);

    std::int32_t MaxEnergy() const;
    std::int32_t CurrentEnergy() const;
    bool IsCountDownRunning() const { return _isEnergyCountDownRunning; }
    // What a test or a person can inspect: the texts and which one popped last.
    engine::ui::Text* EnergyText() const { return _energyText; }
    engine::ui::Text* ExtraSpinsText() const { return _extraSpinsText; }
    engine::ui::Text* CountDown() const { return _countDownText; }
    engine::ui::Text* AddEnergyText() const { return _addEnergyText; }
    engine::GameObject* ExtraSpins() const { return _extraSpinsGo; }
    engine::GameObject* EnergyRecover() const { return _energyRecoverGo; }
    engine::ui::Text* LastPopped() const { return _lastPopped; }

private:
    void OnRefresh();
    void OnNewbieGuideFinish();
    void OnEnergyNotEnough();
    engine::Routine EnergyCountDown();
    engine::Routine Flash();
    void Pop(engine::ui::Text* text);

    engine::Transform* _transform = nullptr;
    engine::GameObject* _extraSpinsGo = nullptr;
    engine::ui::Text* _extraSpinsText = nullptr;
    engine::GameObject* _energyRecoverGo = nullptr;
    engine::ui::Text* _countDownText = nullptr;
    engine::ui::Text* _addEnergyText = nullptr;
    static inline engine::GameObject* s_energyTips = nullptr;
    static inline const bool s_joined = ProcessState::Join("WheelButtonEnergy.tips", [] { s_energyTips = nullptr; });
    bool _ownsTips = false;
    engine::ui::Text* _energyText = nullptr;
    engine::GameObject* _bubbleGo = nullptr;
    bool _isEnergyCountDownRunning = false;
    engine::RoutineHandle _countDown;
    engine::RoutineHandle _flash;
    engine::anim::Tween _energyTween;
    engine::ui::Text* _lastPopped = nullptr;
    std::int32_t _currentEnergy = -1;
};

}  // namespace game::slot
