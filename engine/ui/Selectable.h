#pragma once
// Controls: the selectable base (interactable, pressed and highlighted states, an
// animator transition), buttons, toggles and their groups, sliders.
//
// A control is interactable when it is and every canvas group above it allows it.
// References to other objects of the same tree (a toggle's group, a slider's fill)
// are re-pointed at the copies by Instantiate.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Graphic;
class RectTransform;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    struct AnimationTriggers {
        std::string normalTrigger = "Normal", highlightedTrigger = "Highlighted", pressedTrigger = "Pressed",
                    selectedTrigger = "Selected", disabledTrigger = "Disabled";
    };

    bool interactable() const { return interactable_; }
    void set_interactable(bool v);
    Transition transition() const { return transition_; }
    void set_transition(Transition t) { transition_ = t; }
    AnimationTriggers& animationTriggers() { return triggers_; }
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void set_targetGraphic(Graphic* g) { targetGraphic_ = g; }
    SelectionState currentSelectionState() const;
    // Interactable itself and allowed by the canvas groups above.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void StateChanged();

private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    AnimationTriggers triggers_;
    Ref<Graphic> targetGraphic_;
    bool pressed_ = false, hovered_ = false;
    SelectionState shown_ = SelectionState::Normal;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<>& onClick() { return onClick_; }
    void OnPointerClick(PointerEventData& e) override;
    // What a click does, without the pointer: the listeners, when active and
    // interactable.
    void Press();

private:
    UIEvent<> onClick_;
};

class Toggle;

class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& o) : Component(o), allowSwitchOff_(o.allowSwitchOff_) {}

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void set_allowSwitchOff(bool v) { allowSwitchOff_ = v; }
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Switches every other toggle of the group off.
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // With switching off not allowed, turns the first toggle on when none is.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }

private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    void set_isOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }
    ToggleGroup* group() const { return group_.get(); }
    void set_group(ToggleGroup* g);
    // Shown exactly while on (enabled or not).
    Graphic* graphic() const { return graphic_.get(); }
    void set_graphic(Graphic* g);
    UIEvent<bool>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void Show();
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    UIEvent<bool> onValueChanged_;
};

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return min_; }
    void set_minValue(float v);
    float maxValue() const { return max_; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void set_wholeNumbers(bool v);
    float value() const { return value_; }
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void set_normalizedValue(float v);
    Direction direction() const { return direction_; }
    void set_direction(Direction d);
    // The fill stretches from the start to the value; the handle sits at the value.
    RectTransform* fillRect() const { return fill_.get(); }
    void set_fillRect(RectTransform* r);
    RectTransform* handleRect() const { return handle_.get(); }
    void set_handleRect(RectTransform* r);
    UIEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FromPointer(const PointerEventData& e);
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_, handle_;
    UIEvent<float> onValueChanged_;
};

}  // namespace engine::ui
