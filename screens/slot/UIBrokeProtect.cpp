/*
 * Plays a chest opening in three animations and, on a button press, passes the window's parameter
 * on. OnOpen holds the input and starts "box1"; its completion starts "box2", whose completion
 * starts the looping "box3" and ends the hold. The link between them is _isPlayingChestAnim: the
 * input condition reads it, so a path that ends the chain early has to clear it.
 */
#include "screens/slot/UIBrokeProtect.h"

#include "assets/AudioPlayer.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Selectable.h"
#include "state/GameStateUtils.h"

namespace game::slot {

void UIBrokeProtect::OnAwake() {
    if (engine::Transform* t = transform().Find("BtnCheck")) _btnCheck = t->gameObject().GetComponent<engine::ui::Button>();
    if (engine::Transform* t = transform().Find("Chest"))
        _chestAnim = t->gameObject().GetComponent<engine::anim::SkeletonGraphic>();
    if (_btnCheck) _btnCheck->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIBrokeProtect::OnCheck));
}

void UIBrokeProtect::OnOpen(const std::shared_ptr<BrokeProtectParam>& param) {
    if (!param) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _param = param;
    if (_chestAnim) _chestAnim->set_enabled(false);
    // Set before the condition below is handed over, as a false flag would end the hold at once.
    // The condition keeps a Ref, not a bare pointer, so it also ends when the window is gone.
    _isPlayingChestAnim = true;
    engine::Ref<UIBrokeProtect> self(this);
    GameStateUtils::DisableInputUntil(GameStateUtils::Condition([self] { return !self || !self->_isPlayingChestAnim; }));
    // Without a chest no completion will ever come, so the hold is released here.
    if (!_chestAnim) {
        _isPlayingChestAnim = false;
        return;
    }
    _chestAnim->startingAnimation = "box1";
    _chestAnim->startingLoop = false;
    _chestAnim->timeScale = 1;
    _chestAnim->Initialize(true);
    _chestAnim->set_enabled(true);
    if (engine::anim::AnimationState* state = _chestAnim->animationState()) {
        // Set explicitly, although it is also the starting animation, because the returned entry
        // is what carries the completion event.
        _listening = state->SetAnimation(0, "box1", false);
        if (_listening)
            _listening->onComplete.Add(engine::Event<engine::anim::TrackEntry&>::Listener(this, &UIBrokeProtect::OnBox1Complete));
    }
    if (!_listening) _isPlayingChestAnim = false;
}

void UIBrokeProtect::OnBox1Complete(engine::anim::TrackEntry& entry) {
    entry.onComplete.Remove(engine::Event<engine::anim::TrackEntry&>::Listener(this, &UIBrokeProtect::OnBox1Complete));
    engine::anim::AnimationState* state = _chestAnim ? _chestAnim->animationState() : nullptr;
    // If the state or the entry is missing, the chain stops here and the flag is cleared in the
    // else branch below.
    _listening = state ? state->SetAnimation(0, "box2", false) : nullptr;
    if (_listening) {
        _listening->onComplete.Add(engine::Event<engine::anim::TrackEntry&>::Listener(this, &UIBrokeProtect::OnBox2Complete));
    } else {
        _isPlayingChestAnim = false;
    }
    if (_param && _param->RewardUrl == BrokeProtect::ProtectRewardUrl)
        AudioPlayer::Play("backProtect.mp3");
}

void UIBrokeProtect::OnBox2Complete(engine::anim::TrackEntry& entry) {
    entry.onComplete.Remove(engine::Event<engine::anim::TrackEntry&>::Listener(this, &UIBrokeProtect::OnBox2Complete));
    _listening = nullptr;
    // Loops without a listener: the opening counts as finished once this idle animation starts.
    if (engine::anim::AnimationState* state = _chestAnim ? _chestAnim->animationState() : nullptr)
        state->SetAnimation(0, "box3", true);
    _isPlayingChestAnim = false;
}

void UIBrokeProtect::OnCheck() {
    // Copied before the close, so the parameter stays alive for BrokeProtect::Show whatever
    // closing does to the window.
    const std::shared_ptr<BrokeProtectParam> param = _param;
    CloseWithoutParam();
    GameStateUtils::DisableInputUntil(BrokeProtect::Show(param));
}

// Closed while its chest opens (the game may close every window at once), the window
// is hidden, not destroyed: its chest stops where it is and would hold the input until
// the hidden window is cleaned up, so the close ends the hold.
void UIBrokeProtect::OnClose() {
    UIWin::OnClose();
    _isPlayingChestAnim = false;
}

void UIBrokeProtect::OnWinDestroy() { _isPlayingChestAnim = false; }

}  // namespace game::slot
