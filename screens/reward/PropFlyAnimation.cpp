/*
 * Runs one flying icon from creation to removal, and starts a skeleton animation by name. Awake
 * finds the icon's parts and moves it into the canvas layer, SetImage gives it a picture and the
 * flight time, and PlayFly aims the arc and starts it, so SetImage has to come first. Arrive ends
 * the flight.
 */
#include "screens/reward/PropFlyAnimation.h"


#include "assets/AudioPlayer.h"
#include "assets/DynamicSpine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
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
    // Kept off during the flight; Arrive enables it for the hit animation.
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
    FlyArc::Stack(transform(), isFirst);
}

void PropFlyAnimation::PlayFly(engine::Transform* destinationTrans, std::function<void()> onCompleteAction) {
    onComplete = std::move(onCompleteAction);
    _arc.Aim(transform(), destinationTrans, StartPos, FlyCurveName);
    if (_rect) _rect->set_anchoredPosition(StartPos);
    _arc.Fly(*this, _rect, _flyDuration, [this] { Arrive(); });
}

void PropFlyAnimation::Arrive() {
    AudioPlayer::Play("WheelEventHit.mp3");
    // Step draws the position of the update before, so the last update leaves the icon short of
    // the target; this puts it exactly there.
    if (_rect) _rect->set_anchoredPosition(_arc.End());
    if (_anim) _anim->set_enabled(true);
    // The delay leaves time for the hit animation to show; `onComplete` still runs now, at the
    // moment of arrival.
    engine::Destroy(&gameObject(), DestroyDelay);
    if (onComplete) onComplete();
}

void PropSpineController::Play(const std::string& spineName) {
    // An empty name starts nothing, so a controller enabled without a name stays idle.
    if (spineName.empty()) return;
    StartRoutine(DynamicSpine::PlayCommonRewardSpine(gameObject(), spineName));
}

}  // namespace game
