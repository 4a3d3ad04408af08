#pragma once
// A screen place copies of icons fly to, for "SpriteFly" (a PropFlyParam) and
// "OnGainPushReward" (a collected push group), while enabled. Each anchor takes what
// names its kind and, when the icon names one, its parameter. The main page's entrance
// items carry one, so it sits with the push records rather than with the windows.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "core/GameComponent.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"
#include "features/reward/PushRewardInfo.h"

namespace game {

// An icon on its way to an anchor: the payload of "SpriteFly".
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

class PropFlyDestinationAnchor : public GameComponent {
public:
    static constexpr float GrowSeconds = 0.2f;
    static constexpr float HoldSeconds = 0.5f;
    static constexpr float MoveSeconds = 0.7f;

    using PropFlyParam = game::PropFlyParam;
    using PropFlyParamPtr = std::shared_ptr<PropFlyParam>;
    // A special flight, from the first scale-up on.
    using PropFlyController = std::function<engine::Routine(const PropFlyParam&, engine::anim::Tween&,
                                                            engine::GameObject& flyGO, engine::Transform& flyTrans)>;

    void OnEnable() override;

    void SetParam(std::string param, std::function<void()> onFlyDone, PropFlyController specialFlyController = {});
    engine::Routine Fly(PropFlyParamPtr flyParam, engine::anim::Tween tween);
    static engine::Routine SpecialFly_DropDown(const PropFlyParam& flyParam, engine::anim::Tween& tween,
                                               engine::GameObject& flyGO, engine::Transform& flyTrans);
    bool Matches(const PushRewardInfo::PropFlyDestinationInfo& info) const;

    // Set on the asset.
    PushRewardInfo::PropFlyDestination _destination = PushRewardInfo::PropFlyDestination::None;
    float _invokeDoneAheadTime = 0;

private:
    void OnPropFly(const PropFlyParamPtr& param);
    void OnRewardPropFly(const PushRewardShowParamPtr& param);
    engine::Routine PropFly(PropFlyParamPtr param);
    engine::Routine PlayRewardFly(PushRewardShowParamPtr param);

    std::string _destinationParam;
    std::function<void()> _onFlyDone;
    PropFlyController _flyController;
};

}  // namespace game
