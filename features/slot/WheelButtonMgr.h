#pragma once
// The spin button's state and the auto-play rules, kept on the game controller: one
// state change rule for every caller (auto-play held by `KeepAutoPlay` gives way only to
// forced changes), whether other controls may act while the wheel spins, the auto-play
// unlock and its optional guide from the client settings, and the energy recovery
// request the energy display starts when its countdown runs out.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "core/ComponentSingleton.h"
#include "core/EventNames.h"
#include "engine/Routine.h"
#include "features/main/IWheelButton.h"

namespace game::slot {

enum class WheelButtonState : std::int32_t { FingerUp = 0, FingerDown = 1, AutoPlay = 2 };

struct WheelAutoPlayGuideConfigData {
    std::int32_t loginSecondToBeginGuide = 300;
    std::int32_t leftEnergyToBeginGuide = 40;
    std::int32_t guideDurationSeconds = 90;
    std::int32_t guideMaxTimes = 5;
};

struct WheelButtonData {
    WheelAutoPlayGuideConfigData AutoPlayGuideConfig;
};

class WheelButtonNew;

class WheelButtonMgr : public ComponentSingleton<WheelButtonMgr>, public IWheelButton {
public:
    static constexpr const char* LogTag = "WheelButtonMgr";
    static constexpr auto StateChangedEvent = EventNames::WheelAutoPlayStateChanged;
    static constexpr std::int32_t WheelAutoPlayGuide = 36;
    static constexpr int GuidePriority = -20;
    static constexpr const char* RecoverErrorText = "SlotRecoverReq request (energy recover) error!";

    void OnAwake() override;

    // ---- IWheelButton ----
    bool IsCanResponseClickSignal(bool forceStopAutoPlay) override;
    bool IsAutoPlay() override { return CurrentState == WheelButtonState::AutoPlay; }
    void ShowIcon(bool show) override;
    void AttachButton(engine::GameObject& button) override;
    engine::Transform* PawIconTrans() override;

    void ChangeCurrentState(WheelButtonState state, bool forceChange);
    void StopAutoPlay() { ChangeCurrentState(WheelButtonState::FingerUp, true); }
    void SetKeepAutoPlay(bool keepAuto) { KeepAutoPlay = keepAuto; }
    void NotifyFingerOperation(bool value);
    bool IsAutoPlayUnlocked() const;
    bool HasGuided() const;

    // The client settings: the unlock island and the guide's "a|b|c|d" (fewer than four
    // parts change nothing; a part that is no number gives 0), then the guide check and
    // the bet model.
    void ApplyDynamicConfig(std::int32_t unlockIslandId, const std::string& guideSettings);
    void CheckActiveGuide();
    void GuideTaskFinish() { CheckActiveGuide(); }
    bool ActiveGuidePredicate() const;
    bool MeetGuideConditions() const;

    // The energy recovery request (800002) and its reply.
    engine::Routine ExchangeEnergy();

    // The spin button on the wheel page registers itself while it lives.
    void SetButton(WheelButtonNew* button) { _button = button; }
    WheelButtonNew* Button() const { return _button; }

    WheelButtonData Data;
    WheelButtonState CurrentState = WheelButtonState::FingerUp;
    bool KeepAutoPlay = false;
    std::int32_t AutoPlayUnlockIslandId = std::numeric_limits<std::int32_t>::max();
    bool HasTriggerAuto = false;

    std::int32_t HasGuideTimes() const { return _hasGuideTimes; }

private:
    void OnSetupDynamicConfig();

    std::int32_t _hasGuideTimes = 0;
    std::int64_t _initTimestamp = 0;
    bool _guideQueued = false;
    WheelButtonNew* _button = nullptr;
};

}  // namespace game::slot
