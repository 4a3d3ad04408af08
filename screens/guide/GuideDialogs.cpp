/*
 * Runs the guide's dialogs and characters as coroutines: a Show routine turns the parts on, starts
 * text, voice or animation, and waits for the player or a timer. GuideDialogNew and GuideDialog
 * hide themselves at the end, while the introduce card stays up until Hide is called. Parts are
 * looked up by path in Awake, which must run before a Show, and a part that is missing is skipped.
 * Lines of GuideDialogNew replace one another through _line, which each running Show compares with
 * its own item. The two role classes handle the characters separately, one by fading its skeleton
 * and the other by switching its object on and off.
 */
#include "screens/guide/GuideDialogs.h"

#include <utility>

#include <algorithm>

#include "assets/CurveRecord.h"
#include "assets/SafeAreaAdaptiver.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/guide/GuideAudioPlayer.h"
#include "features/guide/GuideMgr.h"
#include "screens/guide/UIGuide.h"
#include "ui/Popup.h"

namespace game {

// ---- the dialog box ----

float GuideDialogNew::SafeAreaOffsetY() { return -std::max(SafeAreaAdaptiver::SafeArea.y - UnsafeMargin, 0.0f); }

// The order matters: SetAdapteInfo moves the box for the safe area first, so the _originY read
// afterwards already includes that shift and each line's OffsetY is added on top of it.
void GuideDialogNew::Awake() {
    if (engine::Transform* t = transform().Find("Container")) Container = &t->gameObject();
    if (engine::Transform* t = transform().Find("Container/Dialog")) Dialog = &t->gameObject();
    if (engine::Transform* t = transform().Find("Container/NextButton")) NextButton = &t->gameObject();
    if (engine::Transform* t = transform().Find("Container/Dialog/Text"))
        DialogText = t->gameObject().GetComponent<engine::ui::Text>();
    _rectTransform = dynamic_cast<engine::ui::RectTransform*>(&transform());
    SetAdapteInfo();
    _originY = transform().localPosition().y;
    Hide();
}

bool GuideDialogNew::Shown() const { return Container && Container->activeSelf(); }

bool GuideDialogNew::NextButtonShown() const { return NextButton && NextButton->activeSelf(); }

void GuideDialogNew::SetNextButton(bool shown) {
    if (NextButton) NextButton->SetActive(shown);
}

// Also the listener for safe area changes while a line is shown. The offset is 0 until the area's
// y exceeds UnsafeMargin, then negative by the excess: 30 units over the margin gives -30. The x
// is kept.
void GuideDialogNew::SetAdapteInfo() {
    if (_rectTransform) _rectTransform->set_anchoredPosition({_rectTransform->anchoredPosition().x, SafeAreaOffsetY()});
}

void GuideDialogNew::SetDialogText(const std::string& key) {
    if (DialogText) DialogText->set_text(Language::GetText(key, true));
}

void GuideDialogNew::PlayAudio(const std::string& name) { GuideAudioPlayer::Instance().PlayAudio(name, AudioDelay); }

// Resetting _line is what tells a waiting Show that its line is over, even when another routine
// awaits it and StopAllRoutines does not reach it. Clearing _whileShown drops the safe area
// listener added by Show.
void GuideDialogNew::Hide() {
    _line.reset();
    _whileShown.Clear();
    SetNextButton(false);
    if (Container) Container->SetActive(false);
    StopAllRoutines();
}

// Shows one line and finishes when it is dismissed, timed out or replaced. A null item returns at
// once and leaves the current line alone.
engine::Routine GuideDialogNew::Show(std::shared_ptr<DialogConfigItem> item) {
    if (!item) co_return;
    // The routine can outlive the dialog, so after each wait gone() tests this ref before a member
    // is touched.
    const engine::Ref<GuideDialogNew> self(this);
    _line = item;
    if (Container) Container->SetActive(true);
    if (Dialog) Dialog->SetActive(true);
    EventCenter::AddListener(EventNames::RefreshSafeArea, {this, &GuideDialogNew::SetAdapteInfo}, _whileShown);
    // The height is counted from _originY and not from the current position, so offsets do not add
    // up: two lines with OffsetY 20 both stand 20 above the origin.
    const engine::Vector3 at = transform().localPosition();
    transform().set_localPosition({at.x, _originY + item->OffsetY, at.z});
    SetDialogText(item->Context);
    // Hidden, destroyed or taken by a later line: this line is over.
    const auto gone = [&self, &item] { return !self || self->_line != item; };
    // While UIGuide holds the dialog, neither a release nor the elapsed time can end the line; a
    // release made during the hold is not remembered.
    const auto held = [] { return UIGuide::Instance() && UIGuide::Instance()->holdDialog; };
    // No display time means that the line waits for the player, with the button there from the
    // start.
    if (item->Dislay <= 0) {
        SetNextButton(true);
        for (;;) {
            // Waiting before the first test keeps a release from the current frame, perhaps the
            // one that ended the previous line, from ending this one too.
            co_await engine::NextFrame{};
            if (gone()) co_return;
            if (!held() && engine::Input::GetMouseButtonUp(0)) break;
        }
    } else {
        // Not before 1.5 s; then a release or the rest of the display time ends it.
        for (float waited = 0; waited < EarliestTapSeconds; waited += engine::Time::deltaTime()) {
            co_await engine::NextFrame{};
            if (gone()) co_return;
        }
        SetNextButton(true);
        float counted = 0;
        // The 1.5 s already waited is taken off: a display time of 5 leaves 3.5 s here, and one of
        // 1 ends at once unless held. Time keeps counting during a hold, so a line that ran out
        // meanwhile ends as soon as the hold lifts.
        while (held() || !(engine::Input::GetMouseButtonUp(0) || counted >= item->Dislay - EarliestTapSeconds)) {
            co_await engine::NextFrame{};
            if (gone()) co_return;
            counted += engine::Time::deltaTime();
        }
        SetNextButton(false);
    }
    // The box stays up for one more frame after the release. Another line may take over in that
    // frame, so gone() is asked again before hiding, or the newer line would be hidden.
    co_await engine::NextFrame{};
    if (!gone()) Hide();
}

// ---- the introduce card ----

void GuideIntroduceDialog::Awake() {
    if (engine::Transform* t = transform().Find("Container")) _container = &t->gameObject();
    if (engine::Transform* t = transform().Find("Container/Text")) _dialogText = t->gameObject().GetComponent<engine::ui::Text>();
    if (engine::Transform* t = transform().Find("Container/ConfirmBtn"))
        _confirmBtn = t->gameObject().GetComponent<engine::ui::Button>();
    // Starts hidden; a later Show turns the container on.
    Hide();
    if (_confirmBtn) {
        // The overlay is made for a running guide, so the manager is there.
        if (GuideMgr::HasInstance())
            GuideMgr::Instance().SetTarget(GuideTargetID::GuideIntroduceConfirmBtn, &_confirmBtn->transform(),
                                            GuideTargetType::UI);
        _confirmBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &GuideIntroduceDialog::OnClickConfirmBtn));
    }
}

// The percent is a position on the popup curve, not the scale itself; the curve's value there is
// applied to all three axes.
void GuideIntroduceDialog::set_ScalePercent(float percent) {
    mShowPercent = percent;
    const float scale = CurveRecord::GetPopupCurve(static_cast<std::int32_t>(PopupType::Scale)).Evaluate(percent);
    if (_container) _container->transform().set_localScale({scale, scale, scale});
}

// The name is taken by value because the coroutine still needs it after the delay, when the
// caller's string may be gone. AudioDelay is passed to the player on top of the wait here.
engine::Routine GuideIntroduceDialog::PlayVoice(std::string name, float delay) {
    co_await engine::Seconds{delay};
    GuideAudioPlayer::Instance().PlayAudio(name, AudioDelay);
}

// Ends once the card has popped in and been confirmed, and leaves it visible. The confirm flag is
// cleared first so that an earlier click cannot dismiss this card.
engine::Routine GuideIntroduceDialog::Show(std::shared_ptr<IntroduceDialogCofigItem> item) {
    _clickedConfirmBtn = false;
    if (!item) co_return;
    if (_container) {
        engine::Vector3 at = _container->transform().position();
        // DialogPosY is a world height, written through position() and not localPosition(); x and
        // z stay as they are.
        at.y = item->DialogPosY;
        _container->transform().set_position(at);
        _container->SetActive(true);
    }
    // Runs beside this routine, so a long voice delay does not hold up the pop or the confirm
    // button.
    StartRoutine(PlayVoice(item->AudioName, item->AudioDelayPlayTime));
    if (_dialogText) _dialogText->set_text(Language::GetText(item->Context));
    // A pop still running from an earlier Show would write the scale as well, so it is stopped
    // before the card goes back to the start of the curve.
    engine::anim::Tweens::Kill(this);
    set_ScalePercent(0);
    // Shared between the tween's callback and the wait, so the flag stays valid for whichever of
    // them lasts longer.
    auto popped = std::make_shared<bool>(false);
    engine::anim::Tweens::Value<float>(0, 1, PopSeconds, [this](float v) { set_ScalePercent(v); })
        .SetTarget(this)
        .OnComplete([popped] { *popped = true; });
    const engine::Until poppedIn{[popped] { return *popped; }};
    co_await poppedIn;
    // A confirm made during the pop is kept in the flag, so this wait then ends straight away.
    const engine::Until confirmed{[this] { return _clickedConfirmBtn; }};
    co_await confirmed;
}

void GuideIntroduceDialog::Hide() {
    _clickedConfirmBtn = false;
    if (_container) _container->SetActive(false);
    StopAllRoutines();
}

// ---- the pet guide's dialog ----

void GuideDialog::Awake() {
    if (engine::Transform* t = transform().Find("Container")) Container = &t->gameObject();
    if (engine::Transform* t = transform().Find("Container/Dialog")) Dialog = &t->gameObject();
    if (engine::Transform* t = transform().Find("Container/NextButton")) NextButton_ = &t->gameObject();
    if (engine::Transform* t = transform().Find("Container/Dialog/Text"))
        DialogText = t->gameObject().GetComponent<engine::ui::Text>();
    if (Container) DialogAnimator = Container->GetComponent<engine::anim::Animator>();
    Hide();
}

// Each part is switched off by itself, so showing the container later does not bring back an old
// text box or next button.
void GuideDialog::Hide() {
    for (engine::GameObject* go : {Container, Dialog, NextButton_})
        if (go) go->SetActive(false);
}

void GuideDialog::SetParent(engine::Transform* parent, bool worldPositionStays) {
    transform().SetParent(parent, worldPositionStays);
}

void GuideDialog::SetDialogText(const std::string& key) {
    if (DialogText) DialogText->set_text(Language::GetText(key));
}

// Brings the dialog on and starts the voice, then returns with the dialog still up. The unnamed
// parameters are ignored; they match Show's signature, which passes its own through.
engine::Routine GuideDialog::ShowNoHide(std::string audioName, bool, float, float audioDelay) {
    if (Container) Container->SetActive(true);
    if (Dialog) Dialog->SetActive(true);
    if (DialogAnimator) DialogAnimator->SetTrigger("chuxian");
    co_await engine::Seconds{audioDelay};
    // The delay was already waited for above, so the player gets 0; otherwise it would count
    // twice.
    GuideAudioPlayer::Instance().PlayAudio(audioName, 0);
    if (RoleAnimator) {
        RoleAnimator->SetBool("normal", true);
        RoleAnimator->SetTrigger("Show");
    }
}

// Adds the ending to ShowNoHide. With isNext, a delay of 4 means 1.5 s without input and then up
// to 2.5 s for a press; without it, a delay of 0 waits for a press and another delay simply runs
// out. These times start after audioDelay.
engine::Routine GuideDialog::Show(std::string audioName, bool isNext, float delay, float audioDelay) {
    co_await ShowNoHide(std::move(audioName), isNext, delay, audioDelay);
    auto next = [this](bool shown) {
        if (NextButton_) NextButton_->SetActive(shown);
    };
    if (isNext) {
        // Not before 1.5 s; then a press or the rest of the delay.
        co_await engine::Seconds{EarliestTapSeconds};
        next(true);
        float counted = 0;
        // Tested before the first frame wait, so a press in the very frame the button appears
        // counts; a delay of 1.5 s or less skips the loop.
        while (!engine::Input::GetMouseButtonDown(0) && counted < delay - EarliestTapSeconds) {
            co_await engine::NextFrame{};
            counted += engine::Time::deltaTime();
        }
        next(false);
    } else if (delay == 0) {
        next(false);
        co_await engine::Seconds{UntimedTapSeconds};
        next(true);
        // Here a frame passes before the first test, so a press from the frame in which the button
        // appears does not end the dialog.
        do {
            co_await engine::NextFrame{};
        } while (!engine::Input::GetMouseButtonDown(0));
        next(false);
    } else {
        next(false);
        // No button and no input in this case: the dialog closes on time alone.
        co_await engine::Seconds{delay};
    }
    Hide();
}

// ---- the characters ----

void GuideRole::Awake() { skeleton = gameObject().GetComponent<engine::anim::SkeletonGraphic>(); }

// Starts the character invisible and fades it in after FadeDelay while its loop animation already
// plays.
void GuideRole::OnEnable() {
    if (!skeleton) return;
    engine::Color c = skeleton->color();
    c.a = 0;
    skeleton->set_color(c);
    engine::anim::SkeletonGraphic* graphic = skeleton;
    engine::anim::Tweens::Value<float>(0, 1, FadeSeconds, [graphic](float a) {
        // The colour is read again at each step, so the fade changes only the alpha and keeps a
        // tint set in the meantime.
        engine::Color now = graphic->color();
        now.a = a;
        graphic->set_color(now);
    })
        .SetDelay(FadeDelay)
        .SetTarget(this);
    if (engine::anim::AnimationState* state = skeleton->animationState()) {
        if (engine::anim::TrackEntry* entry = state->SetAnimation(0, LoopAnimation, true)) entry->set_timeScale(1);
    }
    // Undoes the disabling done by Hide, which turns off the skeleton component and leaves the
    // object active.
    skeleton->set_enabled(true);
}

void GuideRole::Hide() {
    if (!skeleton) return;
    // The fade must be stopped before the alpha is cleared, or a running or still delayed one
    // would raise it again.
    engine::anim::Tweens::Kill(this);
    engine::Color c = skeleton->color();
    c.a = 0;
    skeleton->set_color(c);
    skeleton->set_enabled(false);
}

// The animation names do not follow the enum's: LunaSturdy, for example, plays "Namei_strong". A
// state without a case falls back to the normal pose.
std::string GuideRoleNew::TransRole2AnimName(DialogRoleState roleState) {
    switch (roleState) {
        case DialogRoleState::LunaCry:
            return "Namei_cry";
        case DialogRoleState::LunaSturdy:
            return "Namei_strong";
        case DialogRoleState::LunaAngry:
            return "Namei_angry";
        case DialogRoleState::LunaHappy:
            return "Namei_happy";
        default:
            return "Namei_normal";
    }
}

engine::anim::SkeletonGraphic* GuideRoleNew::Skeleton() const {
    return gameObject().GetComponent<engine::anim::SkeletonGraphic>();
}

// Returns whether the character is shown. When the skeleton, its data or the wanted animation is
// missing, the object is hidden, so the previous pose does not stay on screen under a new line.
bool GuideRoleNew::Show(DialogRoleState roleState) {
    engine::anim::SkeletonGraphic* graphic = Skeleton();
    const std::string name = TransRole2AnimName(roleState);
    if (!graphic || !graphic->skeletonDataAsset() || !graphic->skeletonDataAsset()->FindAnimation(name)) {
        Hide();
        return false;
    }
    gameObject().SetActive(true);
    // The skeleton is set up before its animation state is asked for on the next line, since the
    // pose is set through that state.
    if (!graphic->IsValid()) graphic->Initialize(false);
    if (engine::anim::AnimationState* state = graphic->animationState()) {
        if (engine::anim::TrackEntry* entry = state->SetAnimation(0, name, true)) entry->set_timeScale(1);
    }
    if (auto* canvas = gameObject().GetComponent<engine::ui::Canvas>()) canvas->set_sortingOrder(0);
    return true;
}

void GuideRoleNew::Hide() { gameObject().SetActive(false); }

}  // namespace game
