/*
 * Drives the login window's progress bar and its rotating tips. SetProgress only sets a target and
 * a speed; Update walks toward it, and set_Progress draws each step and fires the finish callback
 * at 1. Tips follow the saved island and are loaded when I18NManager reports or when RefreshTips
 * finds the language ready.
 */
#include "client/LoadingProgress.h"

#include <algorithm>

#include "core/I18NManager.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace game {

// Ids up to 3 take the first key, 4 to 6 the second, 7 and above the last.
const char* LoadingProgress::TipsKey(int islandId) {
    if (islandId <= 3) return "Login.island0_2tips";
    if (islandId <= 6) return "Login.island3_5tips";
    return "Login.island6_tips";
}

void LoadingProgress::Awake() {
    _islandId = engine::PlayerPrefs::GetInt("IslandId", 1);
    I18NManager::Instance()->AddOnInitializeComplete(
        I18NManager::InitializeCompleteHandler(this, &LoadingProgress::OnI18NInitialized));
    if (_maskRectTrans) {
        // The full width must be read before the mask is shrunk, because set_Progress scales from
        // it.
        _startSize = _maskRectTrans->sizeDelta();
        _maskRectTrans->set_sizeDelta({MinMaskWidth, _startSize.y});
    }
}

void LoadingProgress::OnDestroy() {
    // The handler is built again from the same object and method to match the one added in Awake.
    // Left registered, it would call a destroyed panel.
    I18NManager::Instance()->RemoveOnInitializeComplete(
        I18NManager::InitializeCompleteHandler(this, &LoadingProgress::OnI18NInitialized));
}

// A new reference set on the window asset has to be added here too, so that a cloned panel uses
// its own widgets.
void LoadingProgress::RemapReferences(const engine::CloneMap& map) {
    _maskRectTrans = map.Map(_maskRectTrans.get());
    _canvasGroup = map.Map(_canvasGroup.get());
    _tipsText = map.Map(_tipsText.get());
    _descriptionText = map.Map(_descriptionText.get());
    _progressImage = map.Map(_progressImage.get());
}

void LoadingProgress::OnI18NInitialized(bool) { InitTipsContent(); }

void LoadingProgress::OnEnable() {
    if (_canvasGroup) _canvasGroup->set_alpha(1);
    if (_tipsText) StartRoutine(ShowTips());
}

void LoadingProgress::Update() {
    // The minimum stops the bar at the target. A target below the current value does not move it
    // back.
    if (_progress < _expectProgress) set_Progress(std::min(_expectProgress, _progress + _speed));
}

void LoadingProgress::set_Progress(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    _progress = value;
    if (_progressImage) _progressImage->set_fillAmount(value);
    if (_maskRectTrans) _maskRectTrans->set_sizeDelta({std::max(_startSize.x * value, MinMaskWidth), _startSize.y});
    if (value >= 1 && _onFinishCallack) {
        // Moved out and cleared before the call, so it fires once and may itself set a new
        // callback.
        auto callback = std::move(_onFinishCallack);
        _onFinishCallack = nullptr;
        callback();
    }
}

void LoadingProgress::SetProgress(float value) {
    _expectProgress = std::clamp(value, 0.0f, 1.0f);
    // From 0 to target 1 takes 15 frames at about 0.067 each. Target 0.1 gives 37.5 frames and
    // 0.0027, which is raised to MinSpeed.
    const float frames = MaxFrameCount + (MinFrameCount - MaxFrameCount) * _expectProgress;
    _speed = std::max((_expectProgress - _progress) / frames, MinSpeed);
}

void LoadingProgress::ResetProgress() {
    // The target is cleared too, or Update would climb back to it.
    _progress = _expectProgress = 0;
    set_Progress(0);
}

void LoadingProgress::SetDescription(const std::string& info) {
    if (_descriptionText) _descriptionText->set_text(info);
}

engine::Routine LoadingProgress::DoFade() {
    if (!_canvasGroup) co_return;
    auto tween = engine::ui::TweenFade(*_canvasGroup, 0, 0.2f);
    // A tween that was stopped early is no longer active, so this wait ends for it as well.
    engine::Until faded([tween] { return !tween.IsActive() || tween.IsComplete(); });
    co_await faded;
}

void LoadingProgress::InitTipsContent() { _tipsTexts = Language::GetArray(TipsKey(_islandId)); }

// Returns only when there is at least one tip; until then it looks again every 0.2 seconds.
engine::Routine LoadingProgress::RefreshTips() {
    while (_tipsTexts.empty()) {
        if (LanguageController::Instance()->IsInitialized()) InitTipsContent();
        if (!_tipsTexts.empty()) break;
        co_await engine::Seconds{0.2};
    }
}

engine::Routine LoadingProgress::ShowTips() {
    co_await RefreshTips();
    for (;;) {
        // Counted anew each round, since InitTipsContent can replace the list between two tips.
        const int count = static_cast<int>(_tipsTexts.size());
        int next = 0;
        if (count > 1 && _lastTip < 0) {
            next = engine::Random::Range(0, count);
        } else if (count > 1) {
            // Another tip than the one shown last.
            next = engine::Random::Range(0, count - 1);
            // Drawing from one fewer and stepping over the last tip keeps the odds equal: with 4
            // tips and last 1, draws 0, 1, 2 become 0, 2, 3.
            if (next >= _lastTip) ++next;
        }
        _lastTip = next;
        if (_tipsText && count > 0) _tipsText->set_text(_tipsTexts[static_cast<std::size_t>(next)]);
        co_await engine::Seconds{TipInterval};
    }
}

}  // namespace game
