/*
 * Shows the bet multiple beside an icon and drops that icon onto a target point when a BetGainDrop
 * event arrives. OnOpen sets the number and the resting place, and OnWinEnable listens for the
 * event while the window is enabled. OnDrop converts the target into this window's space, and Drop
 * moves the icon, calls the event's callback and closes the window.
 */
#include "screens/slot/UIBetGainAnim.h"

#include <string>

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/slot/BetData.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "ui/WindowManager.h"

namespace game::slot {

void UIBetGainAnim::Open() { BetData::OpenGainAnim(); }

void UIBetGainAnim::RemapReferences(const engine::CloneMap& map) {
    _transNum = map.Map(_transNum.get());
    _transIcon = map.Map(_transIcon.get());
    _txtMultiple = map.Map(_txtMultiple.get());
}

void UIBetGainAnim::OnWinEnable() {
    transform().SetAsFirstSibling();
    EventCenter::AddListener(EventNames::BetGainDrop, {this, &UIBetGainAnim::OnDrop}, WhileEnabled());
}

void UIBetGainAnim::OnOpen(const std::any& /*openParams*/) {
    const std::int32_t multiple = BetData::Multiple();
    // A multiple of 1 or less gains nothing, so the window closes before any part is set.
    if (multiple < 2) {
        CloseWithoutParam();
        return;
    }
    if (_txtMultiple) _txtMultiple->set_text(std::to_string(multiple));
    if (_transIcon) {
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform());
        const float height = rect ? rect->rect().height : 0;
        // Measured down from the top edge: a window 1280 high gives 640 - 170 = 470 above the
        // middle.
        _transIcon->set_anchoredPosition({0, height / 2 - 170});
    }
}

void UIBetGainAnim::OnDrop(const UIBetDropParam& param) {
    AudioPlayer::Play("BetGain.mp3");
    // Scene point -> screen -> the UI camera's world -> this window's space.
    engine::Vector3 point = param.TarWorldPos;
    GameCamera* gameCamera = Global::Camera();
    if (engine::Camera* camera3D = gameCamera ? gameCamera->CameraComponent() : nullptr) {
        point = camera3D->WorldToScreenPoint(point);
        if (engine::Camera* uiCamera = Global::UiCamera()) point = uiCamera->ScreenToWorldPoint(point);
    }
    const engine::Vector3 local = transform().InverseTransformPoint(point);
    // A new event replaces a fall still under way, so a single routine moves the icon.
    _drop.Stop();
    _drop = StartRoutine(Drop({local.x, local.y}, param.OnDropFinish));
}

// Linear across, squared down: the icon falls.
engine::Routine UIBetGainAnim::Drop(engine::Vector2 target, std::function<void()> onDropFinish) {
    const engine::Vector2 start = _transIcon ? _transIcon->anchoredPosition() : engine::Vector2{};
    float elapsed = 0;
    while (elapsed < DropSeconds) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        // Held at 1 on the last frame, so a long frame still lands exactly on the target. At 0.2 s
        // t is 0.5: half the way across, a quarter of the way down.
        const float t = elapsed >= DropSeconds ? 1.0f : elapsed / DropSeconds;
        if (_transIcon)
            _transIcon->set_anchoredPosition(
                {start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t * t});
    }
    // Called before the close, and also without an icon, after the same delay, so the sender's
    // follow-up does not depend on the picture.
    if (onDropFinish) onDropFinish();
    CloseWithoutParam();
}

}  // namespace game::slot
