/*
 * Flies reward icons to their place on the screen in two ways. PropFlyAnimation moves one icon
 * along a parabola: SetImage has to come before PlayFly, because it sets the duration, and the
 * tween then drives Step until Arrive. PropFlyDestinationAnchor listens for fly events while it is
 * enabled and, when the destination is its own, flies a copy of the source icon to itself. The
 * code after a wait or in a tween callback holds weak references, since the objects may be
 * destroyed meanwhile.
 */
#include "features/reward/PropFlyAnimation.h"

#include <algorithm>
#include <cmath>

#include "assets/AudioPlayer.h"
#include "assets/CurveRecord.h"
#include "assets/DynamicSpine.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardItem.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"

namespace game {

// ---- the flying icon ----

void PropFlyAnimation::Awake() {
    _rect = gameObject().GetComponent<engine::ui::RectTransform>();
    _anim = gameObject().GetComponent<engine::anim::Animator>();
    // Kept off during the flight, so that it cannot drive what the tween is moving; Arrive
    // switches it on.
    if (_anim) _anim->set_enabled(false);
    if (engine::Transform* icon = transform().Find("Icon")) _iconImage = icon->gameObject().GetComponent<engine::ui::Image>();
    if (!_iconImage) _iconImage = gameObject().GetComponent<engine::ui::Image>();
    GameCanvas* canvas = Global::Canvas();
    // The anchored position is relative to the parent, so the icon changes its parent before
    // StartPos is applied.
    if (canvas && canvas->DynamicContent1) transform().SetParent(&canvas->DynamicContent1->transform(), false);
    if (_rect) _rect->set_anchoredPosition(StartPos);
}

void PropFlyAnimation::SetImage(const RewardCollectEffect::PropertyIconFlyParam& param, const RewardDetailPtr& reward,
                                bool isFirst) {
    _flyDuration = param.FlyDuration;
    if (_iconImage) {
        // A given sprite wins over the reward's icon, and only the latter is shrunk to 0.3. With
        // neither, the image keeps its picture.
        if (param.FlySprite) {
            _iconImage->set_sprite(param.FlySprite);
        } else if (reward) {
            StartRoutine(PropertyUtils::SetRewardIcon(_iconImage, reward));
            _iconImage->transform().set_localScale(engine::Vector3::one() * 0.3f);
        }
        _iconImage->SetNativeSize();
    }
    engine::Transform* layer = transform().parent();
    if (!layer) return;
    // The first icon is drawn on top and later ones go just beneath the last sibling: among five
    // children, index 3. The lower bound covers an only child, where 1 - 2 would be negative.
    if (isFirst)
        transform().SetAsLastSibling();
    else
        transform().SetSiblingIndex(std::max(0, layer->childCount() - 2));
}

void PropFlyAnimation::PlayFly(engine::Transform* destinationTrans, std::function<void()> onCompleteAction) {
    onComplete = std::move(onCompleteAction);
    engine::Transform* parent = transform().parent();
    // Read before the icon is put back to StartPos: without a destination the target is the place
    // where the icon is now.
    const engine::Vector3 target = destinationTrans ? destinationTrans->position() : transform().position();
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(target) : target;
    endPos = {local.x, local.y};
    if (_rect) _rect->set_anchoredPosition(StartPos);
    // At x = 0 the parabola y = c + a x^2 cannot reach the target: fly straight.
    straight = std::abs(endPos.x) < 1e-4f;
    // Chosen so that the parabola, with its vertex at x = 0 and the start height, passes through
    // the target. From height 0 to a target at (200, 100), a is 100 / 40000 = 0.0025, and at x =
    // 100 the icon is at height 25.
    a = straight ? 0 : (endPos.y - StartPos.y) / (endPos.x * endPos.x);
    c = StartPos.y;
    progress = 0;
    curve = CurveRecord::GetCurve(FlyCurveName);
    // The tween can outlast the icon, so its callbacks test this reference before they touch any
    // member.
    engine::Ref<PropFlyAnimation> self(this);
    engine::anim::Tweens::Value<float>(0, 1, _flyDuration, [self](float v) {
        if (self) self->Step(v);
    })
        .SetEase(engine::anim::Ease::InSine)
        .OnComplete([self] {
            if (self) self->Arrive();
        });
}

void PropFlyAnimation::Step(float value) {
    const float x = StartPos.x + (endPos.x - StartPos.x) * progress;
    const float y = straight ? StartPos.y + (endPos.y - StartPos.y) * progress : c + a * x * x;
    if (_rect) _rect->set_anchoredPosition({x, y});
    progress = value;
    transform().set_localScale(engine::Vector3::one() * curve.Evaluate(value));
}

void PropFlyAnimation::Arrive() {
    AudioPlayer::Play("WheelEventHit.mp3");
    // Step places the icon by the progress of the step before, so the last step ends short of the
    // target; this puts it exactly there.
    if (_rect) _rect->set_anchoredPosition(endPos);
    if (_anim) _anim->set_enabled(true);
    // The delay leaves time for the animator just enabled. It also keeps this object alive for the
    // callback below, which runs at once and not after the removal.
    engine::Destroy(&gameObject(), DestroyDelay);
    if (onComplete) onComplete();
}

// ---- the anchors ----

void PropFlyDestinationAnchor::OnEnable() {
    EventCenter::AddListener(EventNames::SpriteFly, EventCenter::Listener(this, &PropFlyDestinationAnchor::OnPropFly));
    EventCenter::AddListener(EventNames::OnGainPushReward,
                             EventCenter::Listener(this, &PropFlyDestinationAnchor::OnRewardPropFly));
}

void PropFlyDestinationAnchor::OnDisable() {
    // Has to name the same events and methods as OnEnable, or a disabled anchor would still be
    // called.
    EventCenter::RemoveListener(EventNames::SpriteFly, EventCenter::Listener(this, &PropFlyDestinationAnchor::OnPropFly));
    EventCenter::RemoveListener(EventNames::OnGainPushReward,
                                EventCenter::Listener(this, &PropFlyDestinationAnchor::OnRewardPropFly));
}

void PropFlyDestinationAnchor::SetParam(std::string param, std::function<void()> onFlyDone,
                                        PropFlyController specialFlyController) {
    _destinationParam = std::move(param);
    _onFlyDone = std::move(onFlyDone);
    _flyController = std::move(specialFlyController);
}

// An empty parameter fits any anchor of the destination, so several may answer one event, each
// with its own copy. For an anchor set to "3", "" and "3" match and "4" does not.
bool PropFlyDestinationAnchor::Matches(const PushRewardInfo::PropFlyDestinationInfo& info) const {
    return info.Destination == _destination && (info.Param.empty() || info.Param == _destinationParam);
}

void PropFlyDestinationAnchor::OnPropFly(const std::any& payload) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing.
    const auto* param = std::any_cast<PropFlyParamPtr>(&payload);
    if (!param || !*param) return;
    GameStateUtils::DisableInputUntil(PropFly(*param));
}

engine::Routine PropFlyDestinationAnchor::PropFly(PropFlyParamPtr param) {
    if (!Matches(param->DestinationInfo)) co_return;
    // Fly returns early when the source icon is gone, and the sender's callback below still runs.
    // From there on only param is used, which the coroutine holds by value, and not the anchor.
    co_await Fly(param, {});
    if (param->OnFlyDone) param->OnFlyDone();
}

void PropFlyDestinationAnchor::OnRewardPropFly(const std::any& payload) {
    const auto* param = std::any_cast<PushRewardShowParamPtr>(&payload);
    if (!param || !*param) return;
    GameStateUtils::DisableInputUntil(PlayRewardFly(*param));
}

engine::Routine PropFlyDestinationAnchor::PlayRewardFly(PushRewardShowParamPtr param) {
    engine::Ref<PropFlyDestinationAnchor> self(this);
    const std::size_t count = param->infoList.size();
    // The anchor may be destroyed during the frame between two icons, so it is tested before each
    // entry.
    for (std::size_t i = 0; i < count && self; ++i) {
        const PushRewardInfoPtr& info = param->infoList[i];
        if (!Matches(info->FlyDestination)) continue;
        engine::GameObject* icon =
            info->rewardItem && info->rewardItem->iconImage ? &info->rewardItem->iconImage->gameObject() : nullptr;
        // Started and not awaited, so the flights overlap, each beginning a frame after the one
        // before.
        if (icon)
            StartRoutine(Fly(std::make_shared<PropFlyParam>(icon, info->FlyDestination, nullptr, nullptr, false), {}));
        co_await engine::NextFrame{};
    }
    // As the flights are not awaited, this fixed wait is what keeps the input disabled after the
    // last start. It also passes when no entry matched.
    co_await engine::Seconds{MoveSeconds};
}

engine::Routine PropFlyDestinationAnchor::Fly(PropFlyParamPtr flyParam, engine::anim::Tween tween) {
    engine::Ref<PropFlyDestinationAnchor> self(this);
    engine::GameObject* source = flyParam->FlyGo.get();
    if (!source) co_return;
    engine::GameObject* copy = engine::Instantiate(*source);
    copy->SetActive(true);
    if (auto* animator = copy->GetComponent<engine::anim::Animator>()) animator->set_enabled(false);
    // Scale and movement go to the holder, so the copy keeps its own local scale inside it.
    engine::GameObject* holder = engine::GameObject::Create("PropFlyHolder");
    copy->transform().SetParent(&holder->transform(), false);
    copy->transform().set_localPosition({});
    holder->transform().SetParent(&transform(), false);
    // Set after the change of parent, which would otherwise shift the holder. Being a child of the
    // anchor, it reaches the anchor by moving to local zero, even if the anchor moves meanwhile.
    holder->transform().set_position(source->transform().position());
    holder->transform().set_rotation(engine::Quaternion::identity());
    engine::Ref<engine::Transform> holderTrans(&holder->transform());
    // A special controller takes over the whole flight, including the removal of the holder, as
    // SpecialFly_DropDown does.
    if (_flyController) {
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
    // The move was only started above, so this counts from its beginning: with a move of 1 s and
    // 0.2 s ahead, the callback comes after 0.8 s. A lead longer than the move gives no wait.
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
    // The two axes ease differently, which bends the path: at half time x has covered about 71
    // percent of its way and y only 0.5 cubed, 12.5 percent. Both take equally long, so the end of
    // y alone removes the holder.
    engine::anim::TweenLocalMoveX(*trans, 0, MoveSeconds).SetEase(engine::anim::Ease::OutSine);
    engine::anim::TweenLocalMoveY(*trans, 0, MoveSeconds).SetEase(engine::anim::Ease::InCubic).OnComplete([trans] {
        if (trans) engine::Destroy(&trans->gameObject());
    });
}

void PropSpineController::Play(const std::string& spineName) {
    // An empty name means no spine, and what is already shown stays untouched.
    if (spineName.empty()) return;
    StartRoutine(DynamicSpine::PlayCommonRewardSpine(gameObject(), spineName));
}

}  // namespace game
