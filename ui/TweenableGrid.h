#pragma once
// A grid whose items glide into the gap when one of them is hidden. "Grid" lays out
// empty slot placeholders; each item sits in a holder under "Content" (no layout) that
// is moved onto its slot.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Ease.h"

namespace game {

class TweenableGrid : public engine::Component {
public:
    using SetItemAction = std::function<void(engine::Transform& item, int index)>;

    engine::Ref<engine::GameObject> _itemPrefab;
    float _tweenDuration = 0.5f;
    engine::anim::Ease _tweenEase = engine::anim::Ease::Linear;

    // Shows `itemCount` items, one per frame; items from `itemCount` on are hidden.
    engine::Routine InitContent(int itemCount, SetItemAction setItemAction);
    // Called by an item when it is disabled: the others close the gap.
    void OnItemDisable(int index);
    bool IsValidIndex(int index) const;
    // Moves every holder onto its slot.
    engine::Routine TweenGrid();

    const std::vector<engine::Ref<engine::Transform>>& items() const { return _itemList; }
    const std::vector<engine::Ref<engine::Transform>>& slots() const { return _gridItemList; }
    const std::vector<engine::Ref<engine::Transform>>& holders() const { return _contentItemList; }

    void Awake() override;
    // An item template inside the grid's own asset goes with the copy.
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void RebuildGrid();

    engine::Ref<engine::ui::RectTransform> _rectTrans;
    engine::Ref<engine::Transform> _transform, _contentTrans, _gridTrans;
    std::vector<engine::Ref<engine::Transform>> _contentItemList, _gridItemList, _itemList;
};

class TweenableGridItem : public engine::Component {
public:
    void Init(TweenableGrid* grid, int index) {
        _grid = grid;
        _index = index;
    }
    void OnDisable() override {
        if (_grid) _grid->OnItemDisable(_index);
    }

private:
    engine::Ref<TweenableGrid> _grid;
    int _index = -1;
};

}  // namespace game
