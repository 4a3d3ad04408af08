#pragma once
// Flying property icons and the places they fly to.
// - PropFlyAnimation: one icon of the collect effect's icon flight: from a fixed point of
//   the canvas layer DynamicContent1 along a parabola to its target, its size following
//   the curve "WheelEventFly", then the hit animation and sound. A target at x = 0
//   (where the parabola has no finite shape) is reached on a straight line.
// - PropFlyDestinationAnchor: a screen place copies of icons fly to, for "SpriteFly"
//   (a PropFlyParam) and "OnGainPushReward" (a collected push group), while enabled.
//   Each anchor takes what names its kind and, when the icon names one, its parameter.
// - PropSpineController: plays a common reward skeleton animation whenever enabled.

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Tween.h"
#include "features/reward/PushRewardInfo.h"
#include "features/reward/RewardCollectEffect.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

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
    engine::Vector2 EndPos() const { return endPos; }

private:
    void Step(float value);
    void Arrive();

    engine::ui::Image* _iconImage = nullptr;
    engine::anim::Animator* _anim = nullptr;
    float _flyDuration = 0;
    engine::ui::RectTransform* _rect = nullptr;
    float progress = 0;
    engine::Vector2 endPos;
    float a = 0;
    float c = 0;
    bool straight = false;
    engine::anim::AnimationCurve curve;
    std::function<void()> onComplete;
};

class PropFlyDestinationAnchor : public engine::Component {
public:
    static constexpr float GrowSeconds = 0.2f;
    static constexpr float HoldSeconds = 0.5f;
    static constexpr float MoveSeconds = 0.7f;

    class PropFlyParam {
    public:
        PropFlyParam(engine::GameObject* flyGo, PushRewardInfo::PropFlyDestinationInfo destinationInfo,
                     std::function<void(engine::GameObject&)> onFlyStart, std::function<void()> onFlyDone,
                     bool holdBeforeFly)
            : FlyGo(flyGo), DestinationInfo(std::move(destinationInfo)), OnFlyStart(std::move(onFlyStart)),
              OnFlyDone(std::move(onFlyDone)), HoldBeforeFly(holdBeforeFly) {}
        engine::Ref<engine::GameObject> FlyGo;
        PushRewardInfo::PropFlyDestinationInfo DestinationInfo;
        std::function<void(engine::GameObject&)> OnFlyStart;
        std::function<void()> OnFlyDone;
        bool HoldBeforeFly = false;
    };
    using PropFlyParamPtr = std::shared_ptr<PropFlyParam>;
    // A special flight, from the first scale-up on.
    using PropFlyController = std::function<engine::Routine(const PropFlyParam&, engine::anim::Tween&,
                                                            engine::GameObject& flyGO, engine::Transform& flyTrans)>;

    void OnEnable() override;
    void OnDisable() override;

    void SetParam(std::string param, std::function<void()> onFlyDone, PropFlyController specialFlyController = {});
    engine::Routine Fly(PropFlyParamPtr flyParam, engine::anim::Tween tween);
    static engine::Routine SpecialFly_DropDown(const PropFlyParam& flyParam, engine::anim::Tween& tween,
                                               engine::GameObject& flyGO, engine::Transform& flyTrans);
    bool Matches(const PushRewardInfo::PropFlyDestinationInfo& info) const;

    // Set on the asset.
    PushRewardInfo::PropFlyDestination _destination = PushRewardInfo::PropFlyDestination::None;
    float _invokeDoneAheadTime = 0;

private:
    void OnPropFly(const std::any& payload);
    void OnRewardPropFly(const std::any& payload);
    engine::Routine PropFly(PropFlyParamPtr param);
    engine::Routine PlayRewardFly(PushRewardShowParamPtr param);

    std::string _destinationParam;
    std::function<void()> _onFlyDone;
    PropFlyController _flyController;
};

class PropSpineController : public engine::Component {
public:
    void OnEnable() override { Play(spineNameOnEnginePrefab); }
    void Play(const std::string& spineName);

    std::string spineNameOnEnginePrefab;
};

}  // namespace game
