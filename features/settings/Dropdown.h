#pragma once
// A drop-down list: option texts, the chosen index, and a change event. Shown, it makes
// its list as objects a finger can press: "List" under the drop-down, one toggle per
// option ("Item0", "Item1", ...) with the option's text, drawn over everything else,
// and a transparent full-screen "Blocker" under the root canvas, just beneath the list,
// that closes the list when pressed. A press on an option chooses it and closes the
// list. Not interactable, it cannot be opened (Show does nothing) and a Choose is refused.

#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace game {

class Dropdown : public engine::ui::Selectable, public engine::ui::IPointerClickHandler {
public:
    // Drawn over the windows, the HUD and the top layer, the blocker just beneath, and
    // under the game canvas's blocker of every touch (order 1000), which holds it too.
    static constexpr int ListSortingOrder = 999;

    Dropdown() = default;
    // A copy has no list shown: the original's list and blocker stay the original's.
    Dropdown(const Dropdown& o);
    Dropdown& operator=(const Dropdown&) = delete;

    const std::vector<std::string>& options() const { return _options; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    int value() const { return _value; }
    // Clamped to the options; raises the change event when it changes.
    void set_value(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    bool IsExpanded() const { return _expanded; }
    // Opens the list (when interactable and there are options).
    void Show();
    // Closes the list; its objects go at the end of the frame.
    void Hide();
    // A player's pick: refused unless interactable; closes the list.
    bool Choose(int index);
    engine::ui::UIEvent<int>& onValueChanged() { return _onValueChanged; }

    // The shown list and its blocker, while expanded under a canvas.
    engine::GameObject* list() const { return _list.get(); }
    engine::GameObject* blocker() const { return _blocker.get(); }

    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnDisable() override;
    void OnDestroy() override;

    // The label that shows the chosen option: the child "Label".
    engine::ui::Text* captionText() const;

private:
    friend class DropdownItem;
    void Set(int value, bool notify);
    void RefreshCaption();
    void MakeList(engine::ui::Canvas& root);
    // Drops the shown list; `deactivate` hides it at once as well.
    void DropList(bool deactivate);
    void OnBlockerClick() { Hide(); }
    std::vector<std::string> _options;
    int _value = 0;
    bool _expanded = false;
    engine::ui::UIEvent<int> _onValueChanged;
    engine::Ref<engine::GameObject> _list, _blocker;
};

// One option of a shown list: its toggle's press picks the option.
class DropdownItem : public engine::Component {
public:
    int index = 0;
    engine::Ref<Dropdown> dropdown;
    void OnToggle(bool);
};

}  // namespace game
