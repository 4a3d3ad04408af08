#pragma once
// ButtonShaker gives a button a periodic squash-and-stretch pulse (a cubic curve from
// and back to scale 1 over half a second, first 2 s after it is enabled and then every
// 5.5 s), or an appear-scale on list items. EntranceShakerWithCollectEffect plays its
// entrance's short shake animation when a flying reward reaches it.

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

class ButtonShaker : public engine::Component {
public:
    enum class ShakeType { None = 0, gapScaleWithRedPoint = 1, listItemAppearScale = 2, UIMainAppear = 3 };

    ShakeType shakeType = ShakeType::None;
    engine::Vector3 scaleMin;
    engine::Vector3 scaleMax;
    float gap = 2;  // seconds until the next pulse

    void SetShakeType(ShakeType type) { shakeType = type; }
    bool canScaleWithRedPoint() const { return true; }
    void OnAppearScale(bool isDelay);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine Setup();
    void AppearScale();

    engine::Ref<engine::Transform> _rect;
    engine::Ref<engine::anim::Animator> ani;
};

class EntranceShakerWithCollectEffect : public engine::Component {
public:
    static constexpr int ShakeFrames = 23;

    void Shake();

    void Awake() override;

private:
    engine::Routine Shaking();

    engine::Ref<engine::anim::Animator> _anim;
    engine::Vector3 scale;
    engine::RoutineHandle _routine;
};

}  // namespace game
