/*
 * Loads, wires and retires the single guide overlay. Initialize creates it through the loader
 * given to SetLoader or else from the packed prefab, and InitComponent then finds the parts by
 * child name. The show and hide calls forward to those parts, and a call whose part was not found
 * does nothing. Hide clears the display and, past the first island, starts the time count after
 * which Update destroys the overlay; the next Initialize loads a new one. BuildUIGuide creates the
 * children in code, so its names must match those InitComponent looks for.
 */
#include "features/guide/UIGuide.h"

#include <nlohmann/json.hpp>

#include "assets/GameAssets.h"
#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/guide/GuideAudioPlayer.h"
#include "features/guide/GuideMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"

namespace game {

namespace {

// Returns a reference so that SetLoader and Reset can assign through it. An empty loader selects
// the packed prefab in LoadInto.
UIGuide::Loader& CurrentLoader() {
    static UIGuide::Loader loader;
    return loader;
}

// Writes out only when the prefab arrived with a root object; otherwise the caller's null stays
// and marks the failed load.
engine::Routine LoadPacked(engine::GameObject*& out) {
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(UIGuide::AssetPath);
    co_await request;
    auto prefab = request ? request->Get<engine::assets::Prefab>() : nullptr;
    if (prefab && prefab->gameObject()) out = engine::Instantiate(*prefab->gameObject());
}

// Fills out only once the load has ended, with null if it failed, so the pointer has to stay valid
// until then; Initialize awaits the routine for that reason.
engine::Routine LoadInto(engine::GameObject** out) {
    engine::GameObject* go = nullptr;
    if (CurrentLoader()) {
        co_await CurrentLoader()(go);
    } else {
        co_await LoadPacked(go);
    }
    *out = go;
}

// Looks at direct children only and stops at the first one with the name, even if that child lacks
// the component. A part nested deeper is not found.
template <class T>
engine::Ref<T> PartOf(engine::Transform* canvas, const char* name) {
    if (!canvas) return nullptr;
    for (int i = 0; i < canvas->childCount(); ++i) {
        engine::Transform* child = canvas->GetChild(i);
        if (child->gameObject().name() == name) return child->gameObject().GetComponent<T>();
    }
    return nullptr;
}

// The same search for children that are used as plain objects, without a component of their own.
engine::GameObject* ChildNamed(engine::Transform* canvas, const char* name) {
    if (!canvas) return nullptr;
    for (int i = 0; i < canvas->childCount(); ++i)
        if (canvas->GetChild(i)->gameObject().name() == name) return &canvas->GetChild(i)->gameObject();
    return nullptr;
}

}  // namespace

// ---- parts ----

void GuideMaskNew::Show(bool /*animation*/, GuideTargetID maskKey) {
    // InitComponent leaves the mask object inactive, so it has to be switched on here before the
    // alpha can be seen.
    gameObject().SetActive(true);
    alpha = ShownAlpha;
    hole = maskKey;
}
// Only clears the alpha and the hole; the object stays active until UIGuide::Hide or
// SetMaskActive(false) switches it off.
void GuideMaskNew::Hide(bool /*animation*/) {
    alpha = 0;
    hole = GuideTargetID::None;
}
void GuideMaskNew::ShowTopMask(GuideTargetID maskKey) {
    // None goes to Show because Show overwrites the ordinary hole; the top mask keeps its own
    // target in topHole.
    Show(true, GuideTargetID::None);
    topMask = true;
    topHole = maskKey;
}
void GuideMaskNew::HideTopMask() {
    topMask = false;
    topHole = GuideTargetID::None;
    // Both masks share one alpha, so taking the top mask down clears the ordinary mask and its
    // hole too.
    Hide(false);
}

void GuideFinger::Show(GuideTargetID key, float showDelay, bool asLongPress) {
    shown = true;
    highlight = true;
    longPress = asLongPress;
    target = key;
    delay = showDelay;
}
// Leaves highlight as it is: UIGuide switches that flag together with the mask.
void GuideFinger::Hide() {
    shown = false;
    longPress = false;
    target = GuideTargetID::None;
}

void GuideSwipe::Show(bool left, float /*delay*/) {
    shown = true;
    isLeft = left;
}

// Shares start and end with ShowSlidingAround; the sliding flag tells the two gestures apart.
void GuideDrag::ShowDrag(engine::Vector2 from, engine::Vector2 to, float /*delay*/) {
    shown = true;
    sliding = false;
    start = from;
    end = to;
}
void GuideDrag::ShowSlidingAround(engine::Vector2 from, engine::Vector2 to, bool /*left*/, float /*delay*/,
                                  float /*nextDelay*/) {
    shown = true;
    sliding = true;
    start = from;
    end = to;
}

void WheelMask::Show(bool /*animation*/) {
    gameObject().SetActive(true);
    shown = true;
}
void WheelMask::Hide(bool /*animation*/) {
    shown = false;
    gameObject().SetActive(false);
}

void SkipConfirm::Show() {
    // Counts the openings; Hide does not reset it.
    ++shows;
    gameObject().SetActive(true);
}
void SkipConfirm::Hide() { gameObject().SetActive(false); }

// Returns without waiting for the line. The routine runs on this part, so the StopAllRoutines in
// Hide ends it.
void GuideTexts::ShowDialogSyn(std::shared_ptr<DialogConfigItem> item) { StartRoutine(ShowDialog(std::move(item))); }

// A null item ends at once and leaves the current line in place.
engine::Routine GuideTexts::ShowDialog(std::shared_ptr<DialogConfigItem> item) {
    if (!item) co_return;
    dialog = item;
    ++dialogsShown;
    // A line stays until the pointer is released; one with a display time goes by itself
    // after it, or on a release after its first 1.5 s.
    float shownFor = 0;
    for (;;) {
        // Waiting comes before the input check, so the release that opened this line does not also
        // close it.
        co_await engine::NextFrame{};
        shownFor += engine::Time::deltaTime();
        const bool released = engine::Input::GetMouseButtonUp(0);
        // With Dislay 3, a release at 1.0 s is ignored, one at 2.0 s closes the line, and at 3 s
        // it closes by itself. With Dislay 1 it is gone before a release could count. With 0 only
        // a release closes it.
        if (item->Dislay > 0) {
            if (shownFor >= item->Dislay) break;
            if (released && shownFor >= EarliestTapSeconds) break;
        } else if (released) {
            break;
        }
    }
    // Another line may have replaced this one during the wait; only the routine's own item is
    // cleared.
    if (dialog == item) dialog.reset();
}

engine::Routine GuideTexts::ShowIntroduceDialog(std::shared_ptr<IntroduceDialogCofigItem> item) {
    introduce = item;
    // Cleared before the wait, or the press that confirmed an earlier card would end this one
    // immediately.
    introduceConfirmed = false;
    // The configured delay is added to a base of 0.3, so an AudioDelayPlayTime of 0.5 passes 0.8.
    // A card without an audio name stays silent.
    if (item && !item->AudioName.empty()) GuideAudioPlayer::Instance().PlayAudio(item->AudioName, 0.3f + item->AudioDelayPlayTime);
    while (!introduceConfirmed) co_await engine::NextFrame{};
    introduce.reset();
}

// Takes the text by value so that the routine owns it across the wait. If it is stopped during the
// wait, its last line never runs, which is why the hide methods clear the caption themselves.
engine::Routine GuideTexts::ShowCaption(std::string which, float delay) {
    caption = which;
    co_await engine::Seconds{delay};
    caption.clear();
}

// Leaves introduce alone, just as HideIntroduceDialog leaves dialog alone, so a full clear calls
// both, as InitComponent and UIGuide::Hide do.
void GuideTexts::Hide() {
    StopAllRoutines();
    caption.clear();
    dialog.reset();
}

void GuideTexts::HideIntroduceDialog() {
    StopAllRoutines();
    caption.clear();
    introduce.reset();
}

void GuideTexts::PlayAudio(const std::string& name) { GuideAudioPlayer::Instance().PlayAudio(name, 0); }

// ---- life ----

void UIGuide::SetLoader(Loader loader) { CurrentLoader() = std::move(loader); }

// Returns the static state to its start, including the loader, so the next Initialize uses the
// packed prefab unless SetLoader is called again.
void UIGuide::Reset() {
    if (s_instance) engine::Destroy(&s_instance->gameObject());
    s_instance = nullptr;
    s_isVisible = true;
    s_currentWaitTime = 0;
    CurrentGuide.clear();
    CurrentLoader() = {};
}

engine::Routine UIGuide::Initialize() {
    // Comes first so that an overlay kept from an earlier guide stops counting towards its
    // removal.
    SetVisible(true);
    if (!s_instance) {
        engine::GameObject* go = nullptr;
        // With a GameStateUtils instance the load runs with input disabled until it ends; without
        // one it is awaited directly.
        if (GameStateUtils::instance()) {
            engine::RoutineHandle load = GameStateUtils::DisableInputUntil(LoadInto(&go));
            co_await load;
        } else {
            co_await LoadInto(&go);
        }
        // The load can span frames, and another Initialize may have set the instance meanwhile;
        // the check keeps the one already there.
        if (go && !s_instance) {
            go->set_name(ObjectName);
            s_instance = go->GetComponent<UIGuide>();
        }
    }
    // Runs on every call, also for a kept overlay, so each guide starts with its parts reset.
    // After a failed load the instance is still null and the routine just ends.
    if (s_instance) s_instance->InitComponent();
}

// Switches no object on or off; it only sets whether Update counts. Each call restarts the count
// at 0.
void UIGuide::SetVisible(bool isShow) {
    s_isVisible = isShow;
    s_currentWaitTime = 0;
}

void UIGuide::InitComponent() {
    if (!canvas) canvas = &transform();
    _finger = PartOf<GuideFinger>(canvas, "Click");
    if (_finger) _finger->Hide();
    _skipConfirm = PartOf<SkipConfirm>(canvas, "SkipConfirm");
    if (_skipConfirm) _skipConfirm->Hide();
    _drage = PartOf<GuideDrag>(canvas, "Drag");
    _swipe = PartOf<GuideSwipe>(canvas, "Swipe");
    if (_swipe) _swipe->Hide();
    _mask = PartOf<GuideMaskNew>(canvas, "Mask");
    if (_mask) {
        _mask->ActiveMask();
        _mask->gameObject().SetActive(false);
    }
    _highlightMask = ChildNamed(canvas, "HighlightMask");
    if (_highlightMask) _highlightMask->SetActive(false);
    _skip = PartOf<SkipButton>(canvas, "Skip");
    // Bound once per button: every guide start runs this again.
    if (_skip && _skip->SkipBtn && _boundSkip != _skip->SkipBtn) {
        _skip->SkipBtn->onClick().AddListener(engine::Delegate<void()>(this, &UIGuide::OnSkip));
        _boundSkip = _skip->SkipBtn;
    }
    _ringRect = ChildNamed(canvas, "ringRect");
    // Registers the child under its id, so a guide step can aim at it like any other UI target.
    if (_ringRect) GuideMgr::Instance()->SetTarget(GuideTargetID::RingRect, &_ringRect->transform(), GuideTargetType::UI);
    _handbookReward = ChildNamed(canvas, "HandbookReward");
    if (_handbookReward)
        GuideMgr::Instance()->SetTarget(GuideTargetID::HandbookReward, &_handbookReward->transform(), GuideTargetType::UI);
    _wheelMask = PartOf<WheelMask>(canvas, "WheelMask");
    if (_wheelMask) _wheelMask->Hide(false);
    _text = PartOf<GuideTexts>(canvas, "Texts");
    if (_text) {
        _text->Hide();
        _text->HideIntroduceDialog();
    }
}

void UIGuide::Update() {
    if (s_isVisible) return;
    // Every frame's hidden time counts, so a hidden overlay goes after maxCacheTime.
    s_currentWaitTime += engine::Time::deltaTime();
    if (s_currentWaitTime > maxCacheTime) DestroyGuide();
}

void UIGuide::DestroyGuide() {
    // Dropped before the destruction, so a following Initialize loads a new overlay instead of
    // using this one.
    if (s_instance.get() == this) s_instance = nullptr;
    engine::Destroy(&gameObject());
}

void UIGuide::OnDestroy() {
    // Covers destruction that did not go through DestroyGuide. The comparison keeps an old overlay
    // from clearing the reference to a newer one.
    if (s_instance.get() == this) s_instance = nullptr;
}

// Makes the mask object active but sets neither alpha nor hole; ShowMask does that.
void UIGuide::Show() {
    if (_finger) _finger->highlight = true;
    if (_mask) {
        _mask->gameObject().SetActive(true);
        _mask->ActiveMask();
    }
}

// Without island data, or with islandId 1, SetVisible is not called, so the removal count does not
// start.
void UIGuide::Hide() {
    if (_mask) {
        if (_finger) _finger->highlight = false;
        _mask->gameObject().SetActive(false);
        _mask->ExitMask();
    }
    HideDialog();
    HideIntroduceDialog();
    HideFinger();
    HideSwipe();
    HideTopMask();
    HideDrag();
    StopAllRoutines();
    // On the first island the overlay lives on.
    if (Global::islandData && Global::islandData->islandId > 1) SetVisible(false);
}

// ---- pass-throughs ----

void UIGuide::ShowMask(bool animation, GuideTargetID maskKey) {
    if (_mask) _mask->Show(animation, maskKey);
}
void UIGuide::HideMask(bool animation) {
    if (_mask) _mask->Hide(animation);
}
void UIGuide::ShowMaskTarget(GuideTargetID maskKey) {
    if (_mask) _mask->ShowMaskTarget(maskKey);
}
void UIGuide::SetMaskActive(bool isShow) {
    if (_finger) _finger->highlight = isShow;
    if (_mask) _mask->gameObject().SetActive(isShow);
}
void UIGuide::SetMaskCanClick(bool canclick) {
    // The flag is inverted on the way: true here reaches the mask as false.
    if (_mask) _mask->SetCanClick(!canclick);
}
void UIGuide::ShowTopMask(GuideTargetID maskKey) {
    if (_mask) _mask->ShowTopMask(maskKey);
}
void UIGuide::HideTopMask() {
    if (_mask) _mask->HideTopMask();
}
void UIGuide::ShowFinger(GuideTargetID fingerKey, float showDelay) {
    if (_finger) _finger->Show(fingerKey, showDelay, false);
}
void UIGuide::ShowFingerSyn(GuideTargetID fingerKey, float showDelay) {
    if (_finger) _finger->Show(fingerKey, showDelay, false);
}
void UIGuide::ShowLongPress(GuideTargetID fingerKey, float showDelay) {
    if (_finger) _finger->Show(fingerKey, showDelay, true);
}
void UIGuide::HideFinger() {
    if (_finger) _finger->Hide();
}
// A missing finger counts as hidden, so code waiting for it to go does not wait forever.
// SwipeHidden follows the same rule.
bool UIGuide::FingerHidden() const { return !_finger || _finger->Hidden(); }
void UIGuide::ShowSwipe(bool isLeft, float delay) {
    if (_swipe) _swipe->Show(isLeft, delay);
}
void UIGuide::HideSwipe() {
    if (_swipe) _swipe->Hide();
}
bool UIGuide::SwipeHidden() const { return !_swipe || !_swipe->shown; }
void UIGuide::ShowDrag(engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos, float delay) {
    if (_drage) _drage->ShowDrag(startAnchorPos, endAnchorPos, delay);
}
void UIGuide::ShowSlidingAround(engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos, bool isLeft, float delay,
                                float nextDelay) {
    if (_drage) _drage->ShowSlidingAround(startAnchorPos, endAnchorPos, isLeft, delay, nextDelay);
}
void UIGuide::HideDrag() {
    if (_drage) _drage->Hide();
}
void UIGuide::ShowWheelMask(bool animation) {
    if (_wheelMask) _wheelMask->Show(animation);
}
void UIGuide::HideWheelMask(bool animation) {
    if (_wheelMask) _wheelMask->Hide(animation);
}
engine::Routine UIGuide::ShowDialog(std::shared_ptr<DialogConfigItem> item) {
    if (!_text) co_return;
    // The local reference is used after the wait because this overlay, and _text with it, may have
    // been destroyed by then.
    engine::Ref<GuideTexts> text = _text;
    co_await text->ShowDialog(item);
    if (text) text->Hide();
}
void UIGuide::ShowDialogSyn(std::shared_ptr<DialogConfigItem> item) {
    if (_text) _text->ShowDialogSyn(std::move(item));
}
void UIGuide::HideDialog() {
    if (_text) _text->Hide();
}
engine::Routine UIGuide::ShowIntroduceDialog(std::shared_ptr<IntroduceDialogCofigItem> item) {
    if (!_text) co_return;
    engine::Ref<GuideTexts> text = _text;
    co_await text->ShowIntroduceDialog(item);
    if (text) text->HideIntroduceDialog();
}
void UIGuide::HideIntroduceDialog() {
    if (_text) _text->HideIntroduceDialog();
}
// Passes a caption key, not display text, and ends after delay seconds, or at once without a text
// part. ShowAttack and ShowShield work alike.
engine::Routine UIGuide::ShowSteal(float delay) {
    if (_text) co_await _text->ShowCaption("steal", delay);
}
engine::Routine UIGuide::ShowAttack(float delay) {
    if (_text) co_await _text->ShowCaption("attack", delay);
}
engine::Routine UIGuide::ShowShield(float delay) {
    if (_text) co_await _text->ShowCaption("shield", delay);
}
// Only opens the confirmation; the guide itself goes on.
void UIGuide::OnSkip() {
    if (_skipConfirm) _skipConfirm->Show();
}

float UIGuide::GetPosY() const {
    if (!_mask) return 0;
    const engine::Vector2 pos = _mask->clickAreaPosition;
    // Takes the click area's edge half its height below its position: with y 100 and height 60 the
    // local y is 70, which TransformPoint then converts.
    const engine::Vector3 local{pos.x, pos.y - _mask->clickAreaSize.y / 2, 0};
    return _mask->transform().TransformPoint(local).y;
}

// ---- the asset ----

void BuildUIGuide(engine::GameObject& root) {
    using PrefabBuilder::Child;
    // The parts hang directly under the root because the lookups in InitComponent do not go
    // deeper.
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    Child(root, "WheelMask", {1080, 900}).AddComponent<WheelMask>();
    Child(root, "Mask", {1080, 1920}).AddComponent<GuideMaskNew>();
    Child(root, "HighlightMask", {1080, 1920});
    Child(root, "Click", {160, 160}).AddComponent<GuideFinger>();
    Child(root, "Swipe", {300, 160}).AddComponent<GuideSwipe>();
    Child(root, "Drag", {160, 160}).AddComponent<GuideDrag>();
    Child(root, "Texts", {1000, 400}).AddComponent<GuideTexts>();
    engine::GameObject& skip = Child(root, "Skip", {200, 90});
    auto* skipButton = skip.AddComponent<SkipButton>();
    // The button sits one level down, so it is handed over through this field instead of being
    // looked up by name.
    skipButton->SkipBtn = PrefabBuilder::ButtonChild(skip, "SkipBtn", {200, 90}).GetComponent<engine::ui::Button>();
    Child(root, "SkipConfirm", {800, 500}).AddComponent<SkipConfirm>();
    Child(root, "HandbookReward", {200, 200});
    Child(root, "ringRect", {300, 300});
    root.AddComponent<UIGuide>()->canvas = &root.transform();
}

void RegisterGuidePrefabs() {
    // Makes repeated calls harmless and keeps a prefab already registered under this path.
    if (engine::assets::PrefabRegistry::IsRegistered(UIGuide::AssetPath)) return;
    engine::assets::PrefabRegistry::Register(UIGuide::AssetPath,
                                     [](engine::GameObject& root, const nlohmann::json&) { BuildUIGuide(root); });
}

}  // namespace game
