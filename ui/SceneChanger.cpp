/*
 * Runs two covers whose appearance is driven by routines. In SceneChanger `_visible` holds the
 * latest request, while the object's active state and the mask animation lag behind it. Show and
 * Deactive set the flag before they first wait, and Deactive reads it again afterwards, so a hide
 * overtaken by a show gives up. Both hold a Ref to the cover, since it can be destroyed while they
 * wait. LoadingItem restarts its delay on enabling and stops it on disabling.
 */
#include "ui/SceneChanger.h"

#include <algorithm>

#include "state/GameStateUtils.h"
#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Text.h"

namespace game {

void SceneChanger::Awake() {
    for (engine::Transform* child : transform().children()) {
        engine::GameObject& go = child->gameObject();
        if (go.name() == MaskName) {
            _maskSkeleton = go.GetComponent<engine::anim::SkeletonGraphic>();
        } else if (go.name() == "LoadingRoot") {
            _loadingGO = &go;
            go.SetActive(false);
        } else if (go.name() == "Progress") {
            _progressText = go.GetComponent<engine::ui::Text>();
            if (_progressText) _progressText->set_text("");
        } else if (go.name() == "Hint") {
            _hintText = go.GetComponent<engine::ui::Text>();
            if (_hintText) _hintText->set_text("");
        }
    }
    _visible = false;
    gameObject().SetActive(false);
}

// A missing skeleton, an empty track or a looping animation counts as not animating, so a wait on
// this cannot hang on them.
bool SceneChanger::MaskAnimating() const {
    if (!_maskSkeleton || !_maskSkeleton->animationState()) return false;
    engine::anim::TrackEntry* current = _maskSkeleton->animationState()->GetCurrent(0);
    return current && !current->loop() && !current->IsComplete();
}

engine::Routine SceneChanger::WaitMaskAnimation() {
    engine::Ref<SceneChanger> self = this;
    engine::Until finished{[self] { return !self || !self->MaskAnimating(); }};
    co_await finished;
}

engine::Routine SceneChanger::Show() {
    engine::Ref<SceneChanger> self = this;
    // A second caller starts nothing new and waits for the animation already playing, if there is
    // one.
    if (_visible) {
        co_await WaitMaskAnimation();
        co_return;
    }
    _visible = true;
    if (_maskSkeleton) {
        _maskSkeleton->Initialize(true);
        if (auto* state = _maskSkeleton->animationState()) {
            if (auto* entry = state->SetAnimation(0, _animShow, false)) entry->set_timeScale(1);
        }
    }
    // The object is not activated until the frame ends, though `_visible` is already true; the
    // cover may be destroyed in that time, hence the test that follows.
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    gameObject().SetActive(true);
    if (!_audioName.empty()) AudioPlayer::Play(_audioName + ".mp3");
    co_await WaitMaskAnimation();
}

void SceneChanger::Hide() {
    if (!_visible) return;
    // A hide in the frame a show began finds the cover not yet shown, and so unable to
    // host routines; the shared host runs the hide then.
    if (gameObject().activeInHierarchy())
        StartRoutine(Deactive());
    else
        CoroutineProxy::Start(Deactive());
}

engine::Routine SceneChanger::Deactive() {
    engine::Ref<SceneChanger> self = this;
    // Cleared before the waits: another Hide then returns early, and a Show started meanwhile sets
    // it back to true, which the checks below take as the sign to stop.
    _visible = false;
    if (_maskSkeleton) {
        // A hide during the show lets the show finish first.
        co_await WaitMaskAnimation();
        // A show begun meanwhile owns the cover now: this hide has nothing left to do.
        if (!self || self->_visible) co_return;
        if (_maskSkeleton && _maskSkeleton->animationState()) {
            if (auto* entry = _maskSkeleton->animationState()->SetAnimation(0, _animHide, false))
                entry->set_timeScale(1);
        }
        // Also true once the cover is gone, so that the wait does not depend on a destroyed
        // object.
        GameStateUtils::Condition done = [self] { return !self || !self->MaskAnimating(); };
        engine::RoutineHandle blocked = GameStateUtils::DisableInputUntil(done);
        co_await blocked;
        // Without a state holder nothing was waited for.
        engine::Until finished{done};
        co_await finished;
        if (!self || self->_visible) co_return;
    }
    ProgressHide();
    if (_hintText) _hintText->set_text("");
    gameObject().SetActive(false);
}

void SceneChanger::set_Progress(float value) {
    if (!_progressText) return;
    // ProgressHide switches the text object off, so a new value has to switch it on again.
    if (!_progressText->gameObject().activeSelf()) _progressText->gameObject().SetActive(true);
    // For example, 0.756 shows 75% and 1.3 shows 100%.
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    _progressText->set_text(StringUtils::Format("{0}%", static_cast<int>(clamped * 100)));
}

void SceneChanger::ProgressHide() {
    if (!_progressText) return;
    _progressText->set_text("");
    _progressText->gameObject().SetActive(false);
}

void SceneChanger::ShowLoading(bool show) {
    if (_loadingGO) _loadingGO->SetActive(show);
}

void SceneChanger::SetHintText(const std::string& hint) {
    if (_hintText) _hintText->set_text(hint);
}

void LoadingItem::Awake() {
    if (engine::Transform* mark = transform().Find("Loading")) _loadingGO = &mark->gameObject();
    if (engine::Transform* text = transform().Find("LoadingText"))
        _loadingText = text->gameObject().GetComponent<engine::ui::Text>();
}

void LoadingItem::OnEnable() {
    if (_loadingGO) _loadingGO->SetActive(false);
    if (_loadingText) _loadingText->gameObject().SetActive(false);
    // A timer left from an earlier enable would show the mark too early.
    _delay.Stop();
    _delay = StartRoutine(ShowAfterDelay());
}

// Only the object going inactive stops routines; a disabled component stops its own.
void LoadingItem::OnDisable() { _delay.Stop(); }

engine::Routine LoadingItem::ShowAfterDelay() {
    // A delay of zero or less shows the mark without waiting; a SetDelay during the wait does not
    // alter it.
    if (_delaySecond > 0) co_await engine::Seconds{_delaySecond};
    if (_loadingGO) _loadingGO->SetActive(true);
}

// The text appears at once, without the delay, and OnEnable hides it again, so it has to be set
// after the object is enabled.
void LoadingItem::SetLoadingText(const std::string& text) {
    if (!_loadingText) return;
    _loadingText->gameObject().SetActive(true);
    _loadingText->set_text(text.empty() ? Language::GetText("Common.loading") : text);
    _loadingText->set_fontSize(FontSize);
}

}  // namespace game
