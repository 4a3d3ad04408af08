/*
 * Flies copies of reward icons to this component's place on screen. An event reaches a handler,
 * Matches decides whether the icon belongs here, and Fly clones it, grows it, moves it to the
 * anchor's origin and calls the callback given to SetParam. Both handlers hand their routine to
 * DisableInputUntil. Object references are tested again after waits, because scene objects can be
 * destroyed while a routine is suspended.
 */
#include "features/reward/PropFlyDestinationAnchor.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/ui/Graphic.h"
#include "features/reward/RewardItem.h"
#include "state/GameStateUtils.h"

namespace game {

// Both subscriptions are tied to WhileEnabled, so there is no matching removal to keep in step.
void PropFlyDestinationAnchor::OnEnable() {
    EventCenter::AddListener(EventNames::SpriteFly, {this, &PropFlyDestinationAnchor::OnPropFly}, WhileEnabled());
    EventCenter::AddListener(EventNames::OnGainPushReward, {this, &PropFlyDestinationAnchor::OnRewardPropFly},
                             WhileEnabled());
}

// Leaving out specialFlyController clears an earlier one, so later flights take the standard path.
// _onFlyDone is read when a flight ends, so a change also affects icons already under way.
void PropFlyDestinationAnchor::SetParam(std::string param, std::function<void()> onFlyDone,
                                        PropFlyController specialFlyController) {
    _destinationParam = std::move(param);
    _onFlyDone = std::move(onFlyDone);
    _flyController = std::move(specialFlyController);
}

// An icon without a parameter fits every anchor of its kind, so several anchors can each fly their
// own copy.
bool PropFlyDestinationAnchor::Matches(const PushRewardInfo::PropFlyDestinationInfo& info) const {
    return info.Destination == _destination && (info.Param.empty() || info.Param == _destinationParam);
}

void PropFlyDestinationAnchor::OnPropFly(const PropFlyParamPtr& param) {
    if (!param) return;
    GameStateUtils::DisableInputUntil(PropFly(param));
}

engine::Routine PropFlyDestinationAnchor::PropFly(PropFlyParamPtr param) {
    if (!Matches(param->DestinationInfo)) co_return;
    co_await Fly(param, {});
    // Also reached when Fly left early because the source icon was gone.
    if (param->OnFlyDone) param->OnFlyDone();
}

void PropFlyDestinationAnchor::OnRewardPropFly(const PushRewardShowParamPtr& param) {
    if (!param) return;
    GameStateUtils::DisableInputUntil(PlayRewardFly(param));
}

engine::Routine PropFlyDestinationAnchor::PlayRewardFly(PushRewardShowParamPtr param) {
    engine::Ref<PropFlyDestinationAnchor> self(this);
    const std::size_t count = param->infoList.size();
    for (std::size_t i = 0; i < count && self; ++i) {
        const PushRewardInfoPtr& info = param->infoList[i];
        if (!Matches(info->FlyDestination)) continue;
        engine::GameObject* icon =
            info->rewardItem && info->rewardItem->iconImage ? &info->rewardItem->iconImage->gameObject() : nullptr;
        // Started without awaiting, so the flights overlap, their starts spread over successive
        // frames.
        if (icon)
            StartRoutine(Fly(std::make_shared<PropFlyParam>(icon, info->FlyDestination, nullptr, nullptr, false), {}));
        co_await engine::NextFrame{};
    }
    co_await engine::Seconds{MoveSeconds};
}

engine::Routine PropFlyDestinationAnchor::Fly(PropFlyParamPtr flyParam, engine::anim::Tween tween) {
    engine::Ref<PropFlyDestinationAnchor> self(this);
    engine::GameObject* source = flyParam->FlyGo.get();
    if (!source) co_return;
    engine::GameObject* copy = engine::Instantiate(*source);
    copy->SetActive(true);
    if (auto* animator = copy->GetComponent<engine::anim::Animator>()) animator->set_enabled(false);
    engine::GameObject* holder = engine::GameObject::Create("PropFlyHolder");
    copy->transform().SetParent(&holder->transform(), false);
    copy->transform().set_localPosition({});
    // The holder becomes a child of the anchor first and then takes the icon's world position, so
    // the flight starts at the icon and local zero is the anchor itself.
    holder->transform().SetParent(&transform(), false);
    holder->transform().set_position(source->transform().position());
    holder->transform().set_rotation(engine::Quaternion::identity());
    engine::Ref<engine::Transform> holderTrans(&holder->transform());
    if (_flyController) {
        // The wait below counts from the controller's return, so a controller returns once its
        // move has started, as SpecialFly_DropDown does.
        co_await _flyController(*flyParam, tween, *holder, holder->transform());
    } else {
        engine::anim::Tween grow = engine::anim::TweenScale(holder->transform(), 1.5f, GrowSeconds);
        const engine::Until grown{[grow] { return !grow.IsActive(); }};
        co_await grown;
        if (flyParam->HoldBeforeFly) co_await engine::Seconds{HoldSeconds};
        if (holderTrans) {
            engine::anim::TweenScale(*holderTrans, 0.5f, MoveSeconds);
            AudioPlayer::Play("PieceGet.mp3");
            engine::anim::TweenLocalMove(*holderTrans, engine::Vector3::zero(), MoveSeconds)
                .SetEase(engine::anim::Ease::InCubic)
                .OnComplete([holderTrans] {
                    if (holderTrans) engine::Destroy(&holderTrans->gameObject());
                });
        }
    }
    // With _invokeDoneAheadTime at 0.2 the wait is 0.7 - 0.2 = 0.5 seconds, so the callback comes
    // before the icon lands; values above 0.7 give no wait.
    co_await engine::Seconds{std::max(0.0f, MoveSeconds - _invokeDoneAheadTime)};
    if (self && _onFlyDone) _onFlyDone();
}

engine::Routine PropFlyDestinationAnchor::SpecialFly_DropDown(const PropFlyParam& /*flyParam*/,
                                                              engine::anim::Tween& /*tween*/, engine::GameObject& /*flyGO*/,
                                                              engine::Transform& flyTrans) {
    engine::Ref<engine::Transform> trans(&flyTrans);
    engine::anim::Tween grow = engine::anim::TweenScale(flyTrans, 1.5f, GrowSeconds);
    const engine::Until grown{[grow] { return !grow.IsActive(); }};
    co_await grown;
    if (!trans) co_return;
    engine::anim::TweenScale(*trans, 0.5f, MoveSeconds);
    AudioPlayer::Play("PieceGet.mp3");
    // The two eases bend the path: halfway through the time x has covered about 71 percent and y
    // 12.5 percent, so the icon goes sideways first and then drops. Both tweens last equally long,
    // so y's completion alone destroys the holder.
    engine::anim::TweenLocalMoveX(*trans, 0, MoveSeconds).SetEase(engine::anim::Ease::OutSine);
    engine::anim::TweenLocalMoveY(*trans, 0, MoveSeconds).SetEase(engine::anim::Ease::InCubic).OnComplete([trans] {
        if (trans) engine::Destroy(&trans->gameObject());
    });
}

}  // namespace game
