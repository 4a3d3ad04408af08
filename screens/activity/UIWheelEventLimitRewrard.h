#pragma once
// The limited-time reward on the wheel event bar: the companion's reward of the current
// level with its own countdown, popping in and out, and shrunk away while the camera is
// off the spin view.

#include <cstdint>
#include <any>
#include <memory>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/reward/RewardDetailData.h"

namespace game {
enum class CameraStatus : std::int32_t;
class RewardPreviewItem;
}

namespace game::activity {

class UIWheelEventLimitRewrard : public GameComponent {
public:
    static constexpr float ScaleDuration = 0.3f;

    void OnComponentDestroy() override;
    void Init();
    void Show(RewardDetailPtr reward);
    void Hide();
    RewardPreviewItem* RewardItem() const { return _rewardItem.get(); }
    const engine::ui::Text* CountdownText() const { return _countdownText.get(); }

private:
    engine::Routine Countdown();
    void OnCameraStatus(const CameraStatus& status);
    void UpdateCountdown();

    engine::Ref<RewardPreviewItem> _rewardItem;
    engine::Ref<engine::ui::Text> _countdownText;
    float _originScale = 1;
    bool _inited = false;
    engine::RoutineHandle _countdown;
};

}  // namespace game::activity
