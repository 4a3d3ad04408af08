/*
 * Shows and hides panels with a transition chosen by their type, and keeps shared game states in
 * step with them. Show and Hide are coroutines that report to the manager, start the animation,
 * wait for the tween and report completion. Input is held off between the two reports. The manager
 * also records what each popup has taken from the shared states, so that one destroyed halfway can
 * give it back. Hidden popups marked autoDestory stay cached until Update finds too many of them
 * or one too old.
 */
#include "ui/Popup.h"

#include "ui/GameCanvas.h"
#include "ui/GuideWindowName.h"
#include "ui/WidgetAnimations.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "state/GameState.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/IPopupState.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "assets/AudioPlayer.h"
#include "assets/CurveRecord.h"
#include "assets/GlobalAssets.h"
#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace game {

namespace anim = engine::anim;

namespace {

constexpr float kBlackMaskFade = 0.4f;
constexpr const char* kShowSound = "PanelShow.mp3";
constexpr const char* kHideSound = "PanelHide.mp3";

// An empty name means silence; Prepare leaves the names empty for the Fade and None types.
void PlaySound(const std::string& name) {
    if (!name.empty()) AudioPlayer::Play(name);
}

// One holder of a claim less, not below zero.
void Release(int& count) {
    if (count > 0) --count;
}

}  // namespace

// ---- Popup ----

Popup::Popup(const Popup& o)
    : engine::Component(o),
      type(o.type),
      showDuration(o.showDuration),
      hideDuration(o.hideDuration),
      showAnchoredPosition(o.showAnchoredPosition),
      hideAnchoredPosition(o.hideAnchoredPosition),
      showScale(o.showScale),
      hideScale(o.hideScale),
      showAlpha(o.showAlpha),
      hideAlpha(o.hideAlpha),
      showEasy(o.showEasy),
      hideEasy(o.hideEasy),
      showAudioName(o.showAudioName),
      hideAudioName(o.hideAudioName),
      MaskAlpha(o.MaskAlpha),
      OnShow(o.OnShow),
      isPopup(o.isPopup),
      autoDestory(o.autoDestory),
      disableUnderPopup(o.disableUnderPopup),
      showMask(o.showMask),
      showBlackMask(o.showBlackMask),
      hideMainUI(o.hideMainUI) {}

// Looked up on first use and cached; null when the object's transform is not a RectTransform, so
// callers check the result.
engine::ui::RectTransform* Popup::Rect() {
    if (!rectTransform) rectTransform = dynamic_cast<engine::ui::RectTransform*>(&transform());
    return rectTransform.get();
}

// Adds the component when the object has none, so the Fade code can use the result without a
// check.
engine::ui::CanvasGroup* Popup::CanvasGroup() {
    if (!mCanvasGroup) {
        mCanvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
        if (!mCanvasGroup) mCanvasGroup = gameObject().AddComponent<engine::ui::CanvasGroup>();
    }
    return mCanvasGroup.get();
}

void Popup::Awake() { Prepare(); }

// An object that starts out active but was never shown is switched off here. Show sets mVisibible
// before activating the object, so a panel being shown passes this test.
void Popup::Start() {
    if (!mVisibible) gameObject().SetActive(false);
}

// The guide's click steps leave when the window on top is not their target's.
void Popup::OnEnable() { GuideWindowName::Set(gameObject().name()); }
void Popup::OnDisable() { GuideWindowName::Set(std::string()); }

void Popup::OnDestroy() {
    // The manager may be gone already. If it is there, it drops its entries for this popup and
    // gives back what the popup still holds.
    if (PopupMgr* mgr = PopupMgr::Instance()) mgr->OnPopupDestroyed(this);
    // The mask lies beside the panel, not under it, so it would outlive it.
    if (_blackMask) engine::Destroy(&_blackMask->gameObject());
}

// Called from Awake and from Show, whichever comes first, and must take effect once only: a second
// run for Drop would read the raised position as the resting place. It overwrites the durations
// and easings of the types that set them here, and the sound names and MaskAlpha for every type.
void Popup::Prepare() {
    if (isAwaked) return;
    isAwaked = true;
    showAudioName.clear();
    hideAudioName.clear();
    MaskAlpha = DefaultMaskAlpha;
    engine::ui::RectTransform* rect = Rect();
    switch (type) {
        case PopupType::Slider:
            showDuration = 0.23f;
            hideDuration = 0.12f;
            showEasy = anim::Ease::Linear;
            hideEasy = anim::Ease::Linear;
            // The place the panel was laid out in is where it slides to.
            if (rect) showAnchoredPosition = rect->anchoredPosition();
            showAudioName = kShowSound;
            hideAudioName = kHideSound;
            break;
        case PopupType::Fade:
            showDuration = 0.3f;
            hideDuration = 0.3f;
            showEasy = anim::Ease::OutSine;
            hideEasy = anim::Ease::OutSine;
            showAlpha = 1;
            hideAlpha = 0;
            // Starts transparent, so nothing flashes up before the first fade.
            CanvasGroup()->set_alpha(0);
            break;
        case PopupType::Drop: {
            showDuration = 0.56f;
            hideDuration = 0.4f;
            hideEasy = anim::Ease::Linear;
            auto* parent = rect ? rect->parentRectTransform() : nullptr;
            // The fall covers the parent's height. Without a parent rectangle it is 0 and the
            // panel does not move.
            mHeight = parent ? parent->rect().height : 0;
            // The resting position has to be read before the next line lifts the panel;
            // set_DropPercent measures every offset from it.
            mLocalPos = transform().localPosition();
            transform().set_localPosition(mLocalPos + engine::Vector3::up() * mHeight);
            showAudioName = kShowSound;
            hideAudioName = kHideSound;
            break;
        }
        case PopupType::Scale:
            showDuration = 0.45f;
            hideDuration = 0.35f;
            hideEasy = anim::Ease::InBack;
            showScale = {1, 1, 1};
            hideScale = {0.4f, 0.4f, 0.4f};
            showAudioName = kShowSound;
            hideAudioName = kHideSound;
            break;
        case PopupType::None:
            break;
    }
}

// Read on first use and kept until the cached value is reset, which the transitions do before each
// run.
const anim::AnimationCurve& Popup::Curve(std::optional<anim::AnimationCurve>& cached, PopupType curveType) {
    if (!cached) cached = CurveRecord::GetPopupCurve(static_cast<std::int32_t>(curveType));
    return *cached;
}

void Popup::set_DropPercent(float percent) {
    mHidePercent = percent;
    // The curve value is a share of the full height above the resting place: with mHeight 1000 and
    // a curve value of 0.25 the panel sits 250 units up.
    const float offset = Curve(mDropCurve, PopupType::Drop).Evaluate(percent) * mHeight;
    transform().set_localPosition(mLocalPos + engine::Vector3::up() * offset);
}

void Popup::set_ScalePercent(float percent) {
    mShowPercent = percent;
    transform().set_localScale(showScale * Curve(mScaleCurve, PopupType::Scale).Evaluate(percent));
}

// Starts the scale run that Update carries out. The wake is needed because Update puts the
// component to sleep while start is false.
void Popup::AniTransitionDelegate(float delay) {
    mScaleCurve.reset();
    mDelay = delay;
    startTime = engine::Time::time();
    start = true;
    engine::Wake(*this);
}

void Popup::Update() {
    // Only the scale's transition looks at the frames.
    if (!start) {
        engine::SleepUntilWoken(*this);
        return;
    }
    engine::CatchUpAtRest(*this);
    time = engine::Time::time();
    // Progress is the time since the delay over the duration: 0.09 s into a run of 0.45 s gives
    // 0.2.
    if (time >= startTime + mDelay) set_ScalePercent((time - startTime - mDelay) / showDuration);
    if (time >= startTime + mDelay + showDuration) {
        // A frame rarely falls exactly on the end, so the last step is set to 1 and the panel does
        // not stop at an overshot value.
        set_ScalePercent(1);
        start = false;
    }
}

engine::Routine Popup::WaitTween(anim::Tween tween) {
    while (tween.IsPlaying()) co_await engine::NextFrame{};
}

engine::Routine Popup::Show() { return Show(MaskAlpha); }

engine::Routine Popup::Show(float maskAlpha) {
    // Runs on the shared host: the panel may be destroyed between frames.
    engine::Ref<Popup> self(this);
    // A second Show on a visible panel does nothing, so the manager gets no double report. During
    // a hide mVisibible is already false, so the panel can be shown again before that hide ends.
    if (mVisibible) co_return;
    Prepare();
    // Set before the activation below, as Start would switch off a panel that does not count as
    // visible.
    mVisibible = true;
    // Comes before the mask is made, which takes its place in the order from the panel.
    transform().SetAsLastSibling();
    gameObject().SetActive(true);
    if (PopupMgr* mgr = PopupMgr::Instance()) mgr->OnPopupShow(this);
    if (OnShow) OnShow();
    PlaySound(showAudioName);
    if (showBlackMask) ShowBlackMask(maskAlpha);

    anim::Tween tween;
    switch (type) {
        case PopupType::Slider: {
            engine::ui::RectTransform* rect = Rect();
            if (rect) rect->set_anchoredPosition(hideAnchoredPosition);
            // Runs a plain fraction from 0 to 1 and works out the position at each step: from x
            // -800 to 0, a fraction of 0.25 gives -600. If a step throws, the panel is put
            // straight at its final position.
            tween = anim::Tweens::To<float>(
                        [] { return 0.0f; },
                        [this](float p) {
                            try {
                                engine::ui::RectTransform* r = Rect();
                                if (!r) throw std::runtime_error("no rect transform");
                                r->set_anchoredPosition(hideAnchoredPosition +
                                                        (showAnchoredPosition - hideAnchoredPosition) * p);
                            } catch (const std::exception& e) {
                                KTDebug::LogError(LogTag, fmt::format("Pupup tween exception:{}; rect={}, trans={}",
                                                                      e.what(), static_cast<bool>(rectTransform),
                                                                      gameObject().name()));
                                if (engine::ui::RectTransform* r = Rect()) r->set_anchoredPosition(showAnchoredPosition);
                            }
                        },
                        1.0f, showDuration)
                        .SetEase(showEasy)
                        .SetTarget(this);
            break;
        }
        case PopupType::Fade:
            CanvasGroup()->set_alpha(hideAlpha);
            tween = engine::ui::TweenFade(*CanvasGroup(), showAlpha, showDuration).SetEase(showEasy);
            break;
        case PopupType::Drop:
            mDropCurve.reset();
            // Sets the starting point of the tween below, whose getter reads mHidePercent. From
            // there it runs down to 0.
            set_DropPercent(1);
            tween = anim::Tweens::To<float>([this] { return mHidePercent; }, [this](float p) { set_DropPercent(p); },
                                            0.0f, showDuration)
                        .SetEase(hideEasy)
                        .SetTarget(this);
            break;
        case PopupType::Scale:
            AniTransitionDelegate(0);  // first: it drops the last run's curve, so the set below reads anew
            set_ScalePercent(0);
            break;
        case PopupType::None:
            break;
    }
    // A Scale panel assigns no tween; its motion runs in Update, and this wait does not follow it.
    co_await WaitTween(tween);
    // If the panel was destroyed during the wait, its claims were given back through OnDestroy, so
    // no completion is reported.
    if (!self) co_return;
    if (PopupMgr* mgr = PopupMgr::Instance()) mgr->OnPopupShowComplete(this);
}

engine::Routine Popup::Hide() {
    engine::Ref<Popup> self(this);
    if (!mVisibible) co_return;
    // Cleared at the start and not at the end, so a Show during the animation is accepted and the
    // check after the wait can tell.
    mVisibible = false;
    if (PopupMgr* mgr = PopupMgr::Instance()) mgr->OnPopupHide(this);
    PlaySound(hideAudioName);
    if (showBlackMask) HideBlackMask();

    anim::Tween tween;
    switch (type) {
        case PopupType::Drop:
            mDropCurve.reset();
            set_DropPercent(DropHideStartPercent);
            tween = anim::Tweens::To<float>([this] { return mHidePercent; }, [this](float p) { set_DropPercent(p); },
                                            1.0f, hideDuration)
                        .SetEase(hideEasy)
                        .SetTarget(this);
            break;
        case PopupType::Fade:
            tween = engine::ui::TweenFade(*CanvasGroup(), 0, hideDuration).SetEase(hideEasy);
            break;
        case PopupType::Slider:
            // A panel that slides out by its own slider first has it slide away.
            if (const auto* slider = gameObject().GetComponentInChildren<SliderPanel>(); slider && !slider->visible()) {
                // The panel may be destroyed during this wait too, so self is checked again before
                // any member is used.
                co_await engine::Seconds{SliderPanelWait};
                if (!self) co_return;
            }
            if (engine::ui::RectTransform* rect = Rect())
                tween = engine::ui::TweenAnchorPos(*rect, hideAnchoredPosition, hideDuration).SetEase(hideEasy);
            break;
        case PopupType::Scale:
        case PopupType::None:
            break;
    }
    co_await WaitTween(tween);
    if (!self) co_return;
    // Shown again meanwhile: it stays.
    if (!mVisibible) gameObject().SetActive(false);
    // Reported even if the panel was shown again meanwhile: the claims taken for this hide and for
    // the earlier show still have to be given back.
    if (PopupMgr* mgr = PopupMgr::Instance()) mgr->OnPopupHideComplete(this);
}

void Popup::ShowBlackMask(float alpha) {
    engine::Transform* parent = transform().parent();
    if (!parent) {
        KTDebug::LogError(LogTag, "parent == null:" + gameObject().name());
        return;
    }
    engine::GameObject* prefab = Global::Assets().BlackMaskPrefab();
    if (!prefab) {
        KTDebug::LogError(LogTag, "no black mask asset");
        return;
    }
    engine::GameObject* mask = engine::Instantiate(*prefab, parent);
    _blackMask = mask->GetComponent<engine::ui::Image>();
    // Taking the panel's own index puts the mask directly behind it: with the panel at 3 and the
    // new mask at 4, the mask moves to 3 and the panel to 4.
    mask->transform().SetSiblingIndex(transform().GetSiblingIndex());
    mask->transform().set_localScale({1, 1, 1});
    mask->transform().set_localPosition({});
    auto* maskRect = dynamic_cast<engine::ui::RectTransform*>(&mask->transform());
    auto* parentRect = dynamic_cast<engine::ui::RectTransform*>(parent);
    if (maskRect && parentRect) maskRect->set_sizeDelta(parentRect->rect().size());
    if (_blackMask) engine::ui::TweenFade(*_blackMask, alpha, kBlackMaskFade);
}

void Popup::HideBlackMask() {
    if (!transform().parent()) {
        KTDebug::LogError(LogTag, "parent == null:" + gameObject().name());
        return;
    }
    engine::ui::Image* mask = _blackMask.get();
    if (!mask) return;
    // Let go before the fade, so a new Show can store a mask of its own while this one is still
    // fading out.
    _blackMask = nullptr;
    // Stops the fade-in, which may still be running and would pull the alpha the other way.
    anim::Tweens::Kill(mask);
    // The callback holds a Ref because the mask can be destroyed with its parent before the fade
    // ends.
    engine::Ref<engine::GameObject> maskObject(&mask->gameObject());
    engine::ui::TweenFade(*mask, 0, kBlackMaskFade).OnComplete([maskObject] {
        if (maskObject) engine::Destroy(maskObject.get());
    });
}

// ---- PopupMgr ----

namespace {

class PopupStateOfManager final : public IPopupState {
public:
    bool IsPopupActive() override { return PopupMgr::IsPopupActive(); }
};

}  // namespace

PopupMgr::PopupMgr() = default;
PopupMgr::~PopupMgr() = default;

// Also answers when no manager exists; the result is then false.
bool PopupMgr::IsPopupActive() {
    PopupMgr* mgr = Instance();
    return mgr && mgr->_popupActive;
}

void PopupMgr::OnAwake() {
    GameStateMgr* states = GameStateMgr::Instance();
    auto claim = [&](GameState* state) {
        return std::make_unique<StateReferenceCounter>(state, GameStateChannel::Popup);
    };
    _underPopupEnabled = claim(states ? &states->UnderPopupEnabled() : nullptr);
    _inputEnabled = claim(states ? &states->InputEnabled() : nullptr);
    _uiMainVisible = claim(states ? &states->UIMainVisible() : nullptr);
    _uiExtraVisible = claim(states ? &states->UIExtraVisible() : nullptr);
    // The task queue asks through IPopupState; the answer follows whichever manager is
    // current, so the first one provides it for all.
    static PopupStateOfManager popupState;
    [[maybe_unused]] static const bool joined = ProcessState::Join("PopupMgr::OnAwake", [] { popupState = {}; });
    // A service provided earlier is left in place.
    if (!Services::Has<IPopupState>()) Services::Provide<IPopupState>(popupState, &popupState);
}

void PopupMgr::OnDestroyed() {
    _willDestoryPopups.clear();
    _claims.clear();
    _holding.clear();
    // With _holding empty this finds no window, so it only releases the canvas root still held.
    PlaceUnderPopupBlocker();
}

// Looks for the newest living popup that has a window on a canvas root and holds everything under
// that window. Call it after each change to _holding. Popups without such a root or window are
// passed over in favour of older ones.
void PopupMgr::PlaceUnderPopupBlocker() {
    CanvasRoot* root = nullptr;
    engine::Transform* window = nullptr;
    std::erase_if(_holding, [](const engine::Ref<Popup>& p) { return !p; });
    for (auto it = _holding.rbegin(); it != _holding.rend() && !window; ++it) {
        root = (*it)->gameObject().GetComponentInParent<CanvasRoot>();
        window = root ? root->PopupLayerChildOf((*it)->transform()) : nullptr;
    }
    if (!window) root = nullptr;
    // When the hold moves to another root, or ends, the former root has to be released first or it
    // would stay held.
    if (_holdingRoot && _holdingRoot.get() != root) _holdingRoot->HoldUnder(nullptr);
    _holdingRoot = root;
    if (root) root->HoldUnder(window);
}

bool PopupMgr::IsWaitingToDestroy(const Popup* popup) const { return _willDestoryPopups.contains(popup); }

void PopupMgr::SetActiveCount(int count) {
    _activeCount = count;
    SetPopupActive(count > 0);
}

void PopupMgr::SetPopupActive(bool value) {
    // Listeners hear changes only: a second popup opening over the first sends nothing.
    if (value == _popupActive) return;
    // Stored before the event goes out, so a listener that calls IsPopupActive gets the new value.
    _popupActive = value;
    OnPopupActive.Invoke(value);
}

void PopupMgr::OnPopupShow(Popup* p) {
    // A cached popup that is shown again must leave the clean-up list, or it could be destroyed
    // while visible.
    _willDestoryPopups.erase(p);
    Claims& claims = _claims[p];
    // Each false set here needs one true later. The matching count in claims records what this
    // popup still owes, for OnPopupDestroyed to settle.
    _inputEnabled->SetValue(false);
    ++claims.input;
    if (p->disableUnderPopup) {
        _underPopupEnabled->SetValue(false);
        ++claims.underPopup;
        // Removing the entry before adding it avoids a duplicate and makes the popup the newest
        // holder.
        std::erase(_holding, engine::Ref<Popup>(p));
        _holding.emplace_back(p);
        PlaceUnderPopupBlocker();
    }
    if (p->isPopup) {
        KTDebug::LogInfo(DebugTag, "OnPopupShow : " + p->gameObject().name());
        // Counts shows whose hide has not completed. A popup shown again during its hide counts
        // twice, 1 then 2, until that hide completes and brings it back to 1.
        ++_activeCount;
        ++claims.active;
        SetPopupActive(_activeCount > 0);
    }
    if (p->hideMainUI) {
        _uiMainVisible->SetValue(false);
        _uiExtraVisible->SetValue(false);
        ++claims.mainUI;
    }
}

void PopupMgr::OnPopupShowComplete(Popup* p) {
    _inputEnabled->SetValue(true);
    Release(_claims[p].input);
}

void PopupMgr::OnPopupHide(Popup* p) {
    // Input is held off during the hide animation as well; OnPopupHideComplete gives it back.
    _inputEnabled->SetValue(false);
    ++_claims[p].input;
}

void PopupMgr::OnPopupHideComplete(Popup* p) {
    Claims& claims = _claims[p];
    // The time is stored so the clean-up can find the popup hidden longest. One that was shown
    // again is not listed.
    if (p->autoDestory && !p->visible()) _willDestoryPopups[p] = Hidden{p, engine::Time::time()};
    _inputEnabled->SetValue(true);
    Release(claims.input);
    if (p->disableUnderPopup) {
        // The claim is given back even if the popup is visible again, because that second show
        // took a claim of its own.
        _underPopupEnabled->SetValue(true);
        Release(claims.underPopup);
        // Shown again during its hide, it still holds.
        if (!p->visible()) {
            std::erase(_holding, engine::Ref<Popup>(p));
            PlaceUnderPopupBlocker();
        }
    }
    if (p->isPopup) {
        KTDebug::LogInfo(DebugTag, "OnPopupHideComplete : " + p->gameObject().name());
        --_activeCount;
        Release(claims.active);
        SetPopupActive(_activeCount > 0);
    }
    if (p->hideMainUI) {
        _uiMainVisible->SetValue(true);
        _uiExtraVisible->SetValue(true);
        Release(claims.mainUI);
    }
}

// Settles everything a popup still holds when it is destroyed, possibly in the middle of a
// transition. A popup destroyed during its first show has one input claim left, so input is given
// back once.
void PopupMgr::OnPopupDestroyed(Popup* p) {
    _willDestoryPopups.erase(p);
    if (std::erase(_holding, engine::Ref<Popup>(p)) > 0) PlaceUnderPopupBlocker();
    auto it = _claims.find(p);
    if (it == _claims.end()) return;
    // Copied because the erase below ends the life of the map entry.
    Claims claims = it->second;
    _claims.erase(it);
    // At shutdown the states may have gone first; then there is nothing to give back.
    if (!GameStateMgr::Instance()) claims.input = claims.underPopup = claims.mainUI = 0;
    for (; claims.input > 0; --claims.input) _inputEnabled->SetValue(true);
    for (; claims.underPopup > 0; --claims.underPopup) _underPopupEnabled->SetValue(true);
    for (; claims.mainUI > 0; --claims.mainUI) {
        _uiMainVisible->SetValue(true);
        _uiExtraVisible->SetValue(true);
    }
    if (claims.active > 0) {
        KTDebug::LogInfo(DebugTag, "OnPopupDestroyed : " + p->gameObject().name());
        // Takes off all of this popup's shows at once: with 3 active and 2 of them its own, 1
        // remains.
        SetActiveCount(std::max(0, _activeCount - claims.active));
    }
}

void PopupMgr::Update() {
    const int frame = engine::Time::frameCount();
    if (frame % CleanUpFrameInterval == 0) CleanUpHiddenPopups();
    engine::CatchUpAtRest(*this);  // the clean-up only takes hidden popups down
    // Sleeps until the next multiple of the interval. With an interval of 10, for example, frame
    // 25 gives 25 - 5 + 10 = 30.
    engine::SleepUntilFrame(*this, frame - frame % CleanUpFrameInterval + CleanUpFrameInterval);
}

// Destroys at most one popup per pass, the one hidden longest; if more are over the limits, they
// wait for later passes.
void PopupMgr::CleanUpHiddenPopups() {
    const float now = engine::Time::time();
    std::vector<const Popup*> gone;
    int count = 0;
    const Hidden* earliest = nullptr;
    const Popup* earliestKey = nullptr;
    for (const auto& [key, hidden] : _willDestoryPopups) {
        if (!hidden.popup) {
            // Entries whose popup no longer exists are collected and erased after the loop, since
            // erasing inside it would invalidate the iteration.
            gone.push_back(key);
            continue;
        }
        ++count;
        // A popup hidden in this very frame has a time equal to now and is not yet a candidate,
        // though it does count towards the total.
        if (hidden.time < now && (!earliest || hidden.time < earliest->time)) {
            earliest = &hidden;
            earliestKey = key;
        }
    }
    for (const Popup* key : gone) _willDestoryPopups.erase(key);
    if (!earliest) return;
    if (count > MaxCacheCount || now - earliest->time > MaxCacheTime) {
        // The object is fetched before the erase, because earliest points into the entry being
        // removed.
        engine::GameObject* object = &earliest->popup->gameObject();
        _willDestoryPopups.erase(earliestKey);
        engine::Destroy(object);
    }
}

}  // namespace game
