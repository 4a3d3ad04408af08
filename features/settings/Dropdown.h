#pragma once
// A drop-down list: option texts, the chosen index, and a change event. Headless: the
// list box is the `template` object the caller sizes; choosing is setting the value.
// Not interactable, it cannot be opened (Show does nothing) and a Choose is refused.

#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace game {

class Dropdown : public engine::ui::Selectable, public engine::ui::IPointerClickHandler {
public:
    const std::vector<std::string>& options() const { return _options; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    int value() const { return _value; }
    // Clamped to the options; raises the change event when it changes.
    void set_value(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    bool IsExpanded() const { return _expanded; }
    // Opens the list (when interactable) or closes it.
    void Show();
    void Hide() { _expanded = false; }
    // A player's pick: refused unless interactable; closes the list.
    bool Choose(int index);
    engine::ui::UIEvent<int>& onValueChanged() { return _onValueChanged; }

    void OnPointerClick(engine::ui::PointerEventData& e) override;

    // The label that shows the chosen option: the child "Label".
    engine::ui::Text* captionText() const;

private:
    void Set(int value, bool notify);
    void RefreshCaption();
    std::vector<std::string> _options;
    int _value = 0;
    bool _expanded = false;
    engine::ui::UIEvent<int> _onValueChanged;
};

}  // namespace game
