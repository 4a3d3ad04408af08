#include "screens/reward/PropFlyAnimation.h"

#include <algorithm>
#include <cmath>

#include "assets/AudioPlayer.h"
#include "assets/CurveRecord.h"
#include "assets/DynamicSpine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/reward/PropertyUtils.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"

namespace game {

// ---- the flying icon ----

void PropFlyAnimation::Awake() {
    _rect = gameObject().GetComponent<engine::ui::RectTransform>();
    _anim = gameObject().GetComponent<engine::anim::Animator>();
    if (_anim) _anim->set_enabled(false);
    if (engine::Transform* icon = transform().Find("Icon")) _iconImage = icon->gameObject().GetComponent<engine::ui::Image>();
    if (!_iconImage) _iconImage = gameObject().GetComponent<engine::ui::Image>();
    GameCanvas* canvas = Global::Canvas();
    if (canvas && canvas->DynamicContent1) transform().SetParent(&canvas->DynamicContent1->transform(), false);
    if (_rect) _rect->set_anchoredPosition(StartPos);
}

void PropFlyAnimation::SetImage(const RewardCollectEffect::PropertyIconFlyParam& param, const RewardDetailPtr& reward,
                                bool isFirst) {
    _flyDuration = param.FlyDuration;
    if (_iconImage) {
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
    if (isFirst)
        transform().SetAsLastSibling();
    else
        transform().SetSiblingIndex(std::max(0, layer->childCount() - 2));
}

void PropFlyAnimation::PlayFly(engine::Transform* destinationTrans, std::function<void()> onCompleteAction) {
    onComplete = std::move(onCompleteAction);
    engine::Transform* parent = transform().parent();
    const engine::Vector3 target = destinationTrans ? destinationTrans->position() : transform().position();
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(target) : target;
    endPos = {local.x, local.y};
    if (_rect) _rect->set_anchoredPosition(StartPos);
    // At x = 0 the parabola y = c + a x^2 cannot reach the target: fly straight.
    straight = std::abs(endPos.x) < 1e-4f;
    a = straight ? 0 : (endPos.y - StartPos.y) / (endPos.x * endPos.x);
    c = StartPos.y;
    progress = 0;
    curve = CurveRecord::GetCurve(FlyCurveName);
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
    if (_rect) _rect->set_anchoredPosition(endPos);
    if (_anim) _anim->set_enabled(true);
    engine::Destroy(&gameObject(), DestroyDelay);
    if (onComplete) onComplete();
}

void PropSpineController::Play(const std::string& spineName) {
    if (spineName.empty()) return;
    StartRoutine(DynamicSpine::PlayCommonRewardSpine(gameObject(), spineName));
}

}  // namespace game
