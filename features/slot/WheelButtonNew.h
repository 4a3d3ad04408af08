#pragma once
// The spin button on the wheel page. A press spins once and keeps spinning each time
// the reels rest while the finger stays down; holding past the long-press time enters
// auto-play (when unlocked), which goes on after the finger lifts. Each frame on the
// wheel page it spins while held and the energy it last saw covers the bet, drops a held
// button or auto-play when the energy falls short, and now and then shows its light.
// Each spin it starts takes the bet the selector holds then (`WheelBetController`) as
// its argument.

#include <cstdint>
#include <functional>
#include <string>

#include "core/EventNames.h"
#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/LongPressButton.h"

namespace game {
struct SelectPageChangeParam;
}  // namespace game

namespace game::slot {

enum class WheelButtonState : std::int32_t;

class WheelButtonNew : public GameComponent {
public:
    static constexpr const char* AssetPath = "Common/WheelButton";
    static constexpr const char* ANI_DOWN = "Down";
    static constexpr const char* ANI_PRESSING = "Pressing";
    static constexpr const char* ANI_UP = "Up";
    static constexpr float ShowAutoPrgressDelayTime = 0.3f;
    static constexpr float PlayLightEffectGapMinTime = 5.0f;
    static constexpr float PlayLightEffectDurationTime = 1.2f;
    static constexpr const char* PROGRESS_NORMAL = "Normal";
    static constexpr const char* PROGRESS_LOOP = "Loop";
    static constexpr const char* SkeletonClick = "click";
    static constexpr const char* SkeletonHold = "hold";
    static constexpr const char* SkeletonNormal = "normal";
    // The guide's target id and target type of the spin button.
    static constexpr int GuideTargetWheel = 1;
    static constexpr int GuideTargetTypeWheelButton = 3;

    // A fly-to target for energy effects: 120 units above the button.
    static inline engine::Vector3 WheelButtonPosition{};
    static inline engine::ui::RectTransform* PawIconTrans = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnComponentDestroy() override;

    void ShowIcon(bool show);
    // Starts one spin of `multiple` (nothing without a machine, or when the tutorial
    // holds spins).
    void Play(std::int32_t multiple);
    bool IsWheelPlaying() const;
    bool IsClickable() const;
    bool CanTriggerAutoPlay() const;
    bool IsAutoPlay() const;

    // The skeleton's event (its "clickComplete" ends the click animation).
    void OnSkeletonEvent(const std::string& name);

    // What a test or a person can inspect.
    float Progress() const { return _progressValue; }
    const std::string& LastSkeletonAnimation() const { return _lastSkeletonAni; }
    std::int32_t EnergyCacheValue() const { return _energyCacheValue; }
    bool LightEffectShown() const;
    bool Clicked() const { return _clicked; }
    LongPressButton* LongPress() const { return _longPress.get(); }

private:
    void OnFingerDown();
    void OnFingerUp();
    void OnPressing(float seconds);
    void OnLongPress();
    void OnStateChanged(const WheelButtonState& state);
    void OnCameraStatus(const CameraStatus&);
    void OnPageSelected(const SelectPageChangeParam&);
    void OnEnergyChanged(const std::int64_t& value);
    void SetProgress(float value);
    void PlaySkeleton(const std::string& name);
    bool IsOnWheelPage() const;
    // The energy last seen covers a spin of `multiple`.
    bool Covers(std::int32_t multiple) const;

    engine::Transform* _transform = nullptr;
    engine::anim::Animator* _animator = nullptr;
    // Refs: the object's components and children may go before this one does.
    engine::Ref<LongPressButton> _longPress;
    engine::ui::RectTransform* _pawIcon = nullptr;
    engine::GameObject* _iconGo = nullptr;
    engine::ui::Image* _progress = nullptr;
    engine::ui::Image* _progressBlackBg = nullptr;
    engine::GameObject* _lightEffectGo = nullptr;
    engine::anim::Animator* _progressAnimator = nullptr;
    engine::anim::SkeletonGraphic* _skeleton = nullptr;
    std::int32_t _energyCacheValue = 0;
    bool _clicked = false;
    bool _isPlayAni = false;
    float _time = 0;
    std::string _lastSkeletonAni = SkeletonNormal;
    float _progressValue = 0;
    bool _registeredTarget = false;
};

}  // namespace game::slot
