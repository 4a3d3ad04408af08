/*
 * Drives two hand pointers that appear after a delay and then sit on a target. A show call stores
 * the target and a show time, Update switches the hand object on once the clock has passed that
 * time, and Place moves it when the target's position differs from the one last placed. Hiding
 * just sets the show time to GuideFinger::HiddenTime, so the hand leaves the screen at the next
 * Update.
 */
#include "screens/guide/GuideHands.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "features/guide/GuideAudioPlayer.h"
#include "screens/guide/UIGuide.h"

namespace game {

namespace {

// Stands for "not placed yet". It differs from any ordinary target position, so the comparison in
// Place fails and the hand is placed afresh.
constexpr engine::Vector3 Unplaced{-1000, -1000, -1000};

// A world point of a UI rectangle on the screen: through its canvas's camera, or as it is
// on an overlay canvas.
engine::Vector3 ScreenOfUi(const engine::ui::RectTransform& rect, engine::Vector3 world) {
    // Without a canvas there is no camera to project through, and the world point is taken as a
    // screen point already.
    auto* canvas = rect.gameObject().GetComponentInParent<engine::ui::Canvas>();
    engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    return camera ? camera->WorldToScreenPoint(world) : world;
}

engine::Vector3 ScreenOfScene(engine::Vector3 world) {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

}  // namespace

// ---- the long press ----

void GuideLongPress::Awake() {
    // The header gives this field no starting value, so it has to be set before hidden() or Update
    // reads it.
    _showTime = GuideFinger::HiddenTime;
    if (engine::Transform* t = transform().Find("Hand")) _content = t;
    if (_content) _content->gameObject().SetActive(false);
}

void GuideLongPress::ShowFinger(GuideTargetID key, float delay) {
    if (const GuideTarget* target = GuideMgr::Instance().GetTarget(key)) {
        _target = *target;
    } else {
        _target.reset();
    }
    // A new target may stand exactly where the last one stood; without this reset Place would skip
    // it and leave the old offset in use.
    _targetPosition = Unplaced;
    _showTime = engine::Time::time() + delay;
}

void GuideLongPress::Hide() { _showTime = GuideFinger::HiddenTime; }
bool GuideLongPress::hidden() const { return _showTime == GuideFinger::HiddenTime; }
void GuideLongPress::PlayAudio(const std::string& name) { GuideAudioPlayer::Instance().PlayAudio(name, 0.5f); }

void GuideLongPress::Update() {
    // The comparison is strict: shown at time 10 with a delay of 0.5, the hand appears in the
    // first frame later than 10.5, and with no delay in the first frame later than 10.
    const bool visible = !hidden() && engine::Time::time() > _showTime;
    if (visible != _visible) {
        _visible = visible;
        if (_content) _content->gameObject().SetActive(visible);
        _targetPosition = Unplaced;
    }
    // Placed after the switch above, because Place ignores a hand that is inactive.
    Place();
}

void GuideLongPress::Place() {
    if (!_target || !_target->transform || !_content || !_content->gameObject().activeInHierarchy()) return;
    engine::Transform* target = _target->transform.get();
    if (target->position() == _targetPosition) return;
    engine::Vector3 screen;
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(_target->rectTransform.get())) {
        const engine::Vector2 c = rect->rect().center();
        // The offset is added before TransformPoint, so it grows with the target: an offset of 10
        // on a target scaled by 2 moves the hand 20 world units.
        screen = ScreenOfUi(*rect, rect->TransformPoint({c.x + _target->screenOffset.x, c.y + _target->screenOffset.y, 0}));
    } else {
        // The offset in the target's own place, through its parent.
        const engine::Vector3 local = target->localPosition();
        const engine::Vector3 shifted{local.x + _target->screenOffset.x, local.y + _target->screenOffset.y, local.z};
        // A target without a parent has its local position as its world position, so the shifted
        // point is used directly.
        screen = ScreenOfScene(target->parent() ? target->parent()->TransformPoint(shifted) : shifted);
    }
    _content->set_position({screen.x, screen.y, 0});
    _content->set_localScale({_ingerScale, _ingerScale, _ingerScale});
    _targetPosition = target->position();
}

// ---- the click ----

void GuideClick::Awake() {
    showTime = GuideFinger::HiddenTime;
    if (engine::Transform* t = transform().Find("Hand")) content = t;
    if (content) content->gameObject().SetActive(false);
}

void GuideClick::Show(GuideClickTarget target, float showDelay) {
    mTarget = std::move(target);
    targetPosition = Unplaced;
    Show(showDelay);
}

// Keeps the target of the earlier call, so a hidden hand can come back on the same spot.
void GuideClick::Show(float delay) { showTime = engine::Time::time() + delay; }
void GuideClick::Hide() { showTime = GuideFinger::HiddenTime; }
bool GuideClick::hidden() const { return showTime == GuideFinger::HiddenTime; }
void GuideClick::PlayAudio(const std::string& name) { GuideAudioPlayer::Instance().PlayAudio(name, 0); }

void GuideClick::Update() {
    const bool visible = !hidden() && engine::Time::time() > showTime;
    if (visible != mVisible) {
        mVisible = visible;
        if (content) content->gameObject().SetActive(visible);
        targetPosition = Unplaced;
    }
    Place();
}

void GuideClick::Place() {
    if (!mTarget || !mTarget->transform || !content || !content->gameObject().activeInHierarchy()) return;
    engine::Transform* target = mTarget->transform.get();
    if (target->position() == targetPosition) return;
    const engine::Vector3 offset = mTarget->localOffset;
    engine::Vector3 screen;
    // Unlike the long press, the cast is on the transform itself, since GuideClickTarget carries
    // no separate rectangle.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(target)) {
        const engine::Vector2 c = rect->rect().center();
        screen = ScreenOfUi(*rect, rect->TransformPoint({c.x + offset.x, c.y + offset.y, offset.z}));
    } else {
        const engine::Vector3 local = target->localPosition();
        const engine::Vector3 shifted{local.x + offset.x, local.y + offset.y, local.z + offset.z};
        screen = ScreenOfScene(target->parent() ? target->parent()->TransformPoint(shifted) : shifted);
    }
    content->set_position({screen.x, screen.y, 0});
    content->set_localScale({mTarget->scale, mTarget->scale, mTarget->scale});
    targetPosition = target->position();
}

}  // namespace game
