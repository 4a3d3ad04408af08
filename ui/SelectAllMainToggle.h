#pragma once
// A select-all toggle kept in step with the selection marks of list rows, also when
// rows are recycled. The index set is the truth; the row marks follow it.

#include <functional>
#include <map>
#include <set>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class SelectAllMainToggle : public engine::Component {
public:
    using RowAction = std::function<void(int index, bool isSelect)>;

    bool hideToggleIfEmptyList = true;

    // Once: finds the toggle, switches it off (silently) and listens to it.
    void Init();
    // The row count; the selection is kept. Hides the toggle for an empty list.
    void SetLength(int wholeListLength);
    void SetActive(bool active);
    // Switches the toggle; a real change applies to every row.
    void SetSelect(bool isSelect);
    bool IsSelect(int index) const { return _selectIndexSet.contains(index); }
    bool IsSelectAny() const { return !_selectIndexSet.empty(); }
    bool IsSelectAll() const;
    void SetSelectAllChangeCallback(int index, RowAction action);
    // A row flipped its mark.
    void OnSubToggleChange(int index);
    // Empties the set; the row marks and the toggle stay as they are.
    void ResetIndexSet() { _selectIndexSet.clear(); }

    int wholeListLength() const { return _wholeListLength; }
    const std::set<int>& selectIndexSet() const { return _selectIndexSet; }

    void Awake() override { Init(); }

private:
    void OnSelectAllChange(bool isSelect);

    engine::Ref<engine::GameObject> _gameObject;
    engine::Ref<engine::ui::Toggle> _selectAllToggle;
    bool _hasInit = false;
    int _wholeListLength = 0;
    bool _changeSelectAllByItem = false;
    std::map<int, RowAction> _selectAllChangeCallbackDict;
    std::set<int> _selectIndexSet;
};

// The selection mark of one row: an image shown while selected.
class SelectAllSubToggle : public engine::Component {
public:
    bool IsSelect() const { return _isSelect; }
    void set_IsSelect(bool value);

    void Init(int index, SelectAllMainToggle* main);
    void ChangeSelect();
    void OnMainToggleChange(int index, bool isSelect);
    int index() const { return _index; }

    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::ui::Image> _selectedImage;
    engine::Ref<SelectAllMainToggle> _mainToggle;
    int _index = -1;
    bool _isSelect = false;
};

}  // namespace game
