/*
 * Turns pointer events, enabling and the interactable flag into one visual state, which drives
 * animator triggers, and builds buttons, toggles and sliders on it. Toggles and their group call
 * each other: a toggle stores its own state first, then has the group switch the others off, and
 * the group does so through the same setter. A slider passes value changes through one setter that
 * limits the value, moves the fill and handle by their anchors and then notifies.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// ---- Selectable ----

void Selectable::set_interactable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    StateChanged();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

// The order of the tests is the precedence: a pressed and hovered control reads as Pressed, and as
// Disabled once it stops being interactable, whatever the pointer does.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::StateChanged() {
    const SelectionState s = currentSelectionState();
    if (s == shown_) return;
    // Recorded before the transition is looked at, so a state counts as shown even when there is
    // no animator to play it.
    shown_ = s;
    if (transition_ != Transition::Animation) return;
    auto* animator = gameObject().GetComponent<anim::Animator>();
    if (!animator || !animator->isActiveAndEnabled()) return;
    // Indexed by the state's numeric value below, so the order here has to match SelectionState.
    const std::string* all[] = {&triggers_.normalTrigger, &triggers_.highlightedTrigger, &triggers_.pressedTrigger,
                                &triggers_.selectedTrigger, &triggers_.disabledTrigger};
    // A trigger still pending from an earlier state would compete with the new one, so all are
    // cleared first. Triggers the animator lacks are skipped.
    for (const std::string* t : all)
        if (animator->HasParameter(*t)) animator->ResetTrigger(*t);
    const std::string& trigger = *all[static_cast<int>(s)];
    if (animator->HasParameter(trigger)) animator->SetTrigger(trigger);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    pressed_ = true;
    StateChanged();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    pressed_ = false;
    StateChanged();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    StateChanged();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    StateChanged();
}

void Selectable::OnEnable() { StateChanged(); }

// Forgets the pointer and resets the shown state without firing a trigger. On the next enable an
// interactable control therefore fires nothing, while a non-interactable one differs from Normal
// and fires its disabled trigger.
void Selectable::OnDisable() {
    pressed_ = hovered_ = false;
    shown_ = SelectionState::Normal;
}

void Selectable::RemapReferences(const CloneMap& map) { targetGraphic_ = map.Map(targetGraphic_.get()); }

// ---- Button ----

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    Press();
}

// ---- ToggleGroup ----

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (!t) return;
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Also sweeps out references whose toggle is gone.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

// Expects `t` to be on already: each toggle switched off here asks the group whether any is still
// on, and would switch itself back on if none were.
void ToggleGroup::NotifyToggleOn(Toggle* t, bool sendCallback) {
    // Iterates over a copy, since a listener may register or unregister toggles while the others
    // are being switched off.
    auto toggles = toggles_;
    for (auto& r : toggles)
        if (r && r.get() != t) r->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles_)
        if (r && r->isOn()) return true;
    return false;
}

// Those that are on, in the order they registered.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allow = allowSwitchOff_;
    // Without this the last toggle on would refuse to go off, as Toggle::Set turns it back on when
    // the group must keep one.
    allowSwitchOff_ = true;
    auto toggles = toggles_;
    for (auto& r : toggles)
        if (r) r->Set(false, sendCallback);
    allowSwitchOff_ = allow;
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->set_isOn(true);
        NotifyToggleOn(toggles_.front().get());
    }
    // The earliest registered toggle that is on wins. It stays on throughout, so the others are
    // free to go off.
    auto on = ActiveToggles();
    for (std::size_t i = 1; i < on.size(); ++i) on[i]->set_isOn(false);
}

// ---- Toggle ----

void Toggle::set_group(ToggleGroup* g) {
    if (group_) group_->UnregisterToggle(this);
    group_ = g;
    // A disabled toggle is not registered here; OnEnable does it later.
    if (g && isActiveAndEnabled()) g->RegisterToggle(this);
    // Joining a group while on switches the others off.
    if (g && isOn_ && isActiveAndEnabled()) g->NotifyToggleOn(this);
}

void Toggle::set_graphic(Graphic* g) {
    graphic_ = g;
    Show();
}

void Toggle::Show() {
    if (Graphic* g = graphic_.get()) g->set_enabled(isOn_);
}

// Clicking the only toggle on in a group that must keep one sets it off, finds none on, and sets
// it on again, so no event fires. When a toggle does come on, the others' events fire before its
// own.
void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    const bool was = isOn_;
    // Stored before the group is asked, because AnyTogglesOn counts this toggle too.
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    Show();
    // The last toggle on in a group that must keep one stays on: nothing changed.
    if (notify && isOn_ != was) onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(this);
        // A toggle that is on when enabled takes over from whichever was on in the group.
        if (isOn_) g->NotifyToggleOn(this);
    }
    Show();
}

void Toggle::OnDisable() {
    // Once unregistered, a disabled toggle no longer counts as the one the group must keep on.
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    group_ = map.Map(group_.get());
    graphic_ = map.Map(graphic_.get());
}

// ---- Slider ----

void Slider::set_minValue(float v) {
    // Setting a limit limits the value again: with 5 in 0 to 10, a minimum of 8 moves it to 8 and
    // notifies.
    min_ = v;
    Set(value_, true);
}
void Slider::set_maxValue(float v) {
    max_ = v;
    Set(value_, true);
}
void Slider::set_wholeNumbers(bool v) {
    whole_ = v;
    Set(value_, true);
}
void Slider::set_direction(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
void Slider::set_fillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}
void Slider::set_handleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

float Slider::normalizedValue() const { return min_ == max_ ? 0 : Mathf::InverseLerp(min_, max_, value_); }

void Slider::set_normalizedValue(float v) { set_value(Mathf::Lerp(min_, max_, v)); }

void Slider::Set(float v, bool notify) {
    // The limits may be given in reverse, such as 10 to 0, so they are ordered before clamping.
    float clamped = Mathf::Clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (whole_) clamped = static_cast<float>(Mathf::RoundToInt(clamped));
    if (clamped == value_) {
        // The same value can still need redrawing after a limit changed: 5 sits at 0.5 of 0 to 10
        // but at 0.25 of 0 to 20.
        UpdateVisuals();
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

// The fill stretches from the starting end to the value, and the handle's two anchors meet at it.
// At a normalised 0.25 from right to left, the fill spans 0.75 to 1 and the handle sits at 0.75.
void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    const bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    if (RectTransform* f = fill_.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        float& lo = horizontal ? amin.x : amin.y;
        float& hi = horizontal ? amax.x : amax.y;
        if (reverse)
            lo = 1 - n;
        else
            hi = n;
        f->set_anchorMin(amin);
        f->set_anchorMax(amax);
    }
    if (RectTransform* h = handle_.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        const float at = reverse ? 1 - n : n;
        (horizontal ? amin.x : amin.y) = at;
        (horizontal ? amax.x : amax.y) = at;
        h->set_anchorMin(amin);
        h->set_anchorMax(amax);
    }
}

void Slider::FromPointer(const PointerEventData& e) {
    // The handle's and fill's anchors are fractions of their parent, so the pointer is measured in
    // that parent, the handle's first; the slider's own rectangle is the last resort.
    RectTransform* area = handle_ && handle_->parentRectTransform() ? handle_->parentRectTransform()
                          : fill_ && fill_->parentRectTransform() ? fill_->parentRectTransform()
                                                                  : dynamic_cast<RectTransform*>(&transform());
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera, local)) return;
    const Rect r = area->rect();
    const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    const bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    const float extent = horizontal ? r.width : r.height;
    if (extent <= 0) return;
    // Local points are measured from the pivot, so the rectangle's lower-left corner is
    // subtracted. For a width of 200 starting at -100, a point at 50 gives 150 / 200 = 0.75.
    // Points outside clamp to the nearer end.
    float n = Mathf::Clamp01(horizontal ? (local.x - r.x) / extent : (local.y - r.y) / extent);
    set_normalizedValue(reverse ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != InputButton::Left || !IsInteractable()) return;
    FromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsInteractable()) return;
    FromPointer(e);
}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    fill_ = map.Map(fill_.get());
    handle_ = map.Map(handle_.get());
}

}  // namespace engine::ui
