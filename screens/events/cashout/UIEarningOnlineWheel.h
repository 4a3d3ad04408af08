#pragma once
// The cash-out lottery page's wheel: ten prize slots, the spin animation, the turn onto
// the drawn slot and the pointer's kicks; and the ring lights that blink around it, fast
// while the wheel turns. A spin lasts 8.6 s from its start to the prize.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/cashout/EarningOnlineData.h"

namespace game {
class RewardPreviewItem;
}

namespace game::cashout {

// One prize slot: its reward, or the empty mark.
class UIEarningrOnlineRotateItem : public engine::Component {
public:
    engine::Ref<RewardPreviewItem> _preview;
    engine::Ref<engine::GameObject> _noRewardText;

    void Awake() override;
    void SetRewardItem(const RewardDetailPtr& reward);
};

class UIEarningOnlineWheel : public engine::Component {
public:
    static constexpr int s_itemCount = 10;
    static constexpr float SpinSeconds = 8.6f;
    static constexpr const char* PointerSound = "WheelRotateSlowdown.ogg";

    std::vector<engine::Ref<UIEarningrOnlineRotateItem>> _rotateItems;
    engine::Ref<engine::anim::Animator> _wheelAnim;
    engine::Ref<engine::Transform> _pointerRect;
    float _rotateTime0 = 2.5f;
    float _rotateTime1 = 3.5f;
    float _pointerTime1Go = 0.14f;
    float _pointerTime1Back = 0.05f;
    float _pointerAngle = 10;
    float _pointerTime2Go = 0.05f;
    float _pointerTime2Back = 0.01f;

    void RemapReferences(const engine::CloneMap& map) override;
    void InitItems(const std::vector<EarningOnlineLottery::LotteryItem>& items);
    // `Case` counts slots from 1; a case outside the slots turns to 0 degrees.
    void RotateToIndex(std::int32_t Case, std::function<void()> callBack);
    static float GoalAngle(std::int32_t Case);
    // Called by events of the spin animation.
    void PlayPointerNormalAnim() { PlayPointerAnim(_pointerTime1Go, _pointerTime1Back); }
    void PlayPointerFastAnim() { PlayPointerAnim(_pointerTime2Go, _pointerTime2Back); }

private:
    engine::Routine PlayWheel(float goalAngle, std::function<void()> callBack);
    void PlayPointerAnim(float goTime, float backTime);
};

class UIEarningOnlineWheelLight : public engine::Component {
public:
    static constexpr float rotateLightGap = 0.2f;
    static constexpr float nomalLightGap = 0.5f;

    std::vector<engine::Ref<engine::ui::Image>> _lightList;
    std::vector<std::shared_ptr<engine::assets::Sprite>> _lightSprite;
    float _lightGap = nomalLightGap;

    void RemapReferences(const engine::CloneMap& map) override;
    void PlayLightAnim();
    void StopLightAnim() { StopAllRoutines(); }
    void SetRotateState(bool rotating) { _lightGap = rotating ? rotateLightGap : nomalLightGap; }

private:
    engine::Routine PlayAnim();
};

}  // namespace game::cashout
