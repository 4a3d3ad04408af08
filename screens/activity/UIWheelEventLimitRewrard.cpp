/*
 * Pops a reward badge in and out by tweening its scale, and refreshes a countdown text once a
 * second while the matching activity lasts. Show binds the reward, starts the scale-up, listens
 * for camera changes and starts the countdown routine, which calls Hide itself once the activity
 * is missing or inactive. The scale tweens all carry the transform as their target, so each new
 * one can first kill the one before it.
 */
#include "screens/activity/UIWheelEventLimitRewrard.h"

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "core/Utils.Time.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/GameCamera.h"

namespace game::activity {

void UIWheelEventLimitRewrard::Init() {
    if (_inited) return;
    _inited = true;
    // Read before the next line zeroes the scale: this is the size that Show and OnCameraStatus
    // grow back to.
    _originScale = transform().localScale().x;
    transform().set_localScale(engine::Vector3::zero());
    if (engine::Transform* reward = transform().Find("Reward")) _rewardItem = &RewardPreviewItem::Of(reward->gameObject());
    if (engine::Transform* text = transform().Find("Countdown/Text"))
        _countdownText = text->gameObject().GetComponent<engine::ui::Text>();
    gameObject().SetActive(false);
}

void UIWheelEventLimitRewrard::OnComponentDestroy() {
    engine::anim::Tweens::Kill(&transform());
}

void UIWheelEventLimitRewrard::Show(RewardDetailPtr reward) {
    Init();
    // On a first call Init has just deactivated the object, so Hide returns at once; on later
    // calls it plays the shrink.
    if (!reward || reward->PropertyKey().empty()) {
        Hide();
        return;
    }
    gameObject().SetActive(true);
    if (_rewardItem) _rewardItem->SetItem(reward);
    engine::anim::Tweens::Kill(&transform());
    engine::anim::TweenScale(transform(), _originScale, ScaleDuration).SetEase(engine::anim::Ease::OutBack).SetTarget(&transform());
    EventCenter::AddListener(EventNames::CameraStatus, {this, &UIWheelEventLimitRewrard::OnCameraStatus}, this);
    UpdateCountdown();
    // Show can be called again while the badge is up, so a running routine is kept and not
    // doubled.
    if (!_countdown.IsRunning()) _countdown = StartRoutine(Countdown());
}

void UIWheelEventLimitRewrard::Hide() {
    if (!gameObject().activeSelf()) return;
    engine::anim::Tweens::Kill(&transform());
    engine::Ref<engine::GameObject> go(&gameObject());
    // The shrink takes 0.6 s, twice ScaleDuration, and the object is deactivated only at its end.
    // The lambda holds a Ref because the object may be gone by then.
    engine::anim::TweenScale(transform(), 0.0f, 0.6f)
        .SetEase(engine::anim::Ease::InBack)
        .SetTarget(&transform())
        .OnComplete([go] {
            if (go) go->SetActive(false);
        });
}

void UIWheelEventLimitRewrard::UpdateCountdown() {
    ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
    ActivityDataPtr limited = registry ? registry->GetActDataByID(ActivityName::WheelLimitedTime) : nullptr;
    if (_countdownText && limited) _countdownText->set_text(Utils::GetCountdownString(limited->LeftSecond(), "hh:mm:ss"));
}

engine::Routine UIWheelEventLimitRewrard::Countdown() {
    while (true) {
        ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
        ActivityDataPtr limited = registry ? registry->GetActDataByID(ActivityName::WheelLimitedTime) : nullptr;
        if (!limited || !limited->IsActive()) {
            Hide();
            co_return;
        }
        UpdateCountdown();
        co_await engine::Seconds{1};
    }
}

void UIWheelEventLimitRewrard::OnCameraStatus(const CameraStatus& status) {
    if (!gameObject().activeSelf()) return;
    const bool wheel = status == CameraStatus::Wheel;
    engine::anim::Tweens::Kill(&transform());
    // Only the scale changes here. The object stays active away from the wheel view, so the next
    // change to Wheel passes the check above and grows it back.
    engine::anim::TweenScale(transform(), wheel ? _originScale : 0.0f, ScaleDuration)
        .SetEase(wheel ? engine::anim::Ease::OutBack : engine::anim::Ease::InBack)
        .SetTarget(&transform());
}

}  // namespace game::activity
