#pragma once
// Flying property icons.
// - PropFlyAnimation: one icon of the collect effect's icon flight: from a fixed point of
//   the canvas layer DynamicContent1 along a parabola to its target, its size following
//   the curve "WheelEventFly", then the hit animation and sound. A target at x = 0
//   (where the parabola has no finite shape) is reached on a straight line.
// - PropSpineController: plays a common reward skeleton animation whenever enabled.
// The anchors they fly to are features/reward/PropFlyDestinationAnchor.h.

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "screens/reward/FlyArc.h"
#include "screens/reward/RewardCollectEffect.h"

namespace game {

class PropFlyAnimation : public engine::Component {
public:
    static constexpr const char* FlyCurveName = "WheelEventFly";
    static constexpr float DestroyDelay = 0.333f;

    void Awake() override;

    void SetImage(const RewardCollectEffect::PropertyIconFlyParam& param, const RewardDetailPtr& reward, bool isFirst);
    void PlayFly(engine::Transform* destinationTrans, std::function<void()> onComplete);

    engine::Vector2 StartPos{0, 50};
    float FlyDuration() const { return _flyDuration; }
    engine::Vector2 EndPos() const { return _arc.End(); }

private:
    void Arrive();

    engine::ui::Image* _iconImage = nullptr;
    engine::anim::Animator* _anim = nullptr;
    float _flyDuration = 0;
    engine::ui::RectTransform* _rect = nullptr;
    FlyArc _arc;
    std::function<void()> onComplete;
};

class PropSpineController : public engine::Component {
public:
    void OnEnable() override { Play(spineNameOnEnginePrefab); }
    void Play(const std::string& spineName);

    std::string spineNameOnEnginePrefab;
};

}  // namespace game
