#pragma once
// The bet selector beside the spin button: a button stepping the bet multiple through
// the multiples the energy allows (a quick tap at the top does not wrap to 1), and an
// indicator announcing a newly usable higher multiple. The controller joins the two
// and moves the bet on the game's events: an energy shortage lowers it to what the
// energy covers; a gain only announces. The choice is kept as `BetData`'s saved choice;
// the spin button takes it from here (`ChosenMultiple`) at each spin and hands it on to
// that spin as its argument.

#include <cstdint>
#include <string_view>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/LongPressButton.h"

namespace game {
struct SelectPageChangeParam;
struct ValueChangedInfo;
}  // namespace game

namespace game::slot {

class WheelBetButton : public GameComponent {
public:
    static constexpr const char* ANI_DOWN = "Down";
    static constexpr const char* ANI_UP = "Up";
    static constexpr const char* ANI_SHOW = "Show";
    static constexpr std::int32_t BetMultipleButtonTarget = 94;
    // 1.5 s in clock ticks of 100 ns.
    static constexpr std::int64_t TopGuardTicks = 15'000'000;

    void Awake() override;
    void Start() override;

    void HandelBetBtnState();
    void SetCurrentBetLevelText(std::int32_t multiple);
    void PlayShowAni();
    void ChangeMultiple(std::int32_t value);
    // A tap (the button's click).
    void OnClick();
    engine::ui::Text* BetText() const { return _currentBetLevelText; }

private:
    bool CanAct() const;
    void OnFingerDown();
    void OnFingerUp();

    engine::Transform* _transfrom = nullptr;
    engine::Ref<LongPressButton> _betBtn;  // may go before this component
    engine::ui::Text* _currentBetLevelText = nullptr;
    engine::anim::Animator* _animator = nullptr;
    std::int64_t _pressedTimeStamp = 0;
};

class WheelBetMultipleIndicator : public GameComponent {
public:
    static constexpr const char* TRIGGER_SHOW = "Show";
    static constexpr const char* TRIGGER_SHOWAGAIN = "ShowAgain";
    static constexpr const char* TRIGGER_LOOP = "Loop";

    void Awake() override;

    void SetIndicator(bool playAni);
    void PlayBetAni();
    void OnBetAniTipEnd();
    // The announcement's clip ends with "OnBetAniTipEnd".
    bool OnMessage(std::string_view method, std::string_view argument) override;
    float Alpha() const;
    bool HasChangeState() const { return _hasChangeState; }
    engine::ui::Text* MultipleText() const { return _multipleText; }

private:
    void OnSelectedPageChange(const SelectPageChangeParam& change);
    void OnAutoPlayGuideChange(const bool& show);
    void OnFucConfigBack();
    engine::Routine SetTextsLater();
    engine::Routine FadeIn();
    void SetAlpha(float alpha);

    engine::Transform* _transform = nullptr;
    engine::ui::Text* _multipleText = nullptr;
    engine::ui::Text* _multipleTips = nullptr;
    engine::anim::Animator* _betAni = nullptr;
    engine::ui::CanvasGroup* _canvas = nullptr;
    engine::RoutineHandle _visibility;
    engine::RoutineHandle _texts;
    bool _hasChangeState = false;
};

class WheelBetController : public GameComponent {
public:
    static constexpr const char* AssetPath = "Common/WheelBet";
    static constexpr int GuideBetUnlockMultiple = 35;
    static constexpr int ShortageTaskPriority = -1000;

    void Awake() override;
    void Start() override;

    // The bet the player has chosen: what the next spin is played with.
    static std::int32_t ChosenMultiple();

    WheelBetButton* Button() const { return _betButton; }
    WheelBetMultipleIndicator* Indicator() const { return _betMultipleIndicator; }
    bool HasShowBetTipAni() const { return _hasShowBetTipAni; }

private:
    engine::Routine WaitAndSet();
    void OnMultipleChange(const std::int32_t& multiple);
    void OnGuidePlayFinish();
    void OnNewGuideStarting();
    void OnBeforePropertyChanged(const ValueChangedInfo& info);
    void OnChangeSignal();
    void OnEnergyNotEnough();
    void OnFucConfigBack();

    engine::Transform* _transform = nullptr;
    WheelBetButton* _betButton = nullptr;
    WheelBetMultipleIndicator* _betMultipleIndicator = nullptr;
    bool _hasShowBetTipAni = false;
};

}  // namespace game::slot
