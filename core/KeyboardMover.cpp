/*
 * Lifts a UI root while the soft keyboard covers part of the screen and lowers it again
 * afterwards. Update compares the platform's status for the input field with the last one recorded
 * and calls MoveUI, which changes the move status, plays the sounds and starts the tween. The move
 * status goes from UnMove through WaitMove to HasMoved, and returns to UnMove with any keyboard
 * status but Visible.
 */
#include "core/KeyboardMover.h"

#include <algorithm>

#include "core/Config.h"
#include "core/IScreenLayers.h"
#include "core/ISoundPlayer.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/UIUtils.h"
#include "core/Utils.Scene.h"
#include "engine/Remap.h"
#include "engine/anim/Tween.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace game {

std::string_view ToString(KeyboardMover::MoveStatus status) {
    switch (status) {
        case KeyboardMover::MoveStatus::UnMove: return "UnMove";
        case KeyboardMover::MoveStatus::WaitMove: return "WaitMove";
        case KeyboardMover::MoveStatus::HasMoved: return "HasMoved";
    }
    return "UnMove";
}

std::string_view ToString(KeyboardMover::KeyboardStatus status) {
    switch (status) {
        case KeyboardMover::KeyboardStatus::Visible: return "Visible";
        case KeyboardMover::KeyboardStatus::Done: return "Done";
        case KeyboardMover::KeyboardStatus::Canceled: return "Canceled";
        case KeyboardMover::KeyboardStatus::LostFocus: return "LostFocus";
    }
    return "Done";
}

namespace {

void MoveTo(engine::ui::RectTransform* root, float y) {
    if (!root) return;
    // Stops the tween under way first, so that two tweens do not pull the root to different
    // heights. The target x is 0, so the root is expected to rest at the origin.
    engine::anim::Tweens::Kill(root);
    engine::ui::TweenAnchorPos(*root, {0, y}, KeyboardMover::TweenDuration).SetEase(engine::anim::Ease::Linear);
}

}  // namespace

void KeyboardMover::set_Status(MoveStatus value) {
    // Logged before the assignment, while the old value is still there.
    KTDebug::LogInfoFormat(DebugTag, false,
                           "Set status oldValue = {0}, newValue = {1}, _keyboardStatus = {2}, KeyboardHeight = {3}",
                           ToString(_moveStatus), ToString(value), ToString(_keyboardStatus), KeyboardHeight());
    _moveStatus = value;
}

float KeyboardMover::KeyboardHeight() const { return platform::ISoftKeyboard::Instance()->AreaHeight(); }

float KeyboardMover::GetMoveHeight(float keyboardHeight) const {
    float offset = 0;
    if (_offsetSetter) _offsetSetter(offset);
    const engine::ui::RectTransform* popup = Services::Get<IScreenLayers>().PopupCanvas();
    // Without the popup canvas, its designed height.
    const float p = popup ? popup->rect().height : Config::ReferenceResolution.y;
    const float s = Utils::GetResolution().y;
    // A screen of no height (not set up yet) covers nothing rather than lifting by infinity.
    const float covered = s > 0 ? keyboardHeight / s * p : 0.0f;
    return std::max(0.0f, covered + Margin - offset);
}

void KeyboardMover::MoveUI(KeyboardStatus status) {
    _keyboardStatus = status;
    if (status != KeyboardStatus::Visible) {
        set_Status(MoveStatus::UnMove);
        // Forgetting the height lets the next showing move the root even if it computes the same
        // height as before.
        _height = 0;
        MoveTo(_root.get(), 0);
        Services::Get<ISoundPlayer>().PlaySound(HideSound);
        return;
    }
    // The show sound plays once per showing, since later calls find the status already advanced.
    // With a height above 0, the same call goes on to HasMoved.
    if (_moveStatus == MoveStatus::UnMove) {
        KTDebug::LogInfo(DebugTag, "AudioPlayer.Play(AudioNames.PanelShow)");
        Services::Get<ISoundPlayer>().PlaySound(ShowSound);
        set_Status(MoveStatus::WaitMove);
    }
    const float k = KeyboardHeight();
    if (k > 0 && _moveStatus != MoveStatus::HasMoved) set_Status(MoveStatus::HasMoved);
    const float h = GetMoveHeight(k);
    // Update calls this again while the keyboard stays up; restarting the tween for an unchanged
    // target would keep resetting its progress.
    if (h != _height) {
        _height = h;
        MoveTo(_root.get(), h);
    }
}

// Points a cloned mover at the clone's own root and field, so it does not move the original's.
void KeyboardMover::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _root);
    engine::Remap(map, _inputField);
}

void KeyboardMover::Awake() {
    if (!_inputField) set_enabled(false);
}

void KeyboardMover::Update() {
    if (!_inputField) return;
    auto keyboard = platform::ISoftKeyboard::Instance();
    const auto k = keyboard->StatusFor(_inputField.get());
    if (!k) {
        // The keyboard no longer serves this field. MoveUI resets the move status, so the lowering
        // happens once.
        if (_moveStatus != MoveStatus::UnMove) MoveUI(KeyboardStatus::Done);
        return;
    }
    switch (_keyboardStatus) {
        case KeyboardStatus::LostFocus:
            if (*k == KeyboardStatus::Visible) {
                // LostFocus also serves as a waiting state: a visible keyboard lifts the root only
                // once its area has a height.
                if (KeyboardHeight() > 0) MoveUI(KeyboardStatus::Visible);
            } else {
                MoveUI(*k);
            }
            break;
        case KeyboardStatus::Visible:
            if (KeyboardHeight() > 0) {
                // Repeated while the area has a height, so the root follows a keyboard that
                // changes size.
                MoveUI(KeyboardStatus::Visible);
            } else {
                KTDebug::LogInfoFormat(DebugTag, false, "_moveStatus = {0}, KeyboardHeight = {1}", ToString(_moveStatus),
                                       KeyboardHeight());
                // Closes the keyboard only if its area had appeared and is now gone. The test has
                // to precede MoveUI, which resets the move status.
                if (_moveStatus == MoveStatus::HasMoved) keyboard->Close();
                MoveUI(KeyboardStatus::LostFocus);
            }
            break;
        case KeyboardStatus::Done:
        case KeyboardStatus::Canceled:
            if (*k == _keyboardStatus) break;
            // With no area yet, a newly visible keyboard is recorded as LostFocus, and the case
            // above lifts the root when the height arrives.
            if (KeyboardHeight() <= 0) MoveUI(KeyboardStatus::LostFocus);
            else MoveUI(*k);
            break;
    }
}

}  // namespace game
