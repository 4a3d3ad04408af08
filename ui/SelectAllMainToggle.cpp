/*
 * Links a select-all toggle with row marks through an index set. A row flips its mark and reports
 * to OnSubToggleChange, which updates the set and may switch the toggle; a click on the toggle
 * fills or clears the set and calls the row callbacks. `_changeSelectAllByItem` tells the two
 * directions apart in the toggle's listener. Rows read the set again when bound or enabled.
 */
#include "ui/SelectAllMainToggle.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

void SelectAllMainToggle::Init() {
    // Both Awake and SetLength come here; a second pass would add a second listener.
    if (_hasInit) return;
    _hasInit = true;
    _changeSelectAllByItem = false;
    _gameObject = &gameObject();
    _selectAllToggle = gameObject().GetComponent<engine::ui::Toggle>();
    if (!_selectAllToggle) return;
    _selectAllToggle->SetIsOnWithoutNotify(false);
    engine::Ref<SelectAllMainToggle> self(this);
    _selectAllToggle->onValueChanged().AddListener([self](bool isOn) {
        if (self) self->OnSelectAllChange(isOn);
    });
}

void SelectAllMainToggle::SetLength(int wholeListLength) {
    Init();
    _wholeListLength = wholeListLength;
    if (hideToggleIfEmptyList) SetActive(wholeListLength > 0);
}

void SelectAllMainToggle::SetActive(bool active) {
    if (_gameObject) _gameObject->SetActive(active);
}

void SelectAllMainToggle::SetSelect(bool isSelect) {
    if (_selectAllToggle) _selectAllToggle->set_isOn(isSelect);
}

bool SelectAllMainToggle::IsSelectAll() const { return _selectAllToggle && _selectAllToggle->isOn(); }

void SelectAllMainToggle::SetSelectAllChangeCallback(int index, RowAction action) {
    _selectAllChangeCallbackDict[index] = std::move(action);
}

void SelectAllMainToggle::OnSubToggleChange(int index) {
    if (_selectIndexSet.erase(index) > 0) {
        if (IsSelectAll()) {
            // The flag goes up before the switch, because the listener runs inside it and would
            // otherwise clear the whole set. The IsSelectAll test ensures a real change; without
            // one the flag would stay up and swallow the next click.
            _changeSelectAllByItem = true;
            SetSelect(false);
        }
        return;
    }
    _selectIndexSet.insert(index);
    // With three rows and {0, 1} selected, a report from row 2 makes the size 3 and turns the
    // toggle on.
    if (static_cast<int>(_selectIndexSet.size()) == _wholeListLength && !IsSelectAll()) {
        _changeSelectAllByItem = true;
        SetSelect(true);
    }
}

void SelectAllMainToggle::OnSelectAllChange(bool isSelect) {
    if (_changeSelectAllByItem) {
        _changeSelectAllByItem = false;  // the change came from a row
        return;
    }
    if (isSelect) {
        // The set is updated before the callbacks, so a row action that asks IsSelect gets the new
        // answer.
        for (int i = 0; i < _wholeListLength; ++i) _selectIndexSet.insert(i);
    } else {
        _selectIndexSet.clear();
    }
    for (int i = 0; i < _wholeListLength; ++i) {
        auto it = _selectAllChangeCallbackDict.find(i);
        if (it == _selectAllChangeCallbackDict.end() || !it->second) continue;
        RowAction action = it->second;  // a row action may replace its own entry
        action(i, isSelect);
    }
}

void SelectAllSubToggle::Awake() { _selectedImage = gameObject().GetComponent<engine::ui::Image>(); }

void SelectAllSubToggle::OnEnable() {
    if (_mainToggle) set_IsSelect(_mainToggle->IsSelect(_index));
}

void SelectAllSubToggle::set_IsSelect(bool value) {
    _isSelect = value;
    if (_selectedImage) _selectedImage->set_enabled(value);
}

void SelectAllSubToggle::Init(int index, SelectAllMainToggle* main) {
    _index = index;
    _mainToggle = main;
    if (!main) return;
    engine::Ref<SelectAllSubToggle> self(this);
    main->SetSelectAllChangeCallback(index, [self](int i, bool isSelect) {
        if (self) self->OnMainToggleChange(i, isSelect);
    });
    set_IsSelect(main->IsSelect(index));
}

void SelectAllSubToggle::ChangeSelect() {
    set_IsSelect(!_isSelect);
    if (_mainToggle) _mainToggle->OnSubToggleChange(_index);
}

void SelectAllSubToggle::OnMainToggleChange(int index, bool isSelect) {
    // A recycled row stays registered under its old index: bound to 2 and then to 7, it can still
    // be called for 2, and must ignore that.
    if (index == _index) set_IsSelect(isSelect);
}

}  // namespace game
