#include "features/settings/Dropdown.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"

namespace game {

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshCaption();
}

void Dropdown::Set(int value, bool notify) {
    const int last = static_cast<int>(_options.size()) - 1;
    value = last < 0 ? 0 : std::clamp(value, 0, last);
    const bool changed = value != _value;
    _value = value;
    RefreshCaption();
    if (changed && notify) _onValueChanged.Invoke(_value);
}

void Dropdown::Show() {
    if (IsInteractable() && !_options.empty()) _expanded = true;
}

bool Dropdown::Choose(int index) {
    if (!IsInteractable() || index < 0 || index >= static_cast<int>(_options.size())) return false;
    _expanded = false;
    set_value(index);
    return true;
}

void Dropdown::OnPointerClick(engine::ui::PointerEventData&) {
    if (_expanded)
        Hide();
    else
        Show();
}

engine::ui::Text* Dropdown::captionText() const {
    engine::Transform* t = transform().Find("Label");
    return t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

void Dropdown::RefreshCaption() {
    engine::ui::Text* caption = captionText();
    if (!caption) return;
    caption->set_text(_value < static_cast<int>(_options.size()) ? _options[static_cast<std::size_t>(_value)] : "");
}

}  // namespace game
