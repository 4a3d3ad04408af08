/*
 * Keeps a count of the callers that want the mask and changes the picture only when that count
 * moves between zero and above zero. Active goes through a tweened fade, ActiveImmediately
 * switches the object directly, and both share the same count and visible flag. A caller that asks
 * for the mask therefore has to release it once.
 */
#include "ui/BlackMask.h"

#include <algorithm>

#include "core/UIUtils.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITweens.h"

namespace game {

void BlackMask::OnAwake() {
    _blackImg = gameObject().GetComponentInChildren<engine::ui::Image>(true);
    UIUtils::SetAlpha(_blackImg.get(), 0);
    gameObject().SetActive(false);
}

void BlackMask::OnDestroyed() {
    if (_blackImg) engine::anim::Tweens::Kill(_blackImg.get());
}

// Two requests and one release leave 1, so the mask stays. A surplus release stops at 0 and cannot
// cancel a later request.
void BlackMask::Count(bool active) { _activeTimes = active ? _activeTimes + 1 : std::max(0, _activeTimes - 1); }

void BlackMask::Active(bool active, float alpha) {
    BlackMask* mask = Instance();
    if (!mask) return;
    mask->Count(active);
    // Stored even when the mask is already up, but a running or finished fade-in is not restarted
    // for it.
    mask->_alpha = alpha;
    mask->SetVisible(mask->_activeTimes > 0);
}

void BlackMask::ActiveImmediately(bool active) {
    BlackMask* mask = Instance();
    if (!mask) return;
    mask->Count(active);
    const bool wanted = mask->_activeTimes > 0;
    if (wanted == mask->mVisible) return;
    mask->mVisible = wanted;
    mask->gameObject().SetActive(wanted);
}

void BlackMask::SetVisible(bool value) {
    if (value == mVisible) return;
    mVisible = value;
    gameObject().SetActive(true);
    if (!_blackImg) return;
    engine::ui::Image* image = _blackImg.get();
    // A fade-out still waiting or running must not go on against the new fade-in. Hiding takes 0.4
    // + 0.3 = 0.7 seconds in all, so a new request can easily fall within it.
    engine::anim::Tweens::Kill(image);
    engine::Ref<BlackMask> self = this;
    // The mask catches touches while it is wanted, and lets them through once faded.
    engine::ui::TweenFade(*image, value ? _alpha : 0.0f, FadeDuration)
        .SetDelay(value ? 0.0f : HideDelay)
        .OnStart([self, image] {
            if (self && self->mVisible) image->set_enabled(true);
        })
        .OnComplete([self, image] {
            if (self && !self->mVisible) image->set_enabled(false);
        });
}

}  // namespace game
