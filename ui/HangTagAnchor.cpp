/*
 * Clones a tag prefab under the anchor in Awake and moves the tag by tweening the height of the
 * clone's rect, while Update swings that same rect. Init has to run before ShowTag, because the
 * window rect it stores goes into the drop distance. Without a prefab there is no rect, and
 * showing, hiding and swinging all return early.
 */
#include "ui/HangTagAnchor.h"

#include <cmath>

#include "state/Global.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Time.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITweens.h"
#include "ui/GameCanvas.h"

namespace game {

namespace {
// Ends when the tween completes or goes inactive, so killing a tween also releases the routine
// waiting on it.
engine::Routine WaitFor(engine::anim::Tween tween) {
    while (tween.IsActive() && !tween.IsComplete()) co_await engine::NextFrame{};
}
}  // namespace

void HangTagAnchor::Awake() {
    if (!_prefab) return;
    engine::GameObject* copy = engine::Instantiate(*_prefab, &transform());
    _itemRectTrans = dynamic_cast<engine::ui::RectTransform*>(&copy->transform());
    if (engine::Transform* tag = copy->transform().Find("Tag")) {
        _tagRect = dynamic_cast<engine::ui::RectTransform*>(tag);
        if (auto* button = tag->gameObject().GetComponent<engine::ui::Button>())
            button->onClick().AddListener([this] { OnClickTag(); });
        // SetNativeSize may change the tag's height, so this must come before TagHeight is read
        // for the hidden position below.
        if (_tagSprite)
            if (auto* image = tag->gameObject().GetComponent<engine::ui::Image>()) {
                image->set_sprite(_tagSprite);
                image->SetNativeSize();
            }
    }
    if (_ropeSprite)
        if (engine::Transform* rope = copy->transform().Find("Rope"))
            if (auto* image = rope->gameObject().GetComponent<engine::ui::Image>()) image->set_sprite(_ropeSprite);
    // The rope pulled up: the tag waits out of view.
    if (_itemRectTrans) _itemRectTrans->set_sizeDelta({0, -TagHeight()});
}

float HangTagAnchor::TagHeight() const { return _tagRect ? _tagRect->rect().height : 0; }

void HangTagAnchor::Init(engine::Rect winRect, std::function<void()> onClickTag) {
    _winRect = winRect;
    _onClickAction = std::move(onClickTag);
}

void HangTagAnchor::OnClickTag() {
    if (_onClickAction) _onClickAction();
}

engine::Routine HangTagAnchor::ShowTag(float delay) {
    if (delay > 0) co_await engine::Seconds{delay};
    transform().SetAsLastSibling();
    if (!_itemRectTrans) co_return;
    _itemRectTrans->set_localRotation(engine::Quaternion::identity());
    float layerHeight = _winRect.height;
    if (GameCanvas* canvas = Global::Canvas(); canvas && canvas->Popup)
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&canvas->Popup->transform()))
            layerHeight = rect->rect().height;
    // Half the height difference is added because the popup layer may be taller than the window:
    // offset 100, layer 1920 and window 1200 give 100 + 360 = 460. With no popup layer the
    // difference is 0 and only the offset remains.
    const float drop = _showOffsetY + (layerHeight - _winRect.height) * 0.5f;
    co_await WaitFor(engine::ui::TweenSizeDelta(*_itemRectTrans, {0, drop}, MoveSeconds).SetEase(engine::anim::Ease::OutBack));
}

engine::Routine HangTagAnchor::HideTag() {
    if (!_itemRectTrans) co_return;
    // Stops a drop still under way, so two tweens don't write the same size.
    engine::anim::Tweens::Kill(_itemRectTrans.get());
    co_await WaitFor(
        engine::ui::TweenSizeDelta(*_itemRectTrans, {0, -TagHeight()}, MoveSeconds).SetEase(engine::anim::Ease::InBack));
}

void HangTagAnchor::Update() {
    if (!_itemRectTrans) return;
    // Computed from absolute time, so the angle stays within 8 degrees either way and repeats
    // about every 3.14 seconds.
    const float angle = SwingDegrees * std::sin(SwingSpeed * engine::Time::time());
    _itemRectTrans->set_localEulerAngles({0, 0, angle});
}

void HangTagAnchor::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _prefab);
    engine::Remap(map, _itemRectTrans);
    engine::Remap(map, _tagRect);
}

}  // namespace game
