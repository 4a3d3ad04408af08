/*
 * Fills the prize slots, spins the wheel and blinks its lights with timed routines. A spin goes
 * from RotateToIndex to PlayWheel, which starts the animation, waits, turns this transform to the
 * drawn slot's angle, waits out the rest of SpinSeconds and then calls back. The lights run a loop
 * of their own and share no state with the wheel, so a caller starts and stops them separately.
 */
#include "screens/events/cashout/UIEarningOnlineWheel.h"

#include "assets/AudioPlayer.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "screens/reward/RewardPreviewItem.h"

namespace game::cashout {

void UIEarningrOnlineRotateItem::Awake() {
    _preview = engine::ComponentAt<RewardPreviewItem>(transform(), "Reward");
    if (engine::Transform* mark = transform().Find("NoReward")) _noRewardText = &mark->gameObject();
}

// A null reward shows the empty mark and hides the preview, so a slot filled again does not keep
// its old prize.
void UIEarningrOnlineRotateItem::SetRewardItem(const RewardDetailPtr& reward) {
    if (_noRewardText) _noRewardText->SetActive(!reward);
    if (_preview) {
        _preview->gameObject().SetActive(reward != nullptr);
        if (reward) _preview->SetItem(reward);
    }
}

void UIEarningOnlineWheel::RemapReferences(const engine::CloneMap& map) {
    for (auto& item : _rotateItems)
        if (auto* i = map.Map(item.get())) item = i;
    if (auto* a = map.Map(_wheelAnim.get())) _wheelAnim = a;
    if (auto* p = map.Map(_pointerRect.get())) _pointerRect = p;
}

void UIEarningOnlineWheel::InitItems(const std::vector<EarningOnlineLottery::LotteryItem>& items) {
    // Walks the slots, not the items: with 10 slots and 7 items, indices 7 to 9 get null and show
    // as empty.
    for (std::size_t i = 0; i < _rotateItems.size() && i < static_cast<std::size_t>(s_itemCount); ++i)
        if (UIEarningrOnlineRotateItem* slot = _rotateItems[i].get())
            slot->SetRewardItem(i < items.size() ? items[i].Reward : nullptr);
}

float UIEarningOnlineWheel::GoalAngle(std::int32_t Case) {
    // Ten slots share 360 degrees, so case 3 gives (3 - 1) * 36 = 72 and case 10 gives 324.
    return Case >= 1 && Case <= s_itemCount ? static_cast<float>(Case - 1) * 36.0f : 0.0f;
}

void UIEarningOnlineWheel::RotateToIndex(std::int32_t Case, std::function<void()> callBack) {
    StartRoutine(PlayWheel(GoalAngle(Case), std::move(callBack)));
}

engine::Routine UIEarningOnlineWheel::PlayWheel(float goalAngle, std::function<void()> callBack) {
    engine::Ref<UIEarningOnlineWheel> self(this);
    if (_wheelAnim) {
        _wheelAnim->set_enabled(true);
        _wheelAnim->SetTrigger("play");
    }
    co_await engine::Seconds{_rotateTime0};
    // The wheel can be destroyed during a wait, so self is tested after each one before any member
    // is touched.
    if (!self) co_return;
    engine::anim::Tween turn = engine::anim::TweenLocalRotate(transform(), {0, 0, goalAngle}, _rotateTime1);
    turn.SetEase(engine::anim::Ease::Linear);
    auto turned = [turn] { return !turn.IsActive(); };
    co_await engine::Until(turned);
    if (!self) co_return;
    // With the default times 8.6 - 2.5 - 3.5 leaves 2.6 s; if the two times use up the whole spin,
    // the callback comes at once.
    const float rest = SpinSeconds - _rotateTime0 - _rotateTime1;
    if (rest > 0) co_await engine::Seconds{rest};
    if (self && callBack) callBack();
}

void UIEarningOnlineWheel::PlayPointerAnim(float goTime, float backTime) {
    AudioPlayer::Play(PointerSound);
    if (!_pointerRect) return;
    // A kick still under way is dropped first, or two tweens would turn the same pointer.
    engine::anim::Tweens::Kill(_pointerRect.get());
    engine::Ref<engine::Transform> pointer = _pointerRect;
    engine::anim::TweenLocalRotate(*_pointerRect, {0, 0, _pointerAngle}, goTime)
        .SetEase(engine::anim::Ease::Linear)
        .OnComplete([pointer, backTime] {
            if (pointer) engine::anim::TweenLocalRotate(*pointer, {0, 0, 0}, backTime).SetEase(engine::anim::Ease::Linear);
        });
}

void UIEarningOnlineWheelLight::RemapReferences(const engine::CloneMap& map) {
    for (auto& light : _lightList)
        if (auto* l = map.Map(light.get())) light = l;
}

void UIEarningOnlineWheelLight::PlayLightAnim() {
    // Ends an earlier loop, since two at once would flip the sprites against each other.
    StopAllRoutines();
    StartRoutine(PlayAnim());
}

engine::Routine UIEarningOnlineWheelLight::PlayAnim() {
    engine::Ref<UIEarningOnlineWheelLight> self(this);
    std::size_t phase = 0;
    while (self) {
        if (_lightSprite.size() < 2) co_return;
        const std::size_t next = (phase + 1) % 2;
        // Neighbours show opposite sprites: in phase 0 even lights take sprite 0 and odd ones
        // sprite 1, then they swap.
        for (std::size_t i = 0; i < _lightList.size(); ++i)
            if (engine::ui::Image* light = _lightList[i].get()) light->set_sprite(_lightSprite[i % 2 == 0 ? phase : next]);
        phase = next;
        co_await engine::Seconds{_lightGap};
    }
}

}  // namespace game::cashout
